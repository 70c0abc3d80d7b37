/*
 * Small records pair a widget with its enabled and disabled look, and the button component drives
 * some of them from one bool. SetActivity reaches the main group and the listed image groups; the
 * two colour records are only declared here and must be applied by the class that holds them.
 */
#pragma once
// A staff-screen button whose look follows whether it can be used: its own image and every listed
// image switch between their enabled and disabled sprites.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts {

class UpgradeButton : public engine::Behaviour {
public:
    struct ImageToggleGroup {
        engine::Ref<engine::Image> image;
        engine::Sprite enabled;
        engine::Sprite disabled;
        void Apply(bool state) const {
            if (auto* i = image.Get()) i->SetSprite(state ? enabled : disabled);
        }
    };
    // Apply is inherited and changes the image alone, so the button's interactability and the text
    // have to be set separately.
    struct ImageToggleGroupButton : ImageToggleGroup {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::TextMeshProUGUI> text;
    };
    struct ImageColorToggle {
        engine::Ref<engine::Image> image;
        // Both colours start as white, so a record left at its defaults tints the image white in
        // either state.
        engine::Color enabled = engine::Color::white;
        engine::Color disabled = engine::Color::white;
        void Apply(bool state) const {
            if (auto* i = image.Get()) i->SetColor(state ? enabled : disabled);
        }
    };
    struct TextColorToggle {
        engine::Ref<engine::TextMeshProUGUI> text;
        engine::Color enabled = engine::Color::white;
        engine::Color disabled = engine::Color::white;
        void Apply(bool state) const {
            if (auto* t = text.Get()) t->SetColor(state ? enabled : disabled);
        }
    };

    ImageToggleGroupButton group;
    std::vector<ImageToggleGroup> groups;

    engine::Button* GetButton() const { return group.button.Get(); }
    // Usable or not; the sprites follow.
    void SetActivity(bool state);
    void SetText(const std::string& text);
    // Reads the button itself, not a remembered state, so a direct SetInteractable on it shows
    // here too.
    bool IsActive() const;
};

}  // namespace Game::Scripts
