#pragma once
// A button with a loading state: a spinner replaces its icon and label until loading finishes.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace ZorvStudio {

class AsyncButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::TextMeshProUGUI> label;
    engine::Ref<engine::GameObject> loader;
    engine::Event<> StartLoading;
    engine::Event<> FinishLoading;
    // The label's text, or none without a label.
    engine::Event<const std::optional<std::string>&> ButtonClicked;

    void Start() override;
    virtual void OnStartLoading();
    virtual void OnFinishLoading();
    void ButtonClick();
    virtual void OnButtonClicked(const std::optional<std::string>& text);
    void SetText(const std::string& text);

private:
    void SetLoading(bool loading);

    engine::Color _clickColor{0, 1, 0, 1};
    engine::Color _orjColor;
};

}  // namespace ZorvStudio
