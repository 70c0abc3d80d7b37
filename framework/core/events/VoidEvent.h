/*
 * Raises an event that carries nothing without an argument, by passing an empty Void to the base.
 */
#pragma once
#include "framework/core/events/BaseEvent.h"
#include "framework/core/events/Void.h"

namespace ZorvStudio {

class VoidEvent final : public BaseEvent<Void> {
public:
    using BaseEvent<Void>::Raise;
    void Raise() { BaseEvent<Void>::Raise(Void{}); }
};

}  // namespace ZorvStudio
