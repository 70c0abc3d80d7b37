#pragma once
// A full-screen panel that fades in and out. Every accepted request takes a lock for fadeDuration
// of real time; a close unregisters at once, fades out on real time and after fadeDuration + 0.1 s
// turns the panel off and restores the joystick. The fade-in runs on the scaled clock.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/MainPanel.h"

namespace ZorvStudio {

class PanelFader : public MainPanel {
public:
    engine::Ref<engine::Transform> panel;
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::TextMeshProUGUI>> texts;
    float fadeDuration = 0.5f;
    engine::Ref<engine::Transform> childTransform;

    // false opens, true closes; joyStickState is what a close restores the joystick to.
    void SetFade(bool state, bool joyStickState);
    void Hide() override { SetFade(true, true); }
    // Designer tool: collects the texts and images below childTransform, depth first.
    void FindChilds();

    bool isOpen() const { return _isStoreOpened; }
    bool isLocked() const { return _fadeLock; }

    void Awake() override;

private:
    void Open();
    void Close(bool joystickState);
    void FadeTo(engine::Graphic& graphic, float alpha, bool realTime);
    float RecordedAlpha(const engine::Graphic& graphic) const;
    void RecordAlpha(engine::Graphic* graphic);
    engine::Routine ReleaseLock();
    engine::Routine FinishClose(bool joystickState);

    bool _fadeLock = false;
    bool _isStoreOpened = false;
    std::vector<std::pair<engine::Ref<engine::Graphic>, float>> _oldAlphas;
};

}  // namespace ZorvStudio
