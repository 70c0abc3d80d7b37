/*
 * Resolves the weak link once and passes the reporter's name to the counter behind it.
 */
#include "game/state/ReadinessReport.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace ZorvStudio::ArcadeIdleSystem {

void ReportReadiness(const engine::WeakInterface<IReadinessCounter>& splash, std::string_view reporter) {
    // Resolved again on each call, so a counter destroyed since the last report is noticed here
    // instead of being used.
    IReadinessCounter* counter = splash.Get();
    if (!counter) {
        engine::Log::Error(engine::StrCat(reporter,
                                          ": no splash readiness counter is linked; set its splash "
                                          "link in the first scene's builder. Start-up will wait."));
        return;
    }
    counter->ReportReady(reporter);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
