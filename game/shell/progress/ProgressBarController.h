#pragma once
// The level's world-anchored progress bar: fades in when points are added, fills to the new
// share, stays a few seconds and fades out.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts {

class ProgressBarController : public engine::MonoBehaviour {
public:
    static constexpr int kFillTweenId = 97;

    engine::Ref<engine::Transform> targetTransform;
    engine::Vector3 offset, tabletOffset;
    engine::Ref<engine::GameObject> panel;  // its first child is placed at the anchor
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::TextMeshProUGUI> ratioText;
    float fadeDuration = 0.5f;
    float fadeOffsetDuration = 0.3f;
    float fadeOffsetDuration2 = 0.5f;
    float fillDuration = 1.0f;
    float afterFillDelay = 6.0f;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Start() override;

    void Initialize(float startValue);
    // The whole percentage, " / " and "100".
    static std::string GetRatioText(float ratio);
    // Restarts the show towards the target share.
    void StartSliderRoutine(float targetValue);
    void SetFade(bool state);

    bool isShowing() const { return _isShowing; }

private:
    void SetTextByRatio(float ratio);
    engine::Routine Routine(float targetValue);
    void FadePanel();
    void UnFadePanel();

    bool _isShowing = false;
    engine::Coroutine _tweenRoutine;
};

}  // namespace Game::Scripts
