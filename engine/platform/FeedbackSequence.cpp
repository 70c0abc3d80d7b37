/*
 * Keeps a list of switchable steps and, on Play(), starts a tween for each active Position step
 * with a live target, then hands the sequence to the current engine's FeedbackKit to be recorded.
 * PlayInReverse() flips a direction that stays flipped, so a plain Play() after it runs the same
 * way.
 */
#include "engine/platform/FeedbackSequence.h"

#include <utility>

#include "engine/platform/FeedbackKit.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace engine {

size_t FeedbackSequence::AddStep(FeedbackStepKind kind, std::string label, bool active) {
    steps.push_back({kind, std::move(label), active, {}});
    return steps.size() - 1;
}

void FeedbackSequence::SetStepsActive(FeedbackStepKind kind, bool active) {
    for (auto& step : steps)
        if (step.kind == kind) step.active = active;
}

size_t FeedbackSequence::AddPositionStep(std::string label, FeedbackPositionStep position) {
    steps.push_back({FeedbackStepKind::Position, std::move(label), true, position});
    return steps.size() - 1;
}

// The pointer is into the steps vector, so adding a step can invalidate it.
FeedbackPositionStep* FeedbackSequence::FindPositionStep() {
    for (auto& step : steps)
        if (step.kind == FeedbackStepKind::Position) return &step.position;
    return nullptr;
}

void FeedbackSequence::Play() {
    MovePositionSteps();
    PlatformSystem::Current().feedbackKit().RecordPlay(*this);
}

void FeedbackSequence::PlayInReverse() {
    _reversed = !_reversed;
    Play();
}

// From where the rectangle is, so a play that cuts the previous one short does not jump.
void FeedbackSequence::MovePositionSteps() {
    // Old slides are killed first, or two tweens could drive the same anchored x at once.
    for (const Tween& move : _moves) move.Kill();
    _moves.clear();
    for (const auto& step : steps) {
        if (step.kind != FeedbackStepKind::Position || !step.active) continue;
        RectTransform* rect = step.position.target.Get();
        if (!rect) continue;
        // With rest 0 and destination 200, a forward play ends at 200 and a reversed one at 0.
        const float end = _reversed ? step.position.restX : step.position.destinationX;
        _moves.push_back(DOAnchorPosX(*rect, end, step.position.duration).SetEase(step.position.ease));
    }
}

}  // namespace engine
