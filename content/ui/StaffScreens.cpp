/*
 * Turns the staff file into rows of a tabbed upgrade screen and ties that screen to the level
 * around it. Load returns the whole file's rows or nothing, and BuildStaffScreens relies on its
 * checks when it resolves tab and kind names. A character row first supplies an upgrade table
 * where one is lacking, then becomes a view in its tab, remembered by character and kind so that
 * later rows can depend on it. The canvas stays switched off throughout and wakes at the very end,
 * with its links in place.
 */
#include "content/ui/StaffScreens.h"

#include <map>
#include <memory>

#include "content/data/DataReader.h"
#include "content/ui/GameUi.h"
#include "content/ui/HudLayout.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/Popup.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/ICafeReception.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/staff/CharacterUpgradeCanvas.h"
#include "game/shell/staff/CharacterUpgradeView.h"
#include "game/shell/staff/ReceptionBuyView.h"
#include "game/state/catalogue/CharacterItemUpgrade.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Content::Ui {

namespace {

using namespace Game::Scripts;
namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int kStaffCanvasOrder = 12;
using namespace Palette::Staff;
const engine::Sprite kOn("staff_on"), kOff("staff_off");

// Names must match exactly, case included. Load rejects a row with another name, which is why
// BuildStaffScreens dereferences the result unchecked. A new tab also needs a place in the loop
// that builds the tabs.
std::optional<CharacterUpgradeUIType> TabNamed(const std::string& name) {
    if (name == "Player") return CharacterUpgradeUIType::Player;
    if (name == "FactoryWorker") return CharacterUpgradeUIType::FactoryWorker;
    if (name == "CafeWorker") return CharacterUpgradeUIType::CafeWorker;
    return std::nullopt;
}

// The catalogue holds the player apart from the workers, so it is compared first. The caller must
// handle a null result.
std::shared_ptr<Idle::CharacterItem> CharacterNamed(const LevelCatalogue& catalogue, const std::string& id) {
    if (catalogue.player && catalogue.player->id == id) return catalogue.player;
    return catalogue.Worker(id);
}

// The row's table in the catalogue record and, when missing there, in the saved record.
void AddTable(const StaffRow& row, const std::shared_ptr<Idle::CharacterItem>& item,
              Idle::CharacterLevelUpgradeType type) {
    // A table already in the catalogue wins: the row's title and levels are then ignored, as for a
    // second row with the same character and kind.
    if (!item->upgradeDict.Contains(type)) {
        Idle::CharacterLevelUpgrade table;
        table.title = row.title;
        // The file's prices are bare numbers and become Money costs: a level of [50, 2] costs 50
        // money and carries the value 2.
        const auto money = Idle::IdleInventory::GetCurrencyByType(Idle::CurrencyType::Money);
        for (const auto& [price, value] : row.levels) {
            Idle::Cost cost;
            cost.currency = money;
            cost.amount = price;
            table.upgrades.push_back(std::make_shared<Idle::CharacterItemUpgrade>(cost, value));
        }
        item->upgradeDict.Set(type, table);
    }
    // The catalogue holds the table by now in either case, so Find has a result to dereference. A
    // character without a saved record is skipped.
    if (auto record = Idle::IdleInventory::GetCharacterData(item))
        record->upgrades.TryAdd(std::string(MemberName(type)), *item->upgradeDict.Find(type));
}

UpgradeButton* MakeButton(const std::string& name, engine::Transform* parent, Vector2 min, Vector2 max, Color color,
                          const std::string& text) {
    engine::Button* box = TapBox(name, parent, min, max, color, text, 34.0f);
    auto* button = box->gameObject()->AddComponent<UpgradeButton>();
    button->group.button = box;
    button->group.image = box->gameObject()->GetComponent<engine::Image>();
    // Inactive objects are included because the staff canvas is switched off while its rows are
    // built.
    button->group.text = box->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(true);
    button->group.enabled = kOn;
    button->group.disabled = kOff;
    return button;
}

// Builds what both kinds of row share, so View must have every field assigned here, such as
// progressImage and lockObject. The caller fills in the rest.
template <typename View>
View* MakeRow(const StaffRow& row, int index, engine::Transform* viewport) {
    // Rows are 0.18 high and 0.02 apart: index 0 spans 0.8 to 0.98 and index 4 spans 0 to 0.18, so
    // five rows fill a tab.
    const float top = 0.98f - 0.2f * static_cast<float>(index);
    engine::Image* back = Box("Row" + std::to_string(index), viewport, {0.0f, top - 0.18f}, {1.0f, top}, kRowColor);
    GameObject* go = back->gameObject();
    auto* view = go->AddComponent<View>();
    Label("Title", go->transform(), {0.02f, 0.52f}, {0.6f, 0.98f}, row.title, 32.0f);
    engine::Image* track = Box("Track", go->transform(), {0.03f, 0.14f}, {0.6f, 0.44f}, kTrackColor);
    engine::Image* fill = Box("Fill", track->transform(), Vector2::zero, Vector2::one, kFillColor);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    view->progressImage = fill;
    engine::RectTransform* buttons = Rect("Buttons", go->transform(), {0.62f, 0.0f}, {1.0f, 1.0f});
    view->buyButton = MakeButton("Buy", buttons, {0.0f, 0.15f}, {0.58f, 0.85f}, kBuyColor, "$0");
    view->rewardButton = MakeButton("Advert", buttons, {0.62f, 0.15f}, {0.98f, 0.85f}, kAdColor, "AD");
    view->imageColorToggles = {{back, kRowColor, Color(0.2f, 0.2f, 0.22f, 1.0f)}};
    // The buttons and the lock plate cover the same right-hand part of the row, so one is meant to
    // be shown in place of the other. The plate starts hidden.
    view->unlockedObject = buttons->gameObject();
    engine::Image* lock = Box("Locked", go->transform(), {0.62f, 0.0f}, {1.0f, 1.0f}, kLockColor);
    Label("LockedText", lock->transform(), Vector2::zero, Vector2::one, "LOCKED", 30.0f);
    lock->gameObject()->SetActive(false);
    view->lockObject = lock->gameObject();
    return view;
}

struct Tab {
    UpgradeViewport* viewport = nullptr;
    int rows = 0;
    std::map<std::string, CharacterUpgradeView*> byKind;  // "character kind" → row
};

// Walks the level's behaviours, inactive ones included, and tests each by cast. The first match
// wins; a level without a reception gives null.
ICafeReception* FindReception(engine::Transform* levelRoot) {
    for (engine::Behaviour* b : levelRoot->gameObject()->GetComponentsInChildren<engine::Behaviour>(true))
        if (auto* reception = dynamic_cast<ICafeReception*>(b)) return reception;
    return nullptr;
}

}  // namespace

