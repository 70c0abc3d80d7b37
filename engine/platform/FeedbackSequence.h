#pragma once
// Stand-in for the feedback-player kit's sequences: a component holding designer-made steps
// (sound, haptic, visual...), each with an active switch. Play() plays nothing; it records the
// active steps in the current engine's FeedbackKit. The kit has two kinds that the game treats
// differently: FeedbackPlayer (the newer player) and FeedbackList (the older list).
// Position steps really move their rectangle (DOAnchorPosX), forwards from rest to destination or,
// after a reversing play, backwards.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/FeedbackStep.h"
#include "engine/tween/Tween.h"

namespace engine {

class FeedbackSequence : public Component {
public:
    // The steps in play order; switch them through `active`.
    std::vector<FeedbackStep> steps;

    // Adds a step and returns its index.
    size_t AddStep(FeedbackStepKind kind, std::string label, bool active = true);
    size_t AddPositionStep(std::string label, FeedbackPositionStep position);
    // The first position step, or null.
    FeedbackPositionStep* FindPositionStep();
    // Every step of the kind takes the switch.
    void SetStepsActive(FeedbackStepKind kind, bool active);
    void Play();
    // Flips the direction, then plays: the first call runs destination to rest, the next rest to
    // destination, and so on.
    void PlayInReverse();
    bool isReversed() const { return _reversed; }

    virtual FeedbackSequenceKind kind() const = 0;

private:
    void MovePositionSteps();
    bool _reversed = false;
    std::vector<Tween> _moves;  // the running slides of the last play
};

class FeedbackPlayer final : public FeedbackSequence {
public:
    FeedbackSequenceKind kind() const override { return FeedbackSequenceKind::Player; }
};

class FeedbackList final : public FeedbackSequence {
public:
    FeedbackSequenceKind kind() const override { return FeedbackSequenceKind::List; }
};

}  // namespace engine
