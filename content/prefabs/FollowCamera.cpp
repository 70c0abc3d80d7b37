#include "content/prefabs/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace Game::Content::Prefabs {

namespace {

// `value` kept `half` inside both ends of [low, high]; the middle where the range is narrower.
float Within(float value, float low, float high, float half) {
    if (high - low <= 2.0f * half) return (low + high) * 0.5f;
    return std::clamp(value, low + half, high - half);
}

}  // namespace

engine::Vector3 FollowCamera::Clamp(engine::Vector3 focus) const {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return focus;
    // An orthographic view pitched by `pitch` sees size * aspect to either side, and size / sin(pitch)
    // of ground before and behind the point it looks at.
    const engine::Vector3 forward = transform()->forward();
    const float sinPitch = std::max(0.05f, -forward.y);
    const float halfWidth = camera->orthographicSize() * camera->aspect();
    const float halfDepth = camera->orthographicSize() / sinPitch;
    return {Within(focus.x, groundMin.x, groundMax.x, halfWidth), 0.0f,
            Within(focus.z, groundMin.z, groundMax.z, halfDepth)};
}

void FollowCamera::LookAt(engine::Vector3 focus) {
    transform()->SetPosition(Clamp(focus) - transform()->forward() * distance);
}

engine::VirtualCamera* FollowCamera::FollowRig() {
    if (engine::VirtualCamera* rig = _rig.Get()) return rig;
    engine::Transform* followed = target.Get();
    for (engine::VirtualCamera* rig : engine::FindObjectsOfType<engine::VirtualCamera>())
        if (followed && rig->follow.Get() == followed) {
            _rig = rig;
            return rig;
        }
    return nullptr;
}

void FollowCamera::LateUpdate() {
    if (!target && !targetName.empty())
        if (engine::GameObject* found = engine::GameObject::Find(targetName)) target = found->transform();
    engine::Transform* followed = target.Get();
    if (!followed) return;
    engine::VirtualCamera* rig = FollowRig();
    if (!rig) {
        LookAt(followed->position());
        return;
    }
    if (!_focus) _focus = engine::GameObject::Create("CameraFocus", transform()->parent());
    // The game may point the rig at something else for a while (a show, a vehicle): leave it be.
    if (engine::Transform* now = rig->follow.Get(); now != followed && now != _focus->transform()) return;
    _focus->transform()->SetPosition(Clamp(followed->position()));
    rig->follow = _focus->transform();
    rig->followOffset = transform()->forward() * -distance;
}

void FollowCamera::OnDestroy() {
    if (engine::GameObject* focus = _focus.Get()) engine::Object::Destroy(focus);
}

}  // namespace Game::Content::Prefabs
