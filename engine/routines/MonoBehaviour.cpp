/*
 * Forwards to the current engine's scheduler, with this object as the owner by which
 * StopAllCoroutines finds its routines; StopCoroutine goes by the handle alone.
 */
#include "engine/routines/MonoBehaviour.h"

#include "engine/routines/RoutineScheduler.h"

namespace engine {

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    return RoutineScheduler::Get().Start(std::move(routine), this);
}

void MonoBehaviour::StopCoroutine(Coroutine routine) { RoutineScheduler::Get().Stop(routine); }

void MonoBehaviour::StopAllCoroutines() { RoutineScheduler::Get().StopAll(this); }

}  // namespace engine
