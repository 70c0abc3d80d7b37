#pragma once
// One step of a designer-made feedback sequence, with the switch that lets it play or not.
#include <string>

#include "engine/storage/EnumNames.h"

namespace engine {

enum class FeedbackStepKind { Sound, Haptic, Visual, Other };
ZS_JSON_ENUM(FeedbackStepKind, {FeedbackStepKind::Sound, "Sound"}, {FeedbackStepKind::Haptic, "Haptic"},
             {FeedbackStepKind::Visual, "Visual"}, {FeedbackStepKind::Other, "Other"})

// The kit's two kinds of sequence (FeedbackSequence.h).
enum class FeedbackSequenceKind { Player, List };

struct FeedbackStep {
    FeedbackStepKind kind = FeedbackStepKind::Other;
    std::string label;
    bool active = true;
};

}  // namespace engine
