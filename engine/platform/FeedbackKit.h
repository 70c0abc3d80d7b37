#pragma once
// The feedback-player kit stand-in's record: every sequence played with the steps that played
// (the active ones, in order). Main thread only.
#include <string>
#include <vector>

#include "engine/platform/FeedbackStep.h"

namespace engine {

class Engine;
class FeedbackSequence;

struct FeedbackPlay {
    std::string sequence;  // the sequence's object name
    FeedbackSequenceKind kind = FeedbackSequenceKind::Player;
    std::vector<FeedbackStep> steps;
    int frame = 0;
};

class FeedbackKit {
public:
    explicit FeedbackKit(Engine& engine);

    void RecordPlay(const FeedbackSequence& sequence);
    const std::vector<FeedbackPlay>& plays() const { return _plays; }
    void Clear() { _plays.clear(); }

private:
    Engine& _engine;
    std::vector<FeedbackPlay> _plays;
};

}  // namespace engine
