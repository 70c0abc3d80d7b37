#pragma once
// One delayed action: runs a callback once after some seconds of scaled time on the RoutineHost.
//   auto pending = Executer::RunAfter(1.0f, [this] { RecheckZones(); });
//   pending.Stop();  // the callback never runs
#include <functional>

#include "engine/routines/Routine.h"

namespace ZorvStudio {

class Executer {
public:
    // Never runs the action inside the call, even for 0 seconds.
    static Executer RunAfter(float duration, std::function<void()> action);

    // Cancels the action if it has not run yet.
    void Stop() const;
    bool isPending() const { return _routine.IsRunning(); }

private:
    static engine::Routine Run(float duration, std::function<void()> action);
    engine::Coroutine _routine;
};

}  // namespace ZorvStudio