// Reads all or nothing: the loops test reader.ok(), so the first failure ends them, and the rows
// gathered so far are dropped for nullopt and a logged error.
std::optional<StaffData> StaffData::Load(const std::string& file) {
    DataReader reader(file);
    StaffData data;
    std::optional<engine::Json> document = reader.Open();
    const engine::Json* rows = document ? reader.RequireArray(*document, "rows", "") : nullptr;
    for (size_t i = 0; rows && reader.ok() && i < rows->size(); ++i) {
        const engine::Json& r = (*rows)[i];
        const std::string path = DataReader::Index("rows", i);
        StaffRow row;
        reader.Require(r, "tab", path, row.tab);
        if (reader.ok() && !TabNamed(row.tab))
            reader.Fail(DataReader::Join(path, "tab"), "names no tab (\"" + row.tab + "\")");
        reader.Require(r, "title", path, row.title);
        reader.Optional(r, "reception", path, row.reception);
        // A reception row needs only its tab and title; character, kind, after and levels are not
        // read for it.
        if (!row.reception) {
            reader.Require(r, "character", path, row.character);
            reader.Require(r, "kind", path, row.kind);
            if (reader.ok() && !Idle::CharacterLevelUpgradeTypeFromName(row.kind))
                reader.Fail(DataReader::Join(path, "kind"), "names no upgrade kind (\"" + row.kind + "\")");
            // Only the name is read here; BuildStaffScreens looks for the row it refers to.
            reader.Optional(r, "after", path, row.after);
            const engine::Json* levels = reader.RequireArray(r, "levels", path);
            for (size_t j = 0; levels && reader.ok() && j < levels->size(); ++j) {
                const std::string at = DataReader::Index(DataReader::Join(path, "levels"), j);
                const engine::Json& level = (*levels)[j];
                // A level is an array of exactly two, such as [100, 1.5] for price 100 and value
                // 1.5. The break keeps other shapes from being indexed below.
                if (!level.is_array() || level.size() != 2) {
                    reader.Fail(at, "is not a [price, value] pair");
                    break;
                }
                int price = 0;
                float value = 0.0f;
                reader.Value(level[0], at + "[0]", price);
                reader.Value(level[1], at + "[1]", value);
                // A price of 0 is accepted; a negative one fails the whole file.
                reader.AtLeast(at + "[0]", price, 0);
                row.levels.emplace_back(price, value);
            }
        }
        data.rows.push_back(std::move(row));
    }
    if (!reader.ok()) {
        engine::Log::Error(reader.error());
        return std::nullopt;
    }
    return data;
}

