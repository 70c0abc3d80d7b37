#pragma once
// A short "+N" that rises from the chef and fades when money is credited with no note flying to the
// HUD counter for it (the notes that jump onto the chef, a pile paid out in one sum, a customer's
// payment): the gain shows where it happened. Credits that a flight to the HUD brings are left to
// that flight. A few labels are kept and reused, so a run of credits allocates nothing.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Content::Models {

class GainRise : public engine::Behaviour {
public:
    static constexpr int kLabels = 4;
    static constexpr float kSeconds = 0.8f;  // from the chef's head to gone
    static constexpr float kRise = 1.2f;     // metres risen meanwhile
    static constexpr float kHeadHeight = 1.6f;

    void Start() override;
    void LateUpdate() override;

    // The label shown last (tests read it).
    engine::TextMeshProUGUI* lastShown() const { return _labels[_last].text.Get(); }

private:
    struct Label {
        engine::Ref<engine::Transform> canvas;
        engine::Ref<engine::CanvasGroup> group;
        engine::Ref<engine::TextMeshProUGUI> text;
        engine::Vector3 from;
        float age = kSeconds;
    };
    void Show(int amount);

    std::array<Label, kLabels> _labels;
    int _last = 0;
    int _money = 0;
    bool _flightLastFrame = false;
};

}  // namespace Game::Content::Models
