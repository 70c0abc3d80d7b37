#pragma once
// The SDK session: one id per run (the Unix ms of its first read), and start and end marks.
#include <cstdint>

#include "sdk/data/SessionPayload.h"
#include "sdk/state/SdkState.h"

namespace Vestrel {

class IApplicationLifeCycle {
public:
    virtual ~IApplicationLifeCycle() = default;
    virtual void OnPauseChanged(bool pauseStatus) = 0;
    virtual void OnFocusChanged(bool hasFocus) = 0;
    virtual void OnLowMemoryChanged() = 0;
};

class SessionUtils : public Singleton<SessionUtils>, public IApplicationLifeCycle {
public:
    static constexpr const char* LogPrefix = "Session";

    int64_t SessionId();
    void StartSession();
    void EndSession();
    void ResumeSession();
    // Whole seconds: up to now while active, else from start to end (0, warned, when end <= start).
    int64_t GetDuration();
    bool isSessionActive() const { return _isSessionActive; }
    // The session's record, in memory only.
    SessionPayload currentSession;

    void OnPauseChanged(bool pauseStatus) override;
    void OnFocusChanged(bool hasFocus) override;
    void OnLowMemoryChanged() override {}

private:
    bool _isSessionActive = false;
    int64_t _startTimestamp = 0;
    int64_t _endTimestamp = 0;
};

}  // namespace Vestrel
