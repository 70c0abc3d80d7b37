/*
 * Collects the ride items below a level object once and passes initialisation, activity, resets
 * and the ride's start on to them. InitializeLevel has to come first, because the later calls walk
 * the map it fills, and it leaves the level switched off until SetLevelActivity(true).
 */
#include "minigames/motorbike/MotorLevel.h"

#include "engine/core/Strings.h"
#include "minigames/motorbike/MotorMiniGameManager.h"

namespace Game::Scripts {

void MotorLevel::InitializeLevel(MotorMiniGameManager& manager) {
    gameObject()->SetActive(true);
    _motorMiniGameManager = &manager;
    _items.clear();
    // The argument true takes in inactive children too. The raw pointer serves as the key; calls
    // go through the Ref, which is tested before each use.
    for (MotorLevelItem* item : gameObject()->GetComponentsInChildren<MotorLevelItem>(true)) _items.emplace(item, item);
    otherSplineControllers.clear();
    if (engine::Transform* folder = otherSplinesFolders.Get())
        for (engine::SplineFollower* follower :
             folder->gameObject()->GetComponentsInChildren<engine::SplineFollower>(true))
            otherSplineControllers.emplace_back(follower);
    for (const auto& [raw, item] : _items)
        if (MotorLevelItem* live = item.Get()) live->InitItem(manager);
    for (const auto& follower : otherSplineControllers)
        if (engine::SplineFollower* f = follower.Get()) f->SetEnabled(false);
    if (engine::TextMeshProUGUI* text = levelText.Get()) text->SetText(engine::StrCat("LVL ", levelIndex));
    gameObject()->SetActive(false);
}

void MotorLevel::SetLevelActivity(bool state) {
    // Scenery and road are switched on their own lines, so they follow the level even when they do
    // not lie under this object. The items come last and reset themselves when switched on.
    gameObject()->SetActive(state);
    if (engine::GameObject* scenery = levelObject.Get()) scenery->SetActive(state);
    if (engine::Spline* road = roadSpline.Get()) road->gameObject()->SetActive(state);
    for (const auto& [raw, item] : _items)
        if (MotorLevelItem* live = item.Get()) live->SetItemActivity(state);
}

void MotorLevel::ResetLevel() {
    for (const auto& [raw, item] : _items)
        if (MotorLevelItem* live = item.Get()) live->ResetItem();
}

void MotorLevel::OnMiniGameStarted() {
    for (const auto& [raw, item] : _items)
        if (MotorLevelItem* live = item.Get()) live->OnMiniGameStarted();
}

void MotorLevel::OnEndReached() {
    for (const auto& particles : endParticles)
        if (engine::ParticleSystem* p = particles.Get()) p->Play();
}

engine::Vector3 MotorLevel::GetEndPosition() const {
    const engine::SplineFollower* end = endSpline.Get();
    // Without an end marker the level's own position stands in.
    return end ? end->transform()->position() : transform()->position();
}

}  // namespace Game::Scripts
