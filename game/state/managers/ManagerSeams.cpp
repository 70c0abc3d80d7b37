/*
 * Looks up the managers registered with the current engine. Each static getter passes its own
 * field and label to one shared helper, which fetches the seams, reads the weak link and logs when
 * it is empty. Callers must test the result for null before using it.
 */
#include "game/state/managers/ManagerSeams.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Game::Scripts::Managers {

ManagerSeams* ManagerSeams::Current() {
    engine::Engine* engine = engine::Engine::Current();
    // GetSubsystem is reached only with an engine, so lookups made without one end in null here.
    return engine ? &engine->GetSubsystem<ManagerSeams>() : nullptr;
}

void LogMissingLink(std::string_view what) {
    engine::Log::Error(engine::StrCat(what,
                                      " is not linked; register or link the component that implements it. "
                                      "The call does nothing."));
}

namespace {

// The member pointer picks which link to read, so one body serves all the getters and the label
// names the failing one in the log.
template <typename I>
I* Seam(engine::WeakInterface<I> ManagerSeams::*field, std::string_view what) {
    ManagerSeams* seams = ManagerSeams::Current();
    // Having no engine returns null silently; only an engine whose link is empty gets the log
    // line.
    if (!seams) return nullptr;
    I* found = (seams->*field).Get();
    if (!found) LogMissingLink(what);
    return found;
}

}  // namespace

ISceneLoader* ManagerSeams::SceneLoader() {
    return Seam<ISceneLoader>(&ManagerSeams::sceneLoader, "ManagerSeams.sceneLoader");
}
IMenuManager* ManagerSeams::MenuManager() {
    return Seam<IMenuManager>(&ManagerSeams::menuManager, "ManagerSeams.menuManager");
}
IRewardManager* ManagerSeams::RewardManager() {
    return Seam<IRewardManager>(&ManagerSeams::rewardManager, "ManagerSeams.rewardManager");
}
IAdsManager* ManagerSeams::AdsManager() {
    return Seam<IAdsManager>(&ManagerSeams::adsManager, "ManagerSeams.adsManager");
}
IAnalyticsManager* ManagerSeams::AnalyticsManager() {
    return Seam<IAnalyticsManager>(&ManagerSeams::analyticsManager, "ManagerSeams.analyticsManager");
}

}  // namespace Game::Scripts::Managers
