#pragma once
// One step of a designer-made feedback sequence, with the switch that lets it play or not.
#include <string>

#include "engine/core/Ref.h"
#include "engine/storage/EnumNames.h"
#include "engine/tween/Ease.h"

namespace engine {

class RectTransform;

enum class FeedbackStepKind { Sound, Haptic, Visual, Other, Position };
ZS_JSON_ENUM(FeedbackStepKind, {FeedbackStepKind::Sound, "Sound"}, {FeedbackStepKind::Haptic, "Haptic"},
             {FeedbackStepKind::Visual, "Visual"}, {FeedbackStepKind::Other, "Other"},
             {FeedbackStepKind::Position, "Position"})

// A position step slides a rectangle's anchored x between its rest and its destination.
struct FeedbackPositionStep {
    Ref<RectTransform> target;
    float restX = 0.0f;
    float destinationX = 0.0f;
    float duration = 0.3f;
    Ease ease = Ease::OutQuad;
};

// The kit's two kinds of sequence (FeedbackSequence.h).
enum class FeedbackSequenceKind { Player, List };

struct FeedbackStep {
    FeedbackStepKind kind = FeedbackStepKind::Other;
    std::string label;
    bool active = true;
    FeedbackPositionStep position;  // read by Position steps only
};

}  // namespace engine
