#pragma once
// The money-bag offer: a bag of notes whose value flies to the money counter when claimed. Its
// level (1 to 3) follows two buildings and is read again at every opening; a bag with a reduced
// value shrinks in steps while it waits.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/buildings/Building.h"
#include "game/rewards/offers/ResourceRewarded.h"
#include "game/state/remote/MoneyBagData.h"

namespace Game::Scripts {

class MoneyBag : public ResourceRewarded {
public:
    struct MoneyObject {
        engine::Ref<engine::GameObject> item;  // the variant's root
        engine::Ref<engine::Image> image;
        std::vector<engine::Ref<engine::GameObject>> objects;  // its notes
    };

    std::vector<MoneyObject> moneyObjects;  // 0 the old bag, 1 the new bag
    engine::Ref<engine::Transform> zoneTransform;
    engine::Vector3 bagZoneScale = engine::Vector3::one;
    engine::Vector3 defaultZoneScale = engine::Vector3::one;
    engine::Ref<engine::GameObject> fadeObject;
    engine::Ref<engine::TextMeshProUGUI> fadeText;
    int reduceRatio = 50;
    engine::Ref<Building> level2Building;
    engine::Ref<Building> level3Building;
    std::vector<engine::Ref<engine::GameObject>> UIObjects;  // 0 the old bag's display, 1 the new bag's

    void ThrowMoney();
    void ToggleObjects(bool state);

    int totalAmount() const { return _totalAmount; }
    int currentMoneyAmount() const { return _currentMoneyAmount; }
    // What the bag shows now, and so what a claim pays.
    int shownValue() const { return _shownValue; }
    const ZorvStudio::RemoteConfigs::MoneyBagData& data() const { return _data; }

protected:
    void Init() override;
    void GetRemoteConfigs() override;
    void GetFadeTimerSetter() override {}
    void SetFadeTimerText() override;
    void OnRewardComplete() override;
    void SetActiveStuff() override;
    void InLoop(int) override {}
    void CheckLevel() override;
    void SetVariablesByLevel(int i) override;

private:
    MoneyObject* CurrentVariant();

    int _variant = -1;
    int _moneyCount = 0;
    int _totalAmount = 0;
    int _lossAmount = 0;
    int _currentMoneyAmount = 0;
    int _shownValue = 0;
    ZorvStudio::RemoteConfigs::MoneyBagData _data;
    bool _warnedMissingLevel = false;
};

}  // namespace Game::Scripts
