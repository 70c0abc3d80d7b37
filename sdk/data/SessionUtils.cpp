/*
 * Keeps the SDK session running between start and end marks. Pause and focus changes both lead to
 * StartSession and EndSession, and _isSessionActive lets each take effect once until the other has
 * run. The id lives in SdkState and outlasts these starts and ends, so several sessions of one run
 * share it.
 */
#include "sdk/data/SessionUtils.h"

#include "engine/core/Strings.h"
#include "sdk/state/VestrelCallbacks.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/utils/Utils.h"

namespace Vestrel {

int64_t SessionUtils::SessionId() {
    auto& id = SdkState::Current().sessionId;
    if (!id) id = Utils::TimestampMilliseconds();
    return *id;
}

void SessionUtils::StartSession() {
    if (_isSessionActive) {
        VestrelLogger::LogWarning("session is already started!", LogPrefix);
        return;
    }
    _startTimestamp = Utils::TimestampMilliseconds();
    currentSession = SessionPayload::New(SessionId());
    currentSession.startTime = _startTimestamp;
    VestrelLogger::Log(engine::FormatIndexed("sessionId: {0}", SessionId()), LogPrefix);
    VestrelLogger::Log(engine::FormatIndexed("session started at Unix time: {0}", _startTimestamp), LogPrefix);
    VestrelCallbacks::InvokeEvent(CallbackType::OnSessionStarted);
    // Set after the callback, so code called from inside it still reads isSessionActive() as
    // false. EndSession clears the flag in the same place, so there it still reads true.
    _isSessionActive = true;
}

void SessionUtils::EndSession() {
    if (!_isSessionActive) {
        VestrelLogger::LogWarning("session cannot be ended because it's is not started yet!", LogPrefix);
        return;
    }
    _endTimestamp = Utils::TimestampMilliseconds();
    currentSession.Refresh();
    currentSession.endTime = _endTimestamp;
    VestrelLogger::Log(engine::FormatIndexed("sessionId: {0}", SessionId()), LogPrefix);
    VestrelLogger::Log(engine::StrCat("session ended at Unix time: ", _endTimestamp), LogPrefix);
    // The flag is still set here, so GetDuration counts up to now and not to _endTimestamp.
    VestrelLogger::Log(engine::StrCat("session duration: ", GetDuration(), " seconds"), LogPrefix);
    VestrelCallbacks::InvokeEvent(CallbackType::OnSessionEnded);
    _isSessionActive = false;
}

// Leaves the start mark alone: after an end and a resume, the duration runs from the old start and
// includes the time between.
void SessionUtils::ResumeSession() {
    if (_isSessionActive) return;
    _isSessionActive = true;
    VestrelLogger::Log("session resumed", LogPrefix);
}

int64_t SessionUtils::GetDuration() {
    if (_isSessionActive) return Utils::ToSeconds(Utils::TimestampMilliseconds() - _startTimestamp);
    if (_startTimestamp < _endTimestamp) return Utils::ToSeconds(_endTimestamp - _startTimestamp);
    VestrelLogger::LogWarning("session has not ended yet or end time is invalid.", LogPrefix);
    return 0;
}

void SessionUtils::OnPauseChanged(bool pauseStatus) {
    if (pauseStatus) {
        EndSession();
    } else {
        StartSession();
    }
}

// When a pause and a focus loss come together, the second finds the flag already cleared and only
// logs a warning.
void SessionUtils::OnFocusChanged(bool hasFocus) {
    if (hasFocus) {
        StartSession();
    } else {
        EndSession();
    }
}

}  // namespace Vestrel
