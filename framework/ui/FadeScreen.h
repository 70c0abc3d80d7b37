#pragma once
// A full-screen blink that hides a scene change; during it camera changes can cut instead of
// blending. Every blink tween has the id TweenID. Blinks may overlap: a later blink stops the
// earlier one's fades and takes over its blend restore, so the blend time always comes back.
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/core/events/Singleton.h"

namespace ZorvStudio {

class FadeScreen : public Singleton<FadeScreen> {
public:
    static constexpr std::string_view kObjectName = "FadeScreen";
    static constexpr int TweenID = 14;
    static constexpr float kRestoreDelay = 0.1f;

    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::GameObject> disableImage;

    void Start() override;
    void Blink(float fadeDelay, bool resetCameraBlend);
    void SetActiveScreenTouchDisable(bool state);

    engine::CameraBrain* brain() const { return _brain.Get(); }
    bool restorePending() const { return _restorePending; }

private:
    void FadeBack(float fadeDelay, bool resetCameraBlend);
    void RestoreBlend();
    engine::Routine RestoreBlendLater();

    engine::Ref<engine::CameraBrain> _brain;
    float _rememberedBlend = 0.0f;
    bool _restorePending = false;
    engine::Coroutine _restoreRoutine;
};

}  // namespace ZorvStudio
