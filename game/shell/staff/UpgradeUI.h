#pragma once
// The list form of the staff upgrades: one tab per saved character (numbered in the wallet's
// order) and one row per upgrade table of that character. The money button buys the next level;
// the other button grants it free, without an advertisement.
//
// The engine copies scene objects only from templates, so the rows and tab toggles are built from
// `itemViewTemplate` and `toggleTemplate` under the parents of the segment's prototype row and of
// `togglePrototype`, which stay hidden.
#include <map>
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/ui/SegmentedScrollPopup.h"
#include "game/shell/staff/UpgradeItemView.h"
#include "game/state/saved/CharacterPersistData.h"

namespace Game::Scripts {

class UpgradeUI : public ZorvStudio::SegmentedScrollPopup<int, engine::Ref<UpgradeItemView>>, public IUpgradeItemView {
public:
    engine::Prefab itemViewTemplate;  // builds one row (an UpgradeItemView on its root)
    engine::Prefab toggleTemplate;    // builds one tab toggle (a Toggle on its root)

    void Start() override;
    void CreateItems() override;
    void Reload() override;
    void UpgradeItemViewRewardedButtonClick(UpgradeItemView& itemView) override;
    void UpgradeItemViewBuyButtonClick(UpgradeItemView& itemView) override;

    const std::map<int, std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Data::CharacterPersistData>>& characters() const {
        return _characters;
    }

protected:
    void OnShow() override;

private:
    void InitData();
    void OnToggleSelect(int index);
    void Buy(UpgradeItemView& itemView, bool isFree);

    std::map<int, std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Data::CharacterPersistData>> _characters;
};

}  // namespace Game::Scripts
