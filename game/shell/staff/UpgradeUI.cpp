/*
 * Builds a popup with one segment per character and one row per upgrade table, then keeps the rows
 * in line with the wallet's records. Start numbers the characters, creates tabs and rows, and ends
 * in Reload, which fills the rows of the selected segment. Tab changes, showing the popup and
 * successful purchases all lead back to Reload. Characters are matched to segments by number and
 * tables to rows by position, so the order of both must stay the same between building and
 * reloading.
 */
#include "game/shell/staff/UpgradeUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "engine/ui/Toggle.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using namespace ZorvStudio::ArcadeIdleSystem;

void UpgradeUI::Start() {
    SegmentedScrollPopup::Start();
    // Has to precede CreateItems, which walks the characters gathered here.
    InitData();
    CreateItems();
}

void UpgradeUI::InitData() {
    IdleInventory* wallet = IdleInventory::Instance();
    if (!wallet) return;
    int number = 0;
    // Numbers follow the order of the wallet's map: three characters become 0, 1 and 2, the keys
    // by which segments are looked up. A number already present keeps its record.
    for (const auto& [id, record] : wallet->state.characters) _characters.try_emplace(number++, record);
}

void UpgradeUI::CreateItems() {
    for (const auto& [number, record] : _characters) {
        auto segmentIt = segments.find(number);
        // A character without a segment, or with a null record, gets neither tab nor rows.
        if (segmentIt == segments.end() || !record) continue;
        auto& segment = segmentIt->second;
        UpgradeItemView* prototype = segment.prototypeItemView.Get();
        if (prototype) prototype->gameObject()->SetActive(false);

        if (engine::Toggle* protoToggle = togglePrototype.Get()) {
            protoToggle->gameObject()->SetActive(false);
            engine::GameObject* copy = toggleTemplate.IsValid() ? engine::Instantiate(toggleTemplate) : nullptr;
            engine::Toggle* toggle = copy ? copy->GetComponent<engine::Toggle>() : nullptr;
            if (!toggle) {
                // Only the tab is lost; this character's rows are still made below.
                engine::Log::Error("UpgradeUI: toggleTemplate builds no toggle; the tab is left out.");
                if (copy) engine::Object::Destroy(copy);
            } else {
                // Handlers that came with the template are dropped, leaving the selection handler
                // attached next.
                toggle->onValueChanged.Clear();
                // The handler outlives this loop pass, so it captures its own copy of the number.
                const int key = number;
                toggle->onValueChanged.Attach(this, [this, key](bool) { OnToggleSelect(key); });
                if (auto* label = copy->GetComponentInChildren<engine::TextMeshProUGUI>(true))
                    label->SetText(segment.title);
                copy->transform()->SetParent(protoToggle->transform()->parent(), false);
                copy->SetName(std::to_string(number));
                // A notification here would call OnToggleSelect, and with it Reload, before this
                // character's rows exist.
                toggle->SetIsOnWithoutNotify(false);
                if (ToggleGroup()) toggle->SetGroup(ToggleGroup());
                copy->SetActive(true);
                segment.toggle = toggle;
            }
        }

        for (const auto& [kind, table] : record->upgrades) {
            engine::GameObject* row = itemViewTemplate.IsValid() ? engine::Instantiate(itemViewTemplate) : nullptr;
            UpgradeItemView* view = row ? row->GetComponent<UpgradeItemView>() : nullptr;
            if (!view) {
                engine::Log::Error("UpgradeUI: itemViewTemplate builds no row; no rows are made.");
                if (row) engine::Object::Destroy(row);
                // The same template serves all rows, so the next one would fail as well; the whole
                // method ends here.
                return;
            }
            if (prototype) row->transform()->SetParent(prototype->transform()->parent(), false);
            row->SetName(engine::StrCat(number, "_", kind));
            view->listener = this;
            row->SetActive(true);
            AddItemView(number, view);
        }
    }
    // Marks the tab of character 0 as selected without a notification, since Reload follows
    // directly.
    auto first = segments.find(0);
    if (first != segments.end())
        if (auto* toggle = first->second.toggle.Get()) toggle->SetIsOnWithoutNotify(true);
    Reload();
}

void UpgradeUI::Reload() {
    auto segmentIt = segments.find(groupIndex);
    auto characterIt = _characters.find(groupIndex);
    if (segmentIt != segments.end() && characterIt != _characters.end() && characterIt->second) {
        auto& segment = segmentIt->second;
        const auto& record = characterIt->second;
        size_t i = 0;
        for (const auto& [kind, table] : record->upgrades) {
            // The position is taken before the checks, so a skipped table still uses up its row.
            // If the second of three kinds is unknown, the third still lands in row 2 and not in
            // row 1.
            const size_t row = i++;
            if (row >= segment.items.size()) {
                engine::Log::Error(engine::StrCat("UpgradeUI: character ", groupIndex, " has more tables than rows; \"",
                                                  kind, "\" is not shown."));
                // Rows only run out once, so the tables after this one would have no row either.
                break;
            }
            const auto type = CharacterLevelUpgradeTypeFromName(kind);
            if (!type) {
                engine::Log::Error(
                    engine::StrCat("UpgradeUI: \"", kind, "\" is not an upgrade kind; its row is skipped."));
                continue;
            }
            UpgradeItemView* view = segment.items[row].Get();
            if (!view) continue;
            // A new item is built each time because level, price and affordability may all have
            // changed since the last one.
            view->SetItem(UpgradeItem::FromTable(table, *type, record->idleItem()));
            view->Refresh();
        }
    }
    // Runs even when the selected number has no segment or character; in the first case all
    // contents are hidden.
    for (auto& [key, segment] : segments)
        if (auto* content = segment.content.Get()) content->SetActive(key == groupIndex);
}

void UpgradeUI::OnShow() {
    SegmentedScrollPopup::OnShow();
    // Until InitData has found characters there are no rows to fill.
    if (!_characters.empty()) Reload();
}

void UpgradeUI::OnToggleSelect(int index) {
    groupIndex = index;
    Reload();
}

void UpgradeUI::Buy(UpgradeItemView& itemView, bool isFree) {
    const UpgradeItem& item = itemView.Item();
    // The rows are redrawn only if the upgrade went through. Reload gives this row a new item, so
    // the reference above should not be read after it.
    if (IdleInventory::UpgradeCharacterLevel(item.CharacterItem, item.price, item.upgradeType, isFree)) Reload();
}

void UpgradeUI::UpgradeItemViewBuyButtonClick(UpgradeItemView& itemView) { Buy(itemView, false); }

void UpgradeUI::UpgradeItemViewRewardedButtonClick(UpgradeItemView& itemView) { Buy(itemView, true); }

}  // namespace Game::Scripts
