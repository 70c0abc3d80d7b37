#pragma once
// The text of a sample-screen row, taken from the label on its own object when it is created.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Vestrel {

class RowLabel : public engine::Behaviour {
public:
    void Awake() override;

    std::string Text() const;
    void SetText(const std::string& text);

private:
    engine::Ref<engine::TextMeshProUGUI> _label;
};

}  // namespace Vestrel
