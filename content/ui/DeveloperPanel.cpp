/*
 * Builds the developer panel by code: a level picker, three switches, a grid of cheat buttons, the
 * drink bounds per road, an install id row and a grid of tuning fields. Each control is placed by
 * fractions of the panel and either stored in a member of EditorPanel or bound to one of its
 * methods through OnTap. The sections are stacked by hand from top to bottom, so a new row in one
 * can run into the next. The panel is switched off before its component is added and is returned
 * that way, after it has been linked with the menu.
 */
#include "content/ui/DeveloperPanel.h"

#include <functional>
#include <string>
#include <vector>

#include "content/ui/GameUi.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/AsyncButton.h"
#include "framework/ui/RangeInputField.h"
#include "game/shell/menus/MenuManager.h"
#include "services/developer/EditorPanel.h"

namespace Game::Content::Ui {

namespace {

using engine::Color;
using engine::Vector2;
using Game::Scripts::EditorPanel;

using namespace Palette::Developer;
constexpr float kFont = 26.0f;

// Binds a tap to a panel call that is skipped once the panel is gone.
void OnTap(engine::Button* button, EditorPanel* panel, std::function<void(EditorPanel&)> call) {
    // The handler is attached without an owner, so this Ref is what keeps a late tap from reaching
    // a panel that is gone. The call itself is moved into the handler and lives as long as that
    // does.
    engine::Ref<EditorPanel> ref(panel);
    button->onClick.Attach([ref, call = std::move(call)] {
        if (EditorPanel* p = ref.Get()) call(*p);
    });
}

// Splits a strip of the parent into equal cells, filled left to right and then downwards. Anchors
// grow upwards, so each further row has a smaller y. `columns` must not be zero, as both the row
// and the cell width are divided by it.
struct Grid {
    engine::Transform* parent;
    float top;  // the first row's top, in fractions of the parent
    float rowHeight;
    int columns;

