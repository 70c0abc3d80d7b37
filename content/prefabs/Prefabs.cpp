#include "content/prefabs/Prefabs.h"

#include <array>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace Game::Content::Prefabs {

namespace {

engine::GameObject* Place(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(p.name, parent);
    go->transform()->SetPosition(p.position);
    go->transform()->SetEulerAngles(engine::Vector3(p.pitch, p.rotation, 0.0f));
    return go;
}

void Camera(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetTag("MainCamera");
    go->AddComponent<engine::Camera>();
}

// A slab whose top is at the placement's height; walking and the navigation mesh stand on it.
void Floor(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->transform()->SetPosition(p.position - engine::Vector3(0.0f, p.size.y * 0.5f, 0.0f));
    go->AddComponent<engine::BoxCollider>()->SetSize(p.size);
}

// Recipes still to come: the level data already places them.
constexpr std::array<std::string_view, 5> kPending = {"Player", "MoneyPile", "DoughTable", "PizzaMachine", "Checkout"};

}  // namespace

bool Known(const std::string& prefab) {
    if (prefab == "Camera" || prefab == "Floor") return true;
    for (std::string_view pending : kPending)
        if (prefab == pending) return true;
    return false;
}

bool Build(const Placement& placement, const LevelCatalogue&, engine::Transform* parent) {
    if (placement.prefab == "Camera") {
        Camera(placement, parent);
        return true;
    }
    if (placement.prefab == "Floor") {
        Floor(placement, parent);
        return true;
    }
    return false;
}

}  // namespace Game::Content::Prefabs
