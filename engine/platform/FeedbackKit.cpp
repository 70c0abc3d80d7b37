/*
 * Logs each play as a snapshot, copying the steps active at that moment, so later switch changes
 * on the sequence do not alter the record.
 */
#include "engine/platform/FeedbackKit.h"

#include "engine/core/Engine.h"
#include "engine/platform/FeedbackSequence.h"

namespace engine {

FeedbackKit::FeedbackKit(Engine& engine) : _engine(engine) {}

void FeedbackKit::RecordPlay(const FeedbackSequence& sequence) {
    FeedbackPlay play{sequence.name(), sequence.kind(), {}, _engine.time().frameCount};
    for (const auto& step : sequence.steps)
        if (step.active) play.steps.push_back(step);
    _plays.push_back(std::move(play));
}

}  // namespace engine
