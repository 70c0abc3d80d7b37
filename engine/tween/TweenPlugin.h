#pragma once
// What a tween animates: reads its start when the tween begins and writes the value for a progress.
// The record stores its plugin inline; plugins are never copied or moved.
namespace engine {

class Object;

class TweenPlugin {
public:
    TweenPlugin() = default;
    TweenPlugin(const TweenPlugin&) = delete;
    TweenPlugin& operator=(const TweenPlugin&) = delete;
    virtual ~TweenPlugin() = default;

    // Reads the start value; with `relative` the end becomes start + end. `target` is the tween's
    // live target (null for a tween without one).
    virtual void Begin(Object* target, bool relative) = 0;
    // Turns the tween round: the end given becomes the start (start + end when relative), the
    // current value the end, and the start is shown at once. False when the plugin has no such mode.
    virtual bool From(Object* target, bool relative) {
        (void)target;
        (void)relative;
        return false;
    }
    // Writes the value at eased progress `s`; `loop` counts the loops already added (Incremental).
    virtual void Apply(Object* target, float s, int loop) = 0;
};

}  // namespace engine
