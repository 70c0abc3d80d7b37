/*
 * Declares a behaviour that animates a Button found on its own object instead of being one itself.
 * The public images and materials can be set from outside, while the private references are filled
 * by Initialize. Interactable() guards the pointer and click handlers, so a disabled button does
 * not move.
 */
#pragma once
// A button that sinks while the pointer is on it and comes back on leave or click.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/rendering/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace ZorvStudio {

class AnimatedButton : public engine::Behaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    // Subtracted from the button's anchored y on pointer enter: with 10, a y of 50 becomes 40.
    float clickDownButtonPos = 10.0f;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> buttonImage;
    std::shared_ptr<engine::Material> enabledMaterial;
    std::shared_ptr<engine::Material> disabledMaterial;

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool value);
    void SetText(const std::string& text);
    void ShowContent(bool show);

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnButtonClick();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Initialize();
    // Asks the button itself and not _isEnabled, so a change made directly on the button counts
    // too.
    bool Interactable() const { return _button && _button->interactable(); }

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _buttonRectTransform;
    engine::Ref<engine::TextMeshProUGUI> _buttonText;
    // Exit and click return the button here, so it must be read while the button is not sunk.
    engine::Vector2 _initRectPos;
    std::vector<engine::Ref<engine::GameObject>> _children;
    bool _isInitialized = false;
    bool _isEnabled = true;
};

}  // namespace ZorvStudio
