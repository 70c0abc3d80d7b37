#pragma once
// A place-in-queue marker kept for the scenes; nothing reads it.
#include "engine/core/Behaviour.h"

namespace Game::Scripts {

class QueueElement : public engine::Behaviour {
public:
    int QueueIndex() const { return _queueIndex; }
    void SetQueueIndex(int value) { _queueIndex = value; }

private:
    int _queueIndex = 0;
};

}  // namespace Game::Scripts
