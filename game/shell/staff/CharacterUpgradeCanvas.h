#pragma once
// The staff screen: a popup with one tab per character group, opened by standing in a staff zone
// or, after the first tutorial, by its screen button; leaving the zone closes it. Every opening
// starts on the chef's tab.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ui/Popup.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/ICharacterUpgradeCanvas.h"
#include "game/shell/staff/CharacterUpgradeUIType.h"
#include "game/shell/staff/UpgradeViewport.h"

namespace Game::Scripts {

struct CharacterUpgradeCollection {
    CharacterUpgradeUIType uiType = CharacterUpgradeUIType::Player;
    engine::Ref<UpgradeViewport> upgradeViewport;
};

class CharacterUpgradeCanvas : public engine::Behaviour, public ICharacterUpgradeCanvas {
public:
    engine::Ref<engine::Button> openerButton;
    engine::Ref<ZorvStudio::Popup> popup;
    std::vector<CharacterUpgradeCollection> collections;
    std::vector<engine::Ref<ZorvStudio::ArcadeIdleSystem::SnapZone>> upgradeZones;

    void Awake() override;
    void Start() override { Init(); }
    void OnDestroy() override;

    // Runs once; the worker manager may call it before the first frame.
    void Init() override;
    void OnTabClicked(CharacterUpgradeUIType type);
    // The tab's viewport; null when the screen has none for it.
    UpgradeViewport* GetUpgradeViewport(CharacterUpgradeUIType type) const;
    void OnTutorialFinished();

    CharacterUpgradeUIType lastType() const { return _lastType; }
    bool isInitialized() const { return _isInitialized; }

private:
    void ShowPanel();
    void HidePanel();
    void OnZoneWaitComplete() { ShowPanel(); }
    void OnZoneExit() { HidePanel(); }
    void OnPopupOpenerClicked() { ShowPanel(); }
    void SelectOnly(CharacterUpgradeUIType type);

    CharacterUpgradeUIType _lastType = CharacterUpgradeUIType::Player;
    std::map<CharacterUpgradeUIType, engine::Ref<UpgradeViewport>> _collections;
    bool _isInitialized = false;
};

}  // namespace Game::Scripts
