/*
 * Makes the small pieces that level recipes are put together from: placed roots, coloured shapes,
 * trigger boxes, and the pads and markers of buildings. The building helpers hang child objects on
 * a building and store the link in it, and the upgrade and locked ones do nothing when the
 * placement does not ask for them. Shapes go through one helper that puts them on child objects.
 * Currencies and level-up events are looked up in the running scene, so their holders must exist
 * before a recipe runs; otherwise the lookup gives null or the listener is left out.
 */
#include "content/prefabs/PrefabParts.h"

#include "content/ui/WorldLabels.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/core/events/ObjectEventListener.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/wallet/IdleEvents.h"

namespace Game::Content::Prefabs::Parts {

namespace Idle = ZorvStudio::ArcadeIdleSystem;

// Skips empty entries and returns the first currency whose id matches exactly. Callers share that
// currency object, and get null when the references or the id are missing.
std::shared_ptr<Idle::Currency> CurrencyNamed(const std::string& id) {
    if (auto* refs = engine::FindObjectOfType<Idle::IdleReferences>())
        for (const auto& currency : refs->currencies)
            if (currency && currency->id == id) return currency;
    return nullptr;
}

void Look(engine::GameObject* owner, engine::PrimitiveShape shape, engine::Vector3 at, engine::Vector3 scale,
          engine::Color color) {
    // The shape gets its own child, so the scale stretches the shape and not the owner's other
    // children or colliders. Calling this twice on one owner gives two children with the same
    // name, as the vacuum robot does.
    engine::GameObject* look = engine::GameObject::Create(owner->name() + "Look", owner->transform());
    look->transform()->SetLocalPosition(at);
    look->transform()->SetLocalScale(scale);
    look->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(shape);
    look->AddComponent<engine::MeshRenderer>()->color = color;
}

void TriggerBox(engine::GameObject* go, const engine::Vector3& size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
}

engine::GameObject* Place(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(p.name, parent);
    // A world position, so an offset on the parent does not shift it. The turn is pitch about x
    // and rotation about y, with no roll.
    go->transform()->SetPosition(p.position);
    go->transform()->SetEulerAngles(engine::Vector3(p.pitch, p.rotation, 0.0f));
    return go;
}

engine::GameObject* ChildNamed(engine::Transform* parent, const std::string& name) {
    // Looks at direct children and goes no deeper. When names repeat, the first child wins; the
    // parent must not be null.
    for (int i = 0; i < parent->childCount(); ++i)
        if (engine::Transform* child = parent->GetChild(i); child->gameObject()->name() == name)
            return child->gameObject();
    return nullptr;
}

void BuyPad(engine::GameObject* zone, const Placement& p) {
    Look(zone, engine::PrimitiveShape::Cube, engine::Vector3::zero, {p.size.x, 0.02f, p.size.z},
         engine::Color(0.2f, 0.6f, 1.0f, 0.6f));
    // The panel needs the zone's DropZone, so add that component before calling this, as
    // BuildingRoot does. Otherwise just the flat pad is drawn.
    if (auto* drop = zone->GetComponent<ZorvStudio::ArcadeIdleSystem::DropZone>())
        Models::WorldLabels::ZonePanel(*drop, p.size);
}

void UpgradePad(Scripts::Building& building, const Placement& p) {
    if (!p.upgrade) return;
    engine::GameObject* pad = engine::GameObject::Create(p.name + "Upgrade", building.transform());
    // A child of the building, yet placed by world position, so the spot does not turn with the
    // building. Its size is fixed at 2 by 2, whatever the placement's own size.
    pad->transform()->SetPosition(*p.upgrade);
    const engine::Vector3 size(2.0f, 1.0f, 2.0f);
    TriggerBox(pad, size);
    auto* zone = pad->AddComponent<Idle::DropZone>();
    zone->isLevelUpgrade = true;
    building.upgradeZone = zone;
    Look(pad, engine::PrimitiveShape::Cube, engine::Vector3::zero, {size.x, 0.02f, size.z},
         engine::Color(0.3f, 0.85f, 0.45f, 0.7f));
}

void LockedMarker(Scripts::Building& building, const Placement& p) {
    if (!p.locked) return;
    building.useLocked = true;
    engine::GameObject* go = engine::GameObject::Create(p.name + "Locked", building.transform());
    TriggerBox(go, p.size);
    auto* marker = go->AddComponent<Idle::LockedZone>();
    // The visible parts sit under their own object, so the marker can hide them through
    // lockedObject while its trigger stays.
    engine::GameObject* padlock = engine::GameObject::Create(p.name + "Padlock", go->transform());
    Look(padlock, engine::PrimitiveShape::Cube, {0.0f, 0.01f, 0.0f}, {p.size.x, 0.02f, p.size.z},
         engine::Color(0.45f, 0.45f, 0.5f, 0.6f));
    Look(padlock, engine::PrimitiveShape::Cube, {0.0f, 0.4f, 0.0f}, {0.5f, 0.5f, 0.25f},
         engine::Color(0.95f, 0.75f, 0.2f, 1.0f));
    marker->lockedObject = padlock;
    engine::GameObject* info = engine::GameObject::Create(p.name + "LockedInfo", go->transform());
    // The text container starts hidden; the title inside it is linked all the same.
    info->SetActive(false);
    marker->infoContainer = info;
    marker->title = engine::GameObject::CreateWith<engine::RectTransform>(p.name + "LockedTitle", info->transform())
                        ->AddComponent<engine::TextMeshProUGUI>();
    building.lockedZone = marker;
}

void ListenForLevelUps(Scripts::Building& building) {
    auto* events = engine::FindObjectOfType<Idle::IdleEvents>();
    if (!events || !events->onBuildingLevelUpgrade) return;
    auto* listener = building.gameObject()->AddComponent<ZorvStudio::ObjectEventListener>();
    listener->gameEvent = events->onBuildingLevelUpgrade;
    // The handler keeps a Ref and checks it on each call, so an event that arrives after the
    // building is gone does nothing.
    engine::Ref<Scripts::Building> ref(&building);
    listener->eventResponse.Attach(&building, [ref](engine::Ref<engine::Object> obj) {
        if (Scripts::Building* b = ref.Get()) b->OnBuildingLevelUpgrade(obj);
    });
}

}  // namespace Game::Content::Prefabs::Parts
