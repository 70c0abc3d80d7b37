/*
 * Grows a chain of nodes from a template and moves it along. Each new node is linked to the one
 * before it, stored under its index and offered to the vehicle storage as a slot; speed and offset
 * changes reach existing nodes and are kept for later ones.
 */
#include "minigames/motorbike/StackNodeController.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "minigames/motorbike/VehicleStorage.h"

namespace Game::Scripts {

void StackNodeController::InitNodes(int count) {
    for (int i = 0; i < count; ++i) AddNode(engine::StrCat("Node_", i));
}

void StackNodeController::AddNode(const std::string& nodeName) {
    engine::GameObject* copy = engine::Instantiate(stackNodeSample, transform());
    if (!copy) {
        // Logged once, since InitNodes would otherwise repeat the error for every node.
        if (!_loggedBadSample)
            engine::Log::Error("StackNodeController: stackNodeSample builds nothing; set the chain's node template.");
        _loggedBadSample = true;
        return;
    }
    copy->SetName(nodeName);
    StackNode* made = copy->GetComponent<StackNode>();
    if (!made) made = copy->AddComponent<StackNode>();
    // Only the first node hangs on connectPoint.
    engine::Transform* followed = _nodeCount == 0 ? connectPoint.Get() : nullptr;
    if (_nodeCount > 0)
        if (StackNode* last = node(_nodeCount - 1)) followed = last->transform();
    made->InitNode(followed, offsetY, followSpeed);
    _dic[_nodeCount] = made;
    ++_nodeCount;
    if (VehicleStorage* storage = vehicleStorage.Get()) storage->GetSlot(made->transform());
}

void StackNodeController::FollowNodes() {
    // The map iterates by rising index, so each node follows one that has already moved this
    // frame.
    for (const auto& [index, ref] : _dic)
        if (StackNode* n = ref.Get()) n->FollowNextNode();
}

void StackNodeController::SetFollowSpeed(float speed, float offset) {
    followSpeed = speed;
    offsetY = offset;
    for (const auto& [index, ref] : _dic)
        if (StackNode* n = ref.Get()) n->SetSpeedAndOffset(speed, offset);
}

void StackNodeController::TryAddNewNode(int wanted) {
    // Zero or negative when the chain is long enough; then nothing is added or removed.
    const int missing = wanted - _nodeCount;
    for (int i = 0; i < missing; ++i) AddNode(engine::StrCat("Node_", i));
}

StackNode* StackNodeController::node(int index) const {
    auto it = _dic.find(index);
    return it == _dic.end() ? nullptr : it->second.Get();
}

}  // namespace Game::Scripts
