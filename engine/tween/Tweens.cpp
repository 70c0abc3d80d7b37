/*
 * Forwards sequence creation and the operations on many tweens to the TweenManager, holding no
 * state of its own.
 */
#include "engine/tween/Tweens.h"

namespace engine {

Sequence Tweens::CreateSequence() { return TweenManager::Get().CreateSequence(); }

int Tweens::KillById(int id, bool complete) {
    // Find may give null, which counts as nothing to stop, so the result is then 0.
    TweenManager* m = TweenManager::Find();
    return m ? m->KillById(id, complete) : 0;
}

int Tweens::KillByTarget(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillByTarget(target, complete) : 0;
}

int Tweens::PlayingCount() {
    TweenManager* m = TweenManager::Find();
    return m ? m->playingCount() : 0;
}

void Tweens::SetCapacity(int tweens, int sequences) { TweenManager::Get().SetCapacity(tweens, sequences); }

}  // namespace engine
