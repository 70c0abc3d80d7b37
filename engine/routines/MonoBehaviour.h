#pragma once
// The base of the game's scripts: a behaviour that can run routines.
#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"

namespace engine {

class MonoBehaviour : public Behaviour {
public:
    // Runs to the first wait inside the call; stops when this object leaves the active hierarchy.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();
};

}  // namespace engine
