// Walls: plain ones, and one that fades while the camera looks through it (its trigger volume
// reaches from the wall to the level's camera, which carries the "FollowerCam" probe the fader
// listens for). Both stop the chef; the level's one navigation mesh is baked from every floor and
// wall placement once all are placed.
#include <algorithm>

#include "content/prefabs/FollowCamera.h"
#include "content/prefabs/PrefabParts.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/shell/world/Fader.h"

namespace Game::Content::Prefabs::Parts {

namespace {

using engine::Vector3;

// The camera's probe, made once.
void CameraProbe(engine::Camera& camera) {
    if (ChildNamed(camera.transform(), Scripts::Fader::kCameraTag)) return;
    engine::GameObject* probe = engine::GameObject::Create(Scripts::Fader::kCameraTag, camera.transform());
    probe->SetTag(Scripts::Fader::kCameraTag);
    probe->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* sphere = probe->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
}

// The solid part that stops the chef, under the wall's object.
void Solid(engine::GameObject* wall, const Vector3& size) {
    engine::GameObject* solid = engine::GameObject::Create(wall->name() + "Solid", wall->transform());
    solid->transform()->SetLocalPosition({0.0f, size.y * 0.5f, 0.0f});
    solid->AddComponent<engine::BoxCollider>()->SetSize(size);
}

}  // namespace

void Wall(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    Look(go, engine::PrimitiveShape::Cube, {0.0f, p.size.y * 0.5f, 0.0f}, p.size,
         engine::Color(0.86f, 0.8f, 0.7f, 1.0f));
    Solid(go, p.size);
}

bool BuildNavigation(const LevelLayout& layout) {
    std::vector<engine::NavMeshBuildSource> sources;
    for (const Placement& p : layout.placements) {
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, p.rotation, 0.0f);
        // A floor's top is at its placement's height; a wall stands on it and is never walked.
        if (p.prefab == "Floor" || p.prefab == "CafeFloor" || p.prefab == "YardFloor")
            sources.push_back(
                engine::NavMeshBuildSource::Box(p.position - Vector3(0.0f, p.size.y * 0.5f, 0.0f), p.size, turn));
        else if (p.prefab == "Wall" || p.prefab == "FadingWall")
            sources.push_back(engine::NavMeshBuildSource::Box(p.position + Vector3(0.0f, p.size.y * 0.5f, 0.0f), p.size,
                                                              turn, engine::NavMeshBuildSource::kNotWalkable));
    }
    if (sources.empty()) return true;
    if (engine::NavMesh::Build(sources)) return true;
    engine::Log::Error("Level1: the navigation mesh of the level's floors and walls could not be built");
    return false;
}

void FadingWall(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);
    Look(go, engine::PrimitiveShape::Cube, {0.0f, p.size.y * 0.5f, 0.0f}, p.size,
         engine::Color(0.78f, 0.72f, 0.62f, 1.0f));
    go->AddComponent<Scripts::Fader>();
    Solid(go, p.size);
    auto* volume = go->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    Vector3 low(-p.size.x * 0.5f, 0.0f, -p.size.z * 0.5f), high(p.size.x * 0.5f, p.size.y, p.size.z * 0.5f);
    if (auto* camera = parent->gameObject()->GetComponentInChildren<engine::Camera>(true)) {
        CameraProbe(*camera);
        // The follow camera keeps one offset from what it looks at, so along the wall it looks through
        // it from the wall's own span moved by that offset, and no wider: a volume stretched to the
        // camera's first place would fade the wall while the camera is over the next room.
        const Vector3 eye = go->transform()->InverseTransformPoint(camera->transform()->position());
        if (auto* follow = camera->GetComponent<FollowCamera>()) {
            const float back =
                go->transform()->InverseTransformDirection(camera->transform()->forward() * -follow->distance).x;
            low.x = std::min(low.x, low.x + back);
            high.x = std::max(high.x, high.x + back);
        } else {
            low.x = std::min(low.x, eye.x - 3.0f);
            high.x = std::max(high.x, eye.x + 3.0f);
        }
        // Room for the camera's shows, which move it about its place.
        low = Vector3(low.x, std::min(low.y, eye.y - 3.0f), std::min(low.z, eye.z - 6.0f));
        high = Vector3(high.x, std::max(high.y, eye.y + 3.0f), std::max(high.z, eye.z + 6.0f));
    }
    volume->SetCenter((low + high) * 0.5f);
    volume->SetSize(high - low);
    go->SetActive(true);
}

}  // namespace Game::Content::Prefabs::Parts
