#include "content/ui/SubModeGate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/Level.h"

namespace Game::Content::Ui {

namespace {

using Scripts::Managers::ComplexItem;

// Every screen of the normal game that a full-screen sub-mode covers: the HUD with its counters and
// each screen's button, and the tutorial's banner. The sub-modes' own screens are not among them.
constexpr const char* kMainScreens[] = {"HudCanvas",        "TutorialCanvas",  "ShopButtonCanvas",  "ShopCanvas",
                                        "SkinButtonCanvas", "MapButtonCanvas", "StaffButtonCanvas", "HireHelperCanvas"};

// The live canvas of that name: a level being replaced may still hold its own until the frame ends.
engine::Canvas* LiveCanvas(const char* name) {
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true))
        if (canvas->gameObject()->name() == name && !canvas->gameObject()->destroyRequested()) return canvas;
    return nullptr;
}

}  // namespace

ComplexItem& LevelGate(Scripts::Managers::Level& level, engine::Transform* levelRoot) {
    if (ComplexItem* existing = level.complexItem.Get()) return *existing;
    auto* main = engine::GameObject::Create("SubModes", levelRoot)->AddComponent<ComplexItem>();
    main->mainComplexItem = main;
    level.complexItem = main;
    return *main;
}

void JoinGate(ComplexItem& item, Scripts::Managers::Level& level, engine::Transform* levelRoot) {
    ComplexItem& main = LevelGate(level, levelRoot);
    item.mainComplexItem = &main;
    for (const auto& other : main.otherComplexItems)
        if (ComplexItem* joined = other.Get(); joined && joined != &item) {
            joined->otherComplexItems.emplace_back(&item);
            item.otherComplexItems.push_back(other);
        }
    main.otherComplexItems.emplace_back(&item);
}

void LinkMainScreens(Scripts::Managers::Level& level, engine::Transform* levelRoot) {
    ComplexItem& main = LevelGate(level, levelRoot);
    main.canvases.clear();
    for (const char* name : kMainScreens) {
        if (engine::Canvas* canvas = LiveCanvas(name))
            main.canvases.emplace_back(canvas);
        else
            engine::Log::Warning(
                engine::StrCat("Sub-mode gate: no \"", name, "\" is built; the sub-modes leave it as it is"));
    }
}

}  // namespace Game::Content::Ui
