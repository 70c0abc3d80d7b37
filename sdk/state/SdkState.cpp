/*
 * Ties the SDK's state to the engine that is current at the time of the call, and opens the event
 * journal only when it is first asked for.
 */
#include "sdk/state/SdkState.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/EventJournal.h"
#include "sdk/state/VestrelSettings.h"

namespace Vestrel {

SdkState::SdkState(engine::Engine& engine) : _engine(engine) {}

// Defined here because destroying the journal's unique_ptr needs the full EventJournal type, which
// the header only declares.
SdkState::~SdkState() = default;

engine::EventJournal& SdkState::Journal() {
    if (!_journal) _journal = std::make_unique<engine::EventJournal>(_engine, "vestrel.jsonl");
    return *_journal;
}

SdkState& SdkState::Current() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) throw std::logic_error("the Vestrel SDK needs a running engine");
    return engine->GetSubsystem<SdkState>();
}

SdkState* SdkState::Find() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<SdkState>() : nullptr;
}

}  // namespace Vestrel
