#pragma once
// Stand-in for the in-game log console a tester opens over the game: only its pop-up switch,
// which is recorded (calls()) so tests can read what was asked. Main thread only.
#include "engine/platform/CallRecord.h"

namespace engine {

class LogConsole {
public:
    // The pop-up that opens the console on a new log line.
    void SetPopupEnabled(bool enabled);
    bool popupEnabled() const { return _popupEnabled; }
    const CallRecord& calls() const { return _calls; }

private:
    CallRecord _calls;
    bool _popupEnabled = false;
};

}  // namespace engine
