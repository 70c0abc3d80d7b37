#pragma once
// Button wiring: opens a popup or activates a content object.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ui/Popup.h"

namespace ZorvStudio {

class PopupOpener : public engine::Behaviour {
public:
    engine::Ref<Popup> popup;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Button> button;

    void ShowPopup() {
        if (popup) popup->Show();
    }
    void OpenContent() {
        if (content) content->SetActive(true);
    }
};

}  // namespace ZorvStudio
