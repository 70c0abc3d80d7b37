/*
 * Builds a coloured pad with a calendar stand at its far edge and turns standing on the pad into
 * opening the reward calendar. The pad's trigger box feeds the snap zone, whose wait-complete
 * event calls the handler attached here. That handler reaches the calendar through a lookup made
 * once during the build, so the calendar must already exist by then.
 */
#include "content/prefabs/DailyCalendarRecipe.h"

#include "content/prefabs/PrefabParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/rewards/claims/DailyRewardAnimController.h"
#include "game/rewards/claims/DailyRewardController.h"
#include "game/rewards/claims/DailyRewardShowingStateController.h"

namespace Game::Content::Prefabs {

void DailyCalendar(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Parts::Place(p, parent);
    // Stays inactive until the last line, so the parts are added and given their fields before the
    // object goes live.
    go->SetActive(false);
    go->AddComponent<Scripts::DailyRewardShowingStateController>()->rewardShowingState =
        ZorvStudio::RemoteConfigs::RewardShowingStates::World;
    Parts::TriggerBox(go, p.size);
    auto* zone = go->AddComponent<ZorvStudio::ArcadeIdleSystem::SnapZone>();
    zone->trigger = go->GetComponent<engine::BoxCollider>();
    Parts::Look(go, engine::PrimitiveShape::Cube, engine::Vector3::zero, {p.size.x, 0.02f, p.size.z},
                engine::Color(0.95f, 0.55f, 0.25f, 0.6f));
    // The stand: a board with a red top band, as a wall calendar looks.
    engine::GameObject* stand = engine::GameObject::Create(p.name + "Stand", go->transform());
    Parts::Look(stand, engine::PrimitiveShape::Cube, {0.0f, 1.2f, p.size.z * 0.5f}, {1.4f, 1.6f, 0.15f},
                engine::Color(0.95f, 0.95f, 0.9f, 1.0f));
    engine::GameObject* band = engine::GameObject::Create(p.name + "Band", go->transform());
    // The board spans heights 0.4 to 2.0 and the band 1.75 to 2.05; its 0.05 shift towards the pad
    // keeps the two front faces from coinciding.
    Parts::Look(band, engine::PrimitiveShape::Cube, {0.0f, 1.9f, p.size.z * 0.5f - 0.05f}, {1.4f, 0.3f, 0.15f},
                engine::Color(0.9f, 0.2f, 0.2f, 1.0f));

    if (auto* daily = engine::FindObjectOfType<Scripts::DailyRewardController>()) {
        engine::Ref<Scripts::DailyRewardController> ref(daily);
        engine::Ref<Scripts::DailyRewardAnimController> anim(
            daily->GetComponentInChildren<Scripts::DailyRewardAnimController>(true));
        // The handler holds refs, not raw pointers, and checks each when the wait ends, so a
        // missing animation controller doesn't stop the calendar opening.
        zone->onZoneWaitComplete.Attach(go, [ref, anim] {
            if (Scripts::DailyRewardController* d = ref.Get()) d->Open();
            if (Scripts::DailyRewardAnimController* a = anim.Get()) a->Open();
        });
    } else {
        engine::Log::Warning(
            engine::StrCat("DailyCalendar ", p.name, ": no daily calendar is loaded; the stand opens nothing"));
    }
    go->SetActive(true);
}

}  // namespace Game::Content::Prefabs
