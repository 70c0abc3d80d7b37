#pragma once
// A choice among options; value is the chosen option's index. The caption shows the chosen
// option's text. Opening the list is drawn by the window; choosing sets value.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace engine {

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };

    Event<int> onValueChanged;

    const std::vector<OptionData>& options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int value() const { return _value; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    TextMeshProUGUI* captionText() const { return _caption.Get(); }
    void SetCaptionText(TextMeshProUGUI* caption);
    void RefreshShownValue();

private:
    void Set(int value, bool notify);

    std::vector<OptionData> _options;
    Ref<TextMeshProUGUI> _caption;
    int _value = 0;
};

}  // namespace engine
