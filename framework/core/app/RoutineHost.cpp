/*
 * Runs routines on a singleton that clears dontDestroy before registering and stops its coroutines
 * when it is destroyed.
 */
#include "framework/core/app/RoutineHost.h"

namespace ZorvStudio {

void RoutineHost::RegisterInstance() {
    dontDestroy = false;
    Singleton::RegisterInstance();
}

engine::Coroutine RoutineHost::StartRoutines(engine::Routine routine) { return StartCoroutine(std::move(routine)); }

void RoutineHost::OnDestroy() { StopAllCoroutines(); }

}  // namespace ZorvStudio
