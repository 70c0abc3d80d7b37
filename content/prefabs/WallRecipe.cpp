// A wall that fades while the camera looks through it: its trigger volume reaches from the wall
// to the level's camera, which carries the "FollowerCam" probe the fader listens for.
#include <algorithm>

#include "content/prefabs/PrefabParts.h"
#include "engine/camera/Camera.h"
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

}  // namespace

void FadingWall(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);
    Look(go, engine::PrimitiveShape::Cube, {0.0f, p.size.y * 0.5f, 0.0f}, p.size, engine::Color(0.78f, 0.72f, 0.62f, 1.0f));
    go->AddComponent<Scripts::Fader>();
    auto* volume = go->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    Vector3 low(-p.size.x * 0.5f, 0.0f, -p.size.z * 0.5f), high(p.size.x * 0.5f, p.size.y, p.size.z * 0.5f);
    if (auto* camera = parent->gameObject()->GetComponentInChildren<engine::Camera>(true)) {
        CameraProbe(*camera);
        const Vector3 eye = go->transform()->InverseTransformPoint(camera->transform()->position());
        // Room for the camera's shows, which move it about its place.
        low = Vector3(std::min(low.x, eye.x - 3.0f), std::min(low.y, eye.y - 3.0f), std::min(low.z, eye.z - 6.0f));
        high = Vector3(std::max(high.x, eye.x + 3.0f), std::max(high.y, eye.y + 3.0f), std::max(high.z, eye.z + 6.0f));
    }
    volume->SetCenter((low + high) * 0.5f);
    volume->SetSize(high - low);
    go->SetActive(true);
}

}  // namespace Game::Content::Prefabs::Parts
