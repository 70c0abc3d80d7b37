#pragma once
// Unlocks whole groups of buildings for free when remote switches turn an alternative layout on:
// group 0 the second dough producer, group 1 the second machine's workers.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/events/Singleton.h"
#include "framework/ui/PopupOpener.h"

namespace Game::Scripts {

class Building;

class AbManager : public ZorvStudio::Singleton<AbManager> {
public:
    static constexpr std::string_view kObjectName = "AbManager";
    static constexpr int kSecondDoughTour = 4;

    struct RelatedBuildings {
        std::string id;
        std::vector<engine::Ref<Building>> buildings;
        std::vector<engine::Ref<Building>> disabledTutorialBuildings;
    };

    engine::Ref<ZorvStudio::PopupOpener> upgradePopupOpener;
    std::vector<RelatedBuildings> relatedBuildings;

    // With the second dough producer on, its group's tutorial buildings show no onboarding hint.
    void Start() override;
    // Every building calls this after its unlock with its group index.
    void TryUnlockBuildings(int abIndex);
    void Debug();
    void OnHRUnlocked() {}
    void CheckRemoteAndTryUnlock(bool isRemoteAvailable, int index);

private:
    void UnlockGroup(size_t group);
};

}  // namespace Game::Scripts
