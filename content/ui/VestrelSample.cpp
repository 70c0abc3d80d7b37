/*
 * Registers a scene whose whole content is made in code when its builder runs. The builder makes
 * the event system and canvas, then the rows, status labels and log, and stores pointers to them
 * in the VestrelExample on the canvas. Only layout and wiring happen here: no tap is handled and
 * the status texts start empty.
 */
#include "content/ui/VestrelSample.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "sdk/sample/VestrelExample.h"

namespace Game::Content::Ui {

namespace {

using engine::Color;
using engine::Vector2;

using namespace Palette::SdkSample;

// One row across the screen between heights `bottom` and `top`: label, input field and button.
Vestrel::Row* MakeRow(const std::string& name, engine::Transform* parent, float bottom, float top) {
    // The parts below are placed in fractions of this box, side by side: label up to 0.4, input
    // from 0.42 to 0.72, button from 0.75.
    engine::Image* back = Box(name, parent, {0.03f, bottom}, {0.97f, top}, kRow);
    engine::GameObject* go = back->gameObject();
    auto* row = go->AddComponent<Vestrel::Row>();
    engine::TextMeshProUGUI* text = Label(name + "Label", go->transform(), {0.02f, 0.0f}, {0.4f, 1.0f}, name, 34.0f);
    row->label = text->gameObject()->AddComponent<Vestrel::RowLabel>();
    engine::Image* field = Box(name + "Input", go->transform(), {0.42f, 0.15f}, {0.72f, 0.85f}, kField);
    auto* input = field->gameObject()->AddComponent<engine::InputField>();
    // The typed text is dark because the field behind it is nearly white, as is Label's default
    // colour.
    input->SetTextComponent(Label(name + "InputText", field->transform(), Vector2::zero, Vector2::one, "", 30.0f,
                                  Color(0.1f, 0.1f, 0.12f, 1.0f)));
    row->inputField = input;
    row->button = TapBox(name + "Button", go->transform(), {0.75f, 0.12f}, {0.98f, 0.88f}, kButton, "GO", 34.0f);
    return row;
}

void BuildVestrelSample() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::RectTransform* canvas = OverlayCanvas("VestrelSampleCanvas", 0);
    Box("Background", canvas, Vector2::zero, Vector2::one, kBackground);
    Label("Title", canvas, {0.0f, 0.93f}, {1.0f, 0.99f}, "Vestrel SDK sample", 52.0f);
    auto* example = canvas->gameObject()->AddComponent<Vestrel::VestrelExample>();
    const char* names[] = {"Test Bridge", "Consent Status", "Advertising Id", "Show Alert", "Force Update", "Privacy"};
    // Names and slots pair up by index, so both lists must keep the same order, and the loop's
    // bound of 6 must match their length.
    engine::Ref<Vestrel::Row>* slots[] = {&example->bridgeRow, &example->consentRow,     &example->advertisingIdRow,
                                          &example->alertRow,  &example->forceUpdateRow, &example->privacyRow};
    for (int i = 0; i < 6; ++i) {
        // Rows are 0.065 tall and 0.075 apart, leaving gaps of 0.01. The first spans 0.845 to 0.91
        // and the sixth 0.47 to 0.535, just above the status labels, which end at 0.45. A seventh
        // would reach down to 0.395 and cover them.
        const float top = 0.91f - 0.075f * static_cast<float>(i);
        *slots[i] = MakeRow(names[i], canvas, top - 0.065f, top);
    }
    example->consentStatusLabel = Label("ConsentStatus", canvas, {0.03f, 0.41f}, {0.5f, 0.45f}, "", 30.0f)
                                      ->gameObject()
                                      ->AddComponent<Vestrel::RowLabel>();
    example->advertisingIdLabel = Label("AdvertisingId", canvas, {0.5f, 0.41f}, {0.97f, 0.45f}, "", 30.0f)
                                      ->gameObject()
                                      ->AddComponent<Vestrel::RowLabel>();
    engine::Image* log = Box("Log", canvas, {0.03f, 0.02f}, {0.97f, 0.4f}, Color(0.07f, 0.07f, 0.09f, 1.0f));
    example->logContent = log->transform();
}

}  // namespace

// Registering builds nothing yet; the lambda ignores the scene it is given and builds the screen
// when it is called.
void RegisterVestrelSample(engine::Engine& engine) {
    engine.scenes().registry().Register(std::string(kVestrelSampleScene), [](engine::Scene) { BuildVestrelSample(); });
}

}  // namespace Game::Content::Ui
