#pragma once
// One row of the sample screen: a label, an input field and a button whose click reaches OnClick.
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "sdk/sample/RowLabel.h"

namespace Vestrel {

class Row : public engine::Behaviour {
public:
    engine::Ref<RowLabel> label;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Button> button;
    std::function<void(Row&)> OnClick;

    // Wires the button's click to OnClick (once).
    void Bind(std::function<void(Row&)> onClick);
    std::string LabelText() const;
    std::string InputText() const;

private:
    bool _bound = false;
};

}  // namespace Vestrel
