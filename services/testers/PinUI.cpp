/*
 * Shows how far a tester code has been typed and opens or closes the keyboard for it; views that
 * are not set are skipped, and judging the code is left to RemoteDebugger.
 */
#include "services/testers/PinUI.h"

#include "game/state/ReadinessReport.h"

namespace ZorvStudio::RemoteConfigs {

void PinUI::Init() {
    HideKeyboard();
    Clear();
    // A repeated Init still resets the view but does not report again.
    if (_reported) return;
    _reported = true;
    ArcadeIdleSystem::ReportReadiness(splash, kReporterName);
}

void PinUI::Clear() {
    // Without notifying: a cleared field is no entry.
    if (engine::InputField* field = inputField.Get()) field->SetTextWithoutNotify("");
    for (const auto& pad : numPads)
        if (engine::TextMeshProUGUI* text = pad.Get()) text->SetText("");
}

void PinUI::SetPinAt(const std::string& pin, int index) {
    // The caller passes the typed length minus one, so with four pads a fifth character gives
    // index 4 and is ignored.
    if (index < 0 || index >= static_cast<int>(numPads.size())) return;
    if (engine::TextMeshProUGUI* text = numPads[static_cast<size_t>(index)].Get()) text->SetText(pin);
}

void PinUI::ShowKeyboard() {
    if (engine::InputField* field = inputField.Get()) field->ActivateInputField();
}

void PinUI::HideKeyboard() {
    if (engine::InputField* field = inputField.Get()) field->DeactivateInputField();
}

}  // namespace ZorvStudio::RemoteConfigs
