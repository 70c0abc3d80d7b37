#include "game/state/ReadinessReport.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/state/IReadinessCounter.h"

namespace ZorvStudio::ArcadeIdleSystem {

void ReportReadiness(const engine::Ref<engine::Behaviour>& splash, std::string_view reporter) {
    auto* counter = dynamic_cast<IReadinessCounter*>(splash.Get());
    if (!counter) {
        engine::Log::Error(engine::StrCat(reporter, ": no splash readiness counter is linked; set its splash "
                                                    "link in the first scene's builder. Start-up will wait."));
        return;
    }
    counter->ReportReady(reporter);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
