// The tower of slot points under a carried stack's stack point: grid, slots, joints.
#include <cmath>
#include <stdexcept>

#include "engine/core/Strings.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/extensions/ListExtensions.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/stack/LerpNodeController.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::Transform;
using engine::Vector3;

// Must run before CreateTower and the joint builders: it sets the slot spacing and origin, and it
// makes sure there is a body for row 0 to connect to. A Rigidbody already on the object keeps its
// own settings; one added here is kinematic and without gravity.
void IdleStack::CreateComponents() {
    if (!GetComponent<engine::Rigidbody>()) {
        auto* body = gameObject()->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    // CreateTower uses y as the height of one row and z as the distance between columns, so row 3
    // sits 0.9 above row 0.
    _sampleColVecs = Vector3(1.0f, 0.3f, 1.0f);
    _firstStackPosition = StackPoint()->localPosition();
}

// Returns the smallest n, from 1 up, whose square is strictly greater than number: 8 gives 3, but
// 9 gives 4 because 3 * 3 is not above 9. Zero and negative numbers give 1. A caller that wants an
// exact fit has to pass one less, as SlotAt does.
int IdleStack::FindBiggestSquareOfNumber(int number) {
    int n = 1;
    while (!(static_cast<float>(number) < static_cast<float>(n) * static_cast<float>(n))) ++n;
    return n;
}

// Settles the grid size from stackType and collectCapacity, then resizes the cells. New cells have
// no slot until CreateTower fills them, and an unknown type throws before the grid is touched.
void IdleStack::SelectStackType() {
    switch (stackType) {
        case StackTypes::SingleTower:
            maxHeightItemAmount = collectCapacity;
            maxWidthItemAmount = 1;
            break;
        case StackTypes::MultipleTower:
            // A configured grid that already holds the capacity is kept. Otherwise it becomes
            // square: 2 by 2 with capacity 10 turns into 4 by 4.
            if (maxHeightItemAmount * maxWidthItemAmount < collectCapacity)
                maxHeightItemAmount = maxWidthItemAmount = FindBiggestSquareOfNumber(collectCapacity);
            break;
        default:
            throw std::out_of_range("stackType");
    }
    // Old cells are kept, so item k stays in slot k and every joint's lower cell exists.
    ListExtensions::ResizeArray(_collectStorageList, static_cast<size_t>(std::max(maxWidthItemAmount, 0)),
                                static_cast<size_t>(std::max(maxHeightItemAmount, 0)));
}

// Fills the cells that have no slot and rebuilds the flat slots list from the whole grid, so it
// can run again after the grid has grown. Both parameters are ignored; the size comes from
// _collectStorageList. The list runs up one column before the next, so with height 3, index 4 is
// column 1, row 1.
void IdleStack::CreateTower(int, int) {
    // Stays null for the other movements, and also for Lerp without a controller; the slots then
    // remain plain children of the stack point.
    LerpNodeController* controller = towerMovement == TowerMovements::Lerp ? lerpNodeController.Get() : nullptr;
    const float columnStep = stackPlace == StackPlaces::Back ? -_sampleColVecs.z : _sampleColVecs.z;
    std::vector<engine::Ref<Transform>> listed;
    for (size_t i = 0; i < _collectStorageList.size(); ++i) {
        auto& column = _collectStorageList[i];
        for (size_t j = 0; j < column.size(); ++j) {
            if (!column[j]) {
                engine::GameObject* go =
                    engine::GameObject::Create(engine::StrCat("Slot(", i, ",", j, ")"), transform());
                Transform* slot = go->transform();
                slot->SetParent(StackPoint());
                if (controller) {
                    auto* node = go->AddComponent<LerpNode>();
                    // The very first slot follows the stack point and is its own main point, so
                    // its rotation target is itself. Later nodes follow the slot listed just
                    // before them.
                    Transform* previous = listed.empty() ? StackPoint() : listed.back().Get();
                    Transform* first = listed.empty() ? slot : listed.front().Get();
                    // GetSpeed has to be read before AddNode, which moves the controller on to the
                    // next speed entry.
                    node->Init(previous, first, controller->parent.Get(), controller->GetSpeed(),
                               controller->GetRotationModifier());
                    controller->AddNode(*node);
                }
                // Set after the parent is final, since Init moves a node under the controller's
                // parent and these values are local.
                slot->SetLocalPosition(Vector3(_firstStackPosition.x,
                                               _firstStackPosition.y + _sampleColVecs.y * static_cast<float>(j),
                                               _firstStackPosition.z + columnStep * static_cast<float>(i)));
                slot->SetLocalRotation(engine::Quaternion::identity);
                column[j] = slot;
            }
            // Slots that already existed are listed too; otherwise a second run would drop them
            // from slots.
            listed.push_back(column[j]);
        }
    }
    slots = std::move(listed);
}

// Movements other than Hinged and Fixed get no joints.
void IdleStack::BuildJoints(int x, int y) {
    if (towerMovement == TowerMovements::Hinged)
        CreateHinges(x, y);
    else if (towerMovement == TowerMovements::Fixed)
        CreateFixedJoint(x, y);
}

namespace {

// Reuses a body the slot already has, so the pass for a slot and the pass for the slot above it
// work on the same one.
engine::Rigidbody* BodyOf(Transform& t) {
    auto* body = t.gameObject()->GetComponent<engine::Rigidbody>();
    return body ? body : t.gameObject()->AddComponent<engine::Rigidbody>();
}

}  // namespace

// Every cell lacking a joint gets one, tied to the cell below (row 0 to the stack's own body).
void IdleStack::CreateHinges(int, int) {
    for (auto& column : _collectStorageList) {
        for (size_t j = 0; j < column.size(); ++j) {
            Transform* slot = column[j].Get();
            // Lets the method run again after SlotAt has grown the tower: slots that have a hinge
            // keep it, and the new ones are added on top.
            if (!slot || slot->gameObject()->GetComponent<engine::HingeJoint>()) continue;
            BodyOf(*slot)->SetUseGravity(false);
            auto* hinge = slot->gameObject()->AddComponent<engine::HingeJoint>();
            hinge->SetUseMotor(true);
            hinge->SetMotor({-minAngle, -minAngle, false});
            hinge->SetUseLimits(true);
            engine::JointLimits limits;
            limits.min = minAngle;
            limits.bounceMinVelocity = 0.0f;
            hinge->SetLimits(limits);
            Transform* below = j == 0 ? nullptr : column[j - 1].Get();
            hinge->SetConnectedBody(below ? BodyOf(*below) : GetComponent<engine::Rigidbody>());
        }
    }
}

// Walks the grid as CreateHinges does, but also sets mass and drag on each newly joined slot.
// Slots that already have a fixed joint are skipped, so later changes to slotDrag or the mass
// scales do not reach them.
void IdleStack::CreateFixedJoint(int, int) {
    for (auto& column : _collectStorageList) {
        for (size_t j = 0; j < column.size(); ++j) {
            Transform* slot = column[j].Get();
            if (!slot || slot->gameObject()->GetComponent<engine::FixedJoint>()) continue;
            engine::Rigidbody* body = BodyOf(*slot);
            body->SetUseGravity(false);
            body->SetMass(0.02f);
            body->SetDrag(slotDrag);
            auto* joint = slot->gameObject()->AddComponent<engine::FixedJoint>();
            joint->SetMassScale(massScale);
            joint->SetConnectedMassScale(connectedMassScale);
            // Rows are handled bottom up, so the slot below already has its body and settings when
            // this one connects to it.
            Transform* below = j == 0 ? nullptr : column[j - 1].Get();
            joint->SetConnectedBody(below ? BodyOf(*below) : GetComponent<engine::Rigidbody>());
        }
    }
}

// An add past the last slot first grows the tower as an upgrade would.
Transform* IdleStack::SlotAt(int index) {
    // A negative index gives null; an index past the end makes the tower grow.
    if (index < 0) return nullptr;
    if (static_cast<size_t>(index) >= slots.size()) {
        const int needed = index + 1;
        if (stackType == StackTypes::SingleTower) {
            maxHeightItemAmount = std::max(maxHeightItemAmount, needed);
            maxWidthItemAmount = 1;
        } else if (maxHeightItemAmount * maxWidthItemAmount < needed) {
            // Passing needed - 1 gives the smallest square that fits: for needed 9 it is 3 by 3,
            // for needed 10 it is 4 by 4.
            maxHeightItemAmount = maxWidthItemAmount = FindBiggestSquareOfNumber(needed - 1);
        }
        ListExtensions::ResizeArray(_collectStorageList, static_cast<size_t>(maxWidthItemAmount),
                                    static_cast<size_t>(maxHeightItemAmount));
        // The slots must exist before the joints, because the joint builders skip empty cells.
        CreateTower(0, 0);
        BuildJoints(0, 0);
    }
    return static_cast<size_t>(index) < slots.size() ? slots[static_cast<size_t>(index)].Get() : nullptr;
}

}  // namespace ZorvStudio::ArcadeIdleSystem
