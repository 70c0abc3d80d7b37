#pragma once
// A progress bar whose fill moves to each new value on the scaled clock; a new value stops the
// fill's earlier move, so an old tween never overwrites it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"

namespace ZorvStudio {

class LoadingBar : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> fillImage;

    void Awake() override;
    // Duration exactly 0 sets the fill at once.
    void ChangeProgressBar(float progress, float duration);
    void KillTween();
    void Show(bool isShow);

private:
    engine::TweenHandle _tween;
};

}  // namespace ZorvStudio
