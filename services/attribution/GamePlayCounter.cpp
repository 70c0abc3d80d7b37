/*
 * Runs a routine on the handler that adds to its TimeSpent counter after each full minute.
 */
#include "services/attribution/GamePlayCounter.h"

#include "engine/routines/Waits.h"
#include "services/attribution/ProgressEventHandler.h"

namespace Game::Scripts {

void GamePlayCounter::Initialize(ProgressEventHandler& handler) {
    _handler = &handler;
    handler.StartCoroutine(CountMinutes(_handler));
}

engine::Routine GamePlayCounter::CountMinutes(engine::Ref<ProgressEventHandler> handler) {
    while (handler) {
        co_await engine::WaitForSecondsRealtime(kMinute);
        // The handler may have gone during the wait, so it is looked up again.
        if (ProgressEventHandler* h = handler.Get()) h->IncreaseProgress(ProgressEventType::TimeSpent);
    }
}

}  // namespace Game::Scripts
