/*
 * Binds BaseEventListener to VoidEvent and a response event, both using Void, without adding
 * behaviour.
 */
#pragma once
#include "engine/core/Event.h"
#include "framework/core/BaseEventListener.h"
#include "framework/core/VoidEvent.h"

namespace ZorvStudio {

using VoidResponseEvent = engine::Event<Void>;

class VoidEventListener final : public BaseEventListener<Void, VoidEvent, VoidResponseEvent> {};

}  // namespace ZorvStudio
