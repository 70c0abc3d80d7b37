#include "engine/platform/FeedbackSequence.h"

#include <utility>

#include "engine/platform/FeedbackKit.h"
#include "engine/platform/PlatformSystem.h"

namespace engine {

size_t FeedbackSequence::AddStep(FeedbackStepKind kind, std::string label, bool active) {
    steps.push_back({kind, std::move(label), active});
    return steps.size() - 1;
}

void FeedbackSequence::SetStepsActive(FeedbackStepKind kind, bool active) {
    for (auto& step : steps)
        if (step.kind == kind) step.active = active;
}

void FeedbackSequence::Play() { PlatformSystem::Current().feedbackKit().RecordPlay(*this); }

}  // namespace engine
