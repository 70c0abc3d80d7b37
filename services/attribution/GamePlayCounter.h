#pragma once
// Counts minutes of play (real time, so a pause or a time scale of 0 still counts) into the
// handler's TimeSpent counter, for as long as the handler's object lives.
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace Game::Scripts {

class ProgressEventHandler;

class GamePlayCounter {
public:
    static constexpr float kMinute = 60.0f;

    // Remembers the handler and starts the minute routine on it.
    void Initialize(ProgressEventHandler& handler);

private:
    static engine::Routine CountMinutes(engine::Ref<ProgressEventHandler> handler);

    engine::Ref<ProgressEventHandler> _handler;
};

}  // namespace Game::Scripts
