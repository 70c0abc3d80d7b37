#include "framework/core/app/Executer.h"

#include "engine/core/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Waits.h"
#include "framework/core/app/RoutineHost.h"

namespace ZorvStudio {

Executer Executer::RunAfter(float duration, std::function<void()> action) {
    Executer handle;
    if (!action) {
        engine::Log::Error("Executer.RunAfter was given no action; pass the callback to run.");
        return handle;
    }
    RoutineHost* host = RoutineHost::Instance();
    if (!host) return handle;  // quitting: nothing runs any more
    handle._routine = host->StartRoutines(Run(duration, std::move(action)));
    return handle;
}

void Executer::Stop() const {
    // Stopping through the scheduler needs no host, so a stop never creates one.
    if (_routine) engine::RoutineScheduler::Get().Stop(_routine);
}

engine::Routine Executer::Run(float duration, std::function<void()> action) {
    co_await engine::WaitForSeconds(duration);
    action();
}

}  // namespace ZorvStudio
