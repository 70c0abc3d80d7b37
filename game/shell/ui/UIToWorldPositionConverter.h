#pragma once
// Places a world object level with an interface element once, 0.2 s after start: y is the
// element's world y scaled by the orthographic camera's size over the top edge element's world y.
#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace Game::Scripts {

class UIToWorldPositionConverter : public engine::MonoBehaviour {
public:
    static constexpr float kDelay = 0.2f;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Camera> cam;
    engine::Vector3 offset{0.0f, 0.0f, 10.0f};
    engine::Ref<engine::RectTransform> topRight;

    void Start() override;

private:
    engine::Routine PlaceAfterDelay();
    void Place();
};

}  // namespace Game::Scripts
