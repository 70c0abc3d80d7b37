#include "content/prefabs/FollowCamera.h"
#include "content/prefabs/PrefabParts.h"

namespace Game::Content::Prefabs::Parts {

namespace {

// The ground the view stays over, under the hall's floor: the yard round the building.
void Ground(const CameraView& view, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Ground", parent);
    const engine::Vector3 size(view.groundMax.x - view.groundMin.x, 0.1f, view.groundMax.z - view.groundMin.z);
    go->transform()->SetPosition(
        {(view.groundMin.x + view.groundMax.x) * 0.5f, -0.08f, (view.groundMin.z + view.groundMax.z) * 0.5f});
    Look(go, engine::PrimitiveShape::Cube, engine::Vector3::zero, size, engine::Color(0.55f, 0.72f, 0.42f, 1.0f));
}

}  // namespace

void FollowView(engine::Camera& camera, const Placement& p) {
    const CameraView& view = *p.view;
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(view.orthographicSize);
    camera.SetFarClipPlane(view.distance * 3.0f);
    auto* follow = camera.gameObject()->AddComponent<FollowCamera>();
    follow->targetName = view.follow;
    follow->distance = view.distance;
    follow->groundMin = view.groundMin;
    follow->groundMax = view.groundMax;
    Ground(view, camera.transform()->parent());
    // In place before the walls measure their fade volumes against it.
    follow->LookAt(p.position);
}

}  // namespace Game::Content::Prefabs::Parts
