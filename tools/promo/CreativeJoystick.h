#pragma once
// A copy of the on-screen joystick that can stand at a fixed place in a recording: it mirrors
// the real knob and shows while the real joystick's image is enabled.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/managers/CreativeUISettings.h"

namespace Game::Scripts {

class CreativeJoystick : public engine::MonoBehaviour, public Managers::ICreativeJoystick {
public:
    engine::Ref<engine::RectTransform> innerRectTransform;  // the copy's knob
    engine::Ref<engine::GameObject> parentObject_;
    engine::Ref<engine::GameObject> childObject;             // the visible part
    engine::Ref<engine::RectTransform> followRectTransform;  // the real knob
    engine::Ref<engine::Image> followImage;                  // the real joystick's image

    void LateUpdate() override;
    void SetParentLocalPosition(engine::Vector3 position) override;
    void SetScale(float scale) override;
    engine::GameObject* parentObject() const override { return parentObject_.Get(); }
};

}  // namespace Game::Scripts