void BuildStaffScreens(engine::Transform* levelRoot, const LevelLayout& layout, const StaffData& staff,
                       const LevelCatalogue& catalogue) {
    engine::RectTransform* canvasRect = OverlayCanvas("StaffCanvas", kStaffCanvasOrder);
    GameObject* canvasObject = canvasRect->gameObject();
    canvasObject->SetActive(false);
    auto* canvas = canvasObject->AddComponent<CharacterUpgradeCanvas>();
    // The opener has a canvas of its own, so it does not depend on the staff canvas being active.
    canvas->openerButton = TapBox("StaffButton", OverlayCanvas("StaffButtonCanvas", kHudButtonCanvasOrder),
                                  HudLayout::kStaff.min, HudLayout::kStaff.max, kBuyColor, "STAFF", 30.0f);

    engine::RectTransform* popupRect = Rect("StaffPopup", canvasRect, Vector2::zero, Vector2::one);
    auto* popup = popupRect->gameObject()->AddComponent<ZorvStudio::Popup>();
    popup->overlay = Box("Overlay", popupRect, Vector2::zero, Vector2::one, Color(0.0f, 0.0f, 0.0f, 0.0f));
    popup->overlay->SetRaycastTarget(false);  // a dim only: the joystick keeps its touches
    engine::Image* content = Box("Content", popupRect, {0.04f, 0.2f}, {0.96f, 0.8f}, kPanelColor);
    popup->popupContent = static_cast<engine::RectTransform*>(content->transform());
    content->gameObject()->SetActive(false);  // shown by the popup
    popup->closeButton = TapBox("Close", content->transform(), {0.88f, 0.93f}, {0.99f, 0.995f},
                                Color(0.85f, 0.3f, 0.3f, 1.0f), "X", 36.0f);
    canvas->popup = popup;

    std::map<CharacterUpgradeUIType, Tab> tabs;
    const char* names[] = {"CHEF", "FACTORY", "CAFE"};
    // The cast uses t as the tab type, so the order of names must follow the enum's values 0 to 2.
    // Buttons are 0.26 wide and start at 0.03, 0.31 and 0.59; the last ends at 0.85.
    for (int t = 0; t < 3; ++t) {
        const auto type = static_cast<CharacterUpgradeUIType>(t);
        const float left = 0.03f + 0.28f * static_cast<float>(t);
        engine::Button* button = TapBox(std::string("Tab") + names[t], content->transform(), {left, 0.84f},
                                        {left + 0.26f, 0.92f}, kTabColor, names[t], 30.0f);
        auto* tab = button->gameObject()->AddComponent<UpgradeTab>();
        tab->tabType = type;
        tab->group.button = button;
        tab->group.image = button->gameObject()->GetComponent<engine::Image>();
        tab->group.enabled = kOn;
        tab->group.disabled = kOff;
        // The three row areas share one rectangle, so each is its own viewportGroup, to be shown
        // or hidden as a whole.
        engine::RectTransform* rows =
            Rect(std::string("Rows") + names[t], content->transform(), {0.03f, 0.03f}, {0.97f, 0.82f});
        auto* viewport = rows->gameObject()->AddComponent<UpgradeViewport>();
        viewport->id = names[t];
        viewport->tab = tab;
        viewport->viewportGroup = rows->gameObject();
        canvas->collections.push_back({type, viewport});
        tabs[type].viewport = viewport;
    }

    ICafeReception* reception = FindReception(levelRoot);
    for (const StaffRow& row : staff.rows) {
        // Load has checked this name, and the kind further down, so both are dereferenced
        // directly.
        Tab& tab = tabs[*TabNamed(row.tab)];
        engine::Transform* parent = tab.viewport->transform();
        if (row.reception) {
            // Reception rows take a place in the tab but no entry in byKind, so no other row can
            // come after them.
            auto* view = MakeRow<ReceptionBuyView>(row, tab.rows++, parent);
            view->cafeReception = reception;
            tab.viewport->characterUpgradeViews.emplace_back(view);
            continue;
        }
        auto item = CharacterNamed(catalogue, row.character);
        // Leaving before tab.rows is raised means a skipped row leaves no gap on the screen.
        if (!item) {
            engine::Log::Error(engine::StrCat("Staff.json: \"", row.character,
                                              "\" is no character of the catalogue; its row is left out"));
            continue;
        }
        const auto type = *Idle::CharacterLevelUpgradeTypeFromName(row.kind);
        AddTable(row, item, type);
        auto* view = MakeRow<CharacterUpgradeView>(row, tab.rows++, parent);
        view->characterItem = item;
        view->upgradeType = type;
        // Only the café tab maps to Cafe; the player's rows share Factory with the factory
        // workers'.
        view->roomType = row.tab == "CafeWorker" ? Managers::RoomType::Cafe : Managers::RoomType::Factory;
        if (!row.after.empty()) {
            // The key joins this row's own character with the kind in after, so the row depended
            // on must have the same character and tab and stand earlier in the file. If none is
            // found, the row is still added, without a dependency.
            auto dependency = tab.byKind.find(row.character + " " + row.after);
            if (dependency != tab.byKind.end())
                view->dependencyViews.emplace_back(dependency->second);
            else
                engine::Log::Error(engine::StrCat("Staff.json: the row \"", row.title, "\" comes after \"", row.after,
                                                  "\", which its tab lacks"));
        }
        // Entered after the lookup, so a row cannot depend on itself. A repeated key replaces the
        // earlier view here, though both stay on the screen.
        tab.byKind[row.character + " " + row.kind] = view;
        tab.viewport->characterUpgradeViews.emplace_back(view);
    }

    for (const Placement& p : layout.placements) {
        if (p.prefab != "StaffZone") continue;
        // Zones are matched by object name, inactive ones included; if several share the
        // placement's name, all of them are added.
        for (auto* zone : levelRoot->gameObject()->GetComponentsInChildren<Idle::SnapZone>(true))
            if (zone->gameObject()->name() == p.name) canvas->upgradeZones.emplace_back(zone);
    }
    // Each hire row spawns its character: the worker manager's rows go by its groups, 0 the factory
    // worker, 1 the café worker, 2 the manager.
    if (auto* workers = levelRoot->gameObject()->GetComponentInChildren<WorkerManager>(true)) {
        workers->characterUpgradeCanvas = canvas;
        // Slots are filled by index below, so they must exist first; one without a matching hire
        // row stays empty.
        workers->characterUpgradeViews.assign(3, {});
        for (const auto& [type, tab] : tabs)
            for (const auto& [key, view] : tab.byKind) {
                // The kind Count marks the hire rows; views of other kinds are passed over.
                if (view->upgradeType != Idle::CharacterLevelUpgradeType::Count) continue;
                // The slot is the worker's place within its area group, whichever area that is: a
                // match at place 1 fills slot 1. Where several places match, each gets the view.
                for (const auto& group : workers->workerAreaGroups)
                    for (size_t row = 0; row < group.workerGroups.size() && row < 3; ++row)
                        if (group.workerGroups[row].workerItem &&
                            group.workerGroups[row].workerItem == view->characterItem)
                            workers->characterUpgradeViews[row] = view;
            }
    }
    // The tutorial's end shows the screen's button.
    if (auto* events = levelRoot->gameObject()->GetComponentInChildren<OnBoarding>(true)) {
        // The Ref makes the call do nothing if the canvas is gone when the tutorial ends.
        engine::Ref<CharacterUpgradeCanvas> ref(canvas);
        events->onTutorialFinished().Attach(canvas, [ref] {
            if (CharacterUpgradeCanvas* c = ref.Get()) c->OnTutorialFinished();
        });
    }
    // Must stay last: it wakes the canvas, which should find its popup, tabs, rows and zones
    // already assigned.
    canvasObject->SetActive(true);
}

}  // namespace Game::Content::Ui
