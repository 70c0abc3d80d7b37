#pragma once
// A text box. Text written through SetText keeps only what its content type allows (digits for a
// number...) and at most characterLimit characters. Selecting it starts editing; losing the
// selection (or DeactivateInputField) ends it and raises onEndEdit. Typing is the window's job:
// it hands the characters to AppendText.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Raises onValueChanged when the kept text differs.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    // Appends typed characters (through the same filter) and raises onValueChanged.
    void AppendText(const std::string& typed);
    ContentType contentType() const { return _contentType; }
    // Re-filters the text now in the field.
    void SetContentType(ContentType type);
    int characterLimit() const { return _limit; }
    // 0 for no limit.
    void SetCharacterLimit(int limit);
    TextMeshProUGUI* textComponent() const { return _textComponent.Get(); }
    // The label that shows the text; it is kept in step.
    void SetTextComponent(TextMeshProUGUI* label);

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnDisable() override;

private:
    void Set(const std::string& text, bool notify);
    std::string Filter(const std::string& text) const;
    bool Allows(const std::string& sofar, char c) const;

    Ref<TextMeshProUGUI> _textComponent;
    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _limit = 0;
    bool _focused = false;
};

}  // namespace engine
