/*
 * Connects each co_await to RoutineScheduler: an awaiter takes the scheduler and record index from
 * the suspending routine's promise and registers the wait under that record. The time, frame and
 * predicate waits return void, so the routine stays suspended until resumed; the nested and
 * coroutine waits return a bool, where false lets the caller go on at once.
 */
#include "engine/routines/Waits.h"

#include "engine/core/Engine.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitTimer(h.promise().record, seconds, false);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitTimer(h.promise().record, seconds, true);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitEndOfFrame(h.promise().record);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitFixed(h.promise().record);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().scheduler->WaitPredicate(h.promise().record, std::move(predicate));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    // The scheduler waits for a predicate to turn true, so the condition is negated here.
    h.promise().scheduler->WaitPredicate(h.promise().record, [p = std::move(predicate)] { return !p(); });
}

WaitUntil operator co_await(const AsyncOperationPtr& op) {
    // A null op counts as done, so awaiting one never suspends.
    return WaitUntil([op] { return !op || op->isDone(); });
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

bool Routine::NestedAwaiter::await_suspend(Routine::Handle h) {
    return h.promise().scheduler->StartNested(h.promise().record, std::move(child));
}

bool Coroutine::IsRunning() const {
    Engine* e = Engine::Current();
    if (!e || !*this) return false;
    auto* s = e->FindSubsystem<RoutineScheduler>();
    return s && s->IsRunning(*this);
}

Coroutine::Awaiter Coroutine::operator co_await() const { return Awaiter{*this}; }

bool Coroutine::Awaiter::await_suspend(Routine::Handle h) const {
    return h.promise().scheduler->WaitFor(h.promise().record, target);
}

}  // namespace engine