    // With top 0.8, rowHeight 0.036 and 3 columns, index 4 is row 1, column 1, and a cell is 0.32
    // wide. Its lower left corner is x = 0.02 + 0.32 + 0.005 = 0.345 and y = 0.8 - 0.072 + 0.004 =
    // 0.732.
    Vector2 Min(int index) const {
        const int row = index / columns, column = index % columns;
        const float width = 0.96f / static_cast<float>(columns);
        return {0.02f + width * static_cast<float>(column) + 0.005f,
                top - rowHeight * static_cast<float>(row + 1) + 0.004f};
    }
    // Takes off twice the margin that Min added, which leaves the same margin on the far sides.
    // Index 4 of the example ends at (0.655, 0.76), so neighbours stand 0.01 apart across and
    // 0.008 apart upwards.
    Vector2 Max(int index) const {
        const float width = 0.96f / static_cast<float>(columns);
        const Vector2 min = Min(index);
        return {min.x + width - 0.01f, min.y + rowHeight - 0.008f};
    }
};

engine::Toggle* SwitchRow(const std::string& name, const std::string& text, engine::Transform* parent, Vector2 min,
                          Vector2 max) {
    engine::Image* back = Box(name, parent, min, max, kToggleBack);
    Label(name + "Label", back->transform(), Vector2::zero, Vector2::one, text, kFont);
    auto* toggle = back->gameObject()->AddComponent<engine::Toggle>();
    // Sets the starting state without raising the toggle's change event.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

ZorvStudio::RangeInputField* TuningField(const std::string& name, engine::Transform* parent, Vector2 min, Vector2 max) {
    engine::RectTransform* row = Rect(name, parent, min, max);
    auto* field = row->gameObject()->AddComponent<ZorvStudio::RangeInputField>();
    field->title = name;
    field->titleText = Label(name + "Title", row, {0.0f, 0.0f}, {0.62f, 1.0f}, name, 18.0f);
    engine::Image* box = Box(name + "Value", row, {0.64f, 0.05f}, {1.0f, 0.95f}, kField);
    auto* input = box->gameObject()->AddComponent<engine::InputField>();
    input->SetContentType(engine::InputField::ContentType::DecimalNumber);
    input->SetTextComponent(Label(name + "Text", box->transform(), Vector2::zero, Vector2::one, "", 20.0f));
    field->inputField = input;
    engine::Ref<ZorvStudio::RangeInputField> ref(field);
    // Bound to the end of an edit, so half-typed numbers do not reach the field; the Ref skips the
    // call if the field is gone by then.
    input->onEndEdit.Attach([ref](const std::string& value) {
        if (ZorvStudio::RangeInputField* f = ref.Get()) f->OnInputFieldChanged(value);
    });
    return field;
}

void BuildCheats(EditorPanel* panel, engine::Transform* root) {
    struct Cheat {
        const char* name;
        const char* text;
        std::function<void(EditorPanel&)> call;
    };
    // Position in this list decides the cell in the grid, so an entry put in the middle shifts all
    // those after it. The lambdas capture nothing and get the panel at the time of the tap.
    const std::vector<Cheat> cheats = {
        {"AddMoney", "+7500 $", [](EditorPanel& p) { p.AddMoney(); }},
        {"AddDiamond", "+5 GEMS", [](EditorPanel& p) { p.AddDiamond(); }},
        {"AddTicket", "+5 TICKETS", [](EditorPanel& p) { p.AddTicket(); }},
        {"AreaPizza", "PIZZA AREA", [](EditorPanel& p) { p.SetAreaLevelPizza(); }},
        {"AreaDonut", "DONUT AREA", [](EditorPanel& p) { p.SetAreaLevelDonut(); }},
        {"FinishTutorial", "END TUTORIAL", [](EditorPanel& p) { p.FinishTutorial(); }},
        {"JumpCafe", "JUMP CAFE", [](EditorPanel& p) { p.JumpCafe(); }},
        {"JumpStartPoint", "JUMP START", [](EditorPanel& p) { p.JumpStartPoint(); }},
        {"UseInGameHack", "HACK", [](EditorPanel& p) { p.UseInGameHack(); }},
        {"DebugBuilding", "DEBUG BUILDINGS", [](EditorPanel& p) { p.DebugBuilding(); }},
        {"CafeUnlocked", "CAFE UNLOCK", [](EditorPanel& p) { p.OnCafeUnlocked(); }},
        {"CheatTime", "CLAIMS NOW", [](EditorPanel& p) { p.CheatTimeButton(); }},
        {"MiniGameOn", "MINI GAME", [](EditorPanel& p) { p.SetMiniGameState(true); }},
        {"MiniGameNext", "NEXT MINI LEVEL", [](EditorPanel& p) { p.GetNextMiniGameLevel(); }},
        {"HireHelper", "HIRE HELPER -", [](EditorPanel& p) { p.DecreaseHireHelperDuration(); }},
        {"Reward0", "REWARD 0", [](EditorPanel& p) { p.ShowReward(0); }},
        {"Reward1", "REWARD 1", [](EditorPanel& p) { p.ShowReward(1); }},
        {"Reward2", "REWARD 2", [](EditorPanel& p) { p.ShowReward(2); }},
        {"ConsentTerms", "TERMS", [](EditorPanel& p) { p.OnShowConsentClick(0); }},
        {"ConsentGdpr", "GDPR", [](EditorPanel& p) { p.OnShowConsentClick(1); }},
        {"Console", "CONSOLE", [](EditorPanel& p) { p.ToggleDebugButton(); }},
        {"MaxDebugger", "ADS DEBUG", [](EditorPanel& p) { p.MaxDebugger(); }},
        {"LogDebugs", "LOG", [](EditorPanel& p) { p.LogDebugs(); }},
        {"ResetData", "RESET DATA", [](EditorPanel& p) { p.ResetData(); }},
    };
    // The 24 entries fill 8 rows and end at 0.8 - 8 * 0.036 = 0.512, just above the drink rows,
    // which start at 0.5. A ninth row would reach down to 0.476 and overlap them.
    const Grid grid{root, 0.8f, 0.036f, 3};
    for (size_t i = 0; i < cheats.size(); ++i) {
        const int index = static_cast<int>(i);
        // The warning colour hangs on this name, so renaming the entry in the list above would
        // turn its button into an ordinary one.
        const bool danger = std::string(cheats[i].name) == "ResetData";
        engine::Button* button = TapBox(cheats[i].name, root, grid.Min(index), grid.Max(index),
                                        danger ? kDanger : kButton, cheats[i].text, kFont);
        // OnTap takes the function by value, so each button keeps its own copy after the local
        // list is destroyed.
        OnTap(button, panel, cheats[i].call);
    }
}

void BuildDrinks(EditorPanel* panel, engine::Transform* root) {
    // The first road spans 0.466 to 0.494 and the third starts at 0.398, which leaves the install
    // id row, ending at 0.38, clear below.
    const float top = 0.5f, height = 0.034f;
    for (int road = 0; road < 3; ++road) {
        const std::string n = std::to_string(road + 1);
        const float y0 = top - height * static_cast<float>(road + 1), y1 = y0 + height - 0.006f;
        Label("DrinkRoad" + n, root, {0.02f, y0}, {0.2f, y1}, "ROAD " + n, kFont);
        // Builds one minus, value, plus group and stores the value's label in the panel member
        // passed by reference. Capturing by reference is fine for this lambda, as it runs within
        // the same pass of the loop. The tap handlers run much later, so they carry their key by
        // value, such as "-min1" or "+max3".
        auto bound = [&](const std::string& which, float left, engine::Ref<engine::TextMeshProUGUI>& text) {
            engine::Button* minus =
                TapBox("Drink-" + which + n, root, {left, y0}, {left + 0.09f, y1}, kButton, "-", kFont);
            text = Label("Drink" + which + n, root, {left + 0.1f, y0}, {left + 0.2f, y1}, "0", kFont);
            engine::Button* plus =
                TapBox("Drink+" + which + n, root, {left + 0.21f, y0}, {left + 0.3f, y1}, kButton, "+", kFont);
            OnTap(minus, panel, [key = "-" + which + n](EditorPanel& p) { p.ChangeDrinkValue(key); });
            OnTap(plus, panel, [key = "+" + which + n](EditorPanel& p) { p.ChangeDrinkValue(key); });
        };
        // The array is indexed from 0 while labels and keys count from 1, so road 0 here answers
        // to "-min1". drinkVariables must already hold three entries.
        bound("min", 0.22f, panel->drinkVariables[static_cast<size_t>(road)].minText);
        bound("max", 0.6f, panel->drinkVariables[static_cast<size_t>(road)].maxText);
    }
}

void BuildTuning(EditorPanel* panel, engine::Transform* root) {
    EditorPanel::Tuning& t = panel->tuning;
    // Pairs each caption with the address of the panel member to fill, so a new value needs one
    // line here besides its member. The addresses are used only within this function.
    const std::vector<std::pair<const char*, EditorPanel::Field*>> fields = {
        {"playerStackCapacity", &t.playerStackCapacity},
        {"playerSpeedMultiplier", &t.playerSpeedMultiplier},
        {"doughProducerDuration", &t.doughProducerDuration},
        {"doughStackCapacity", &t.doughStackCapacity},
        {"machineInputCapacity", &t.machineInputCapacity},
        {"machineLineSpeed", &t.machineLineSpeed},
        {"machineTakeDuration", &t.machineTakeDuration},
        {"motorProducerDuration", &t.motorProducerDuration},
        {"motorProducerCapacity", &t.motorProducerCapacity},
        {"motorProducerJumpPower", &t.motorProducerJumpPower},
        {"deskCapacity", &t.deskCapacity},
        {"customerEatMin", &t.customerEatMin},
        {"customerEatMax", &t.customerEatMax},
        {"customerEatDuration", &t.customerEatDuration},
        {"customerMoveSpeed", &t.customerMoveSpeed},
        {"customerSpawnInterval", &t.customerSpawnInterval},
        {"cameraShowDuration", &t.cameraShowDuration},
    };
    // The 17 fields take 9 rows in two columns and end at 0.33 - 9 * 0.034 = 0.024. There is room
    // for one more; a nineteenth would need a tenth row, which ends below the panel at -0.01.
    const Grid grid{root, 0.33f, 0.034f, 2};
    for (size_t i = 0; i < fields.size(); ++i)
        *fields[i].second =
            TuningField(fields[i].first, root, grid.Min(static_cast<int>(i)), grid.Max(static_cast<int>(i)));
}

}  // namespace

EditorPanel* BuildDeveloperPanel(Game::Scripts::MenuManager* menu) {
    engine::RectTransform* canvas = OverlayCanvas("DeveloperCanvas", kPanelCanvasOrder + 1);
    engine::Image* back = Box("EditorPanel", canvas, Vector2::zero, Vector2::one, kBack);
    engine::GameObject* go = back->gameObject();
    // Switched off before EditorPanel is added, so the component first wakes when the menu shows
    // it, with its controls and listener in place.
    go->SetActive(false);
    engine::Transform* root = go->transform();
    auto* panel = go->AddComponent<EditorPanel>();

    Label("EditorTitle", root, {0.02f, 0.94f}, {0.7f, 0.99f}, "DEVELOPER", 44.0f);
    engine::Button* close = TapBox("EditorClose", root, {0.8f, 0.94f}, {0.98f, 0.99f}, kDanger, "CLOSE", kFont);
    OnTap(close, panel, [](EditorPanel& p) { p.CloseButtonTapped(); });

    engine::Image* levels = Box("LevelsDropdown", root, {0.02f, 0.885f}, {0.7f, 0.93f}, kField);
    auto* dropdown = levels->gameObject()->AddComponent<engine::Dropdown>();
    dropdown->SetCaptionText(Label("LevelsCaption", levels->transform(), Vector2::zero, Vector2::one, "", kFont));
    panel->levelsDropdown = dropdown;
    engine::Button* load = TapBox("LoadLevel", root, {0.72f, 0.885f}, {0.98f, 0.93f}, kButton, "LOAD", kFont);
    OnTap(load, panel, [](EditorPanel& p) { p.LoadLevelButtonTapped(); });

    panel->toggleAds = SwitchRow("ToggleAds", "ADS OFF", root, {0.02f, 0.835f}, {0.33f, 0.875f});
    panel->toggleAnalytics = SwitchRow("ToggleAnalytics", "ANALYTICS OFF", root, {0.345f, 0.835f}, {0.655f, 0.875f});
    panel->toggleRemoteConfigs = SwitchRow("ToggleRemoteConfigs", "REMOTE OFF", root, {0.67f, 0.835f}, {0.98f, 0.875f});

    BuildCheats(panel, root);
    BuildDrinks(panel, root);

    engine::Image* idBox = Box("InstallId", root, {0.02f, 0.345f}, {0.98f, 0.38f}, kField);
    auto* button = idBox->gameObject()->AddComponent<engine::Button>();
    // The id row is one object with three parts: the box's image, a plain Button that takes the
    // tap, and the AsyncButton the tap is passed to.
    auto* installId = idBox->gameObject()->AddComponent<ZorvStudio::AsyncButton>();
    installId->button = button;
    installId->label = Label("InstallIdText", idBox->transform(), Vector2::zero, Vector2::one, "", kFont);
    engine::Ref<ZorvStudio::AsyncButton> idRef(installId);
    button->onClick.Attach([idRef] {
        if (ZorvStudio::AsyncButton* b = idRef.Get()) b->ButtonClick();
    });
    panel->firebaseButton = installId;

    BuildTuning(panel, root);

    // The link runs both ways, and the menu may be null: the panel is then built all the same,
    // with no listener and nobody holding it but the caller.
    panel->listener = menu;
    if (menu) menu->editorPanel = panel;
    // The customer manager hands its roads over when the level starts, before the panel first wakes.
    if (auto* seams = Game::Scripts::CharacterSeams::Current()) seams->SetRoadsPanel(panel);
    return panel;  // asleep until the menu displays it
}

}  // namespace Game::Content::Ui
