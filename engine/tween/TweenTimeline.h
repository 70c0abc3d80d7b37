#pragma once
// Moves one record along its timeline: delay, loops (Restart, Yoyo, Incremental), ease, callbacks,
// and a sequence's nested steps. Forward moves fire callbacks; moving back (a yoyo or restarted
// sequence rewinding its steps) is silent.
#include "engine/tween/TweenRecord.h"

namespace engine {

class ObjectTable;
class TweenManager;

class TweenTimeline {
public:
    explicit TweenTimeline(TweenManager& manager) : _manager(manager) {}

    // One frame of every active record, `scaled` and `unscaled` seconds of the two clocks. Here,
    // beside the steps it runs, so a plain tween's whole step compiles into the walk.
    void AdvanceActive(double scaled, double unscaled);
    // One frame of an outermost record: `seconds` of its clock.
    // Inline for the common case (a running tween past its delay), as the manager calls it per tween.
    void Advance(TweenRecord& r, double seconds) {
        if (r.delayDone && r.started)
            Goto(r, r.elapsed + seconds);
        else
            AdvanceToStart(r, seconds);
    }
    // OnStart, then the start values. False when the record died meanwhile.
    bool Begin(TweenRecord& r);
    // To the end of the last loop: OnUpdate, OnStepComplete, OnComplete, then auto-kill.
    bool Finish(TweenRecord& r);

private:
    void AdvanceToStart(TweenRecord& r, double seconds);
    bool Goto(TweenRecord& r, double t);
    bool GotoInline(TweenRecord& r, double t);
    bool GotoAcrossLoops(TweenRecord& r, double t);
    bool StepPlainMove(TweenRecord& r, double t, const ObjectTable& objects);
    bool GoBack(TweenRecord& r, double t);
    bool CloseLoop(TweenRecord& r);
    bool Render(TweenRecord& r, int loop, double u);
    bool RenderSequence(TweenRecord& s, double tau);
    bool RenderStep(TweenRecord& s, TweenRecord& child, double local, bool forward);
    void Rewind(TweenRecord& s);

    TweenManager& _manager;
};

}  // namespace engine
