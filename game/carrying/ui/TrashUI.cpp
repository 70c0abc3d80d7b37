/*
 * Parks a trash panel beside its resting place at start, then plays its feedback sequence when the
 * shown state changes. The state field drops a repeated Show or Hide, so the sequence plays once
 * per change. A tap empties the listed stacks and then goes through Hide.
 */
#include "game/carrying/ui/TrashUI.h"

#include "engine/core/Log.h"
#include "game/carrying/stack/IdleStack.h"

namespace ZorvStudio::ArcadeIdleSystem {

void TrashUI::Start() {
    engine::RectTransform* panel = content.Get();
    engine::FeedbackSequence* feedbacks = showFeedbacks.Get();
    engine::FeedbackPositionStep* slide = feedbacks ? feedbacks->FindPositionStep() : nullptr;
    if (!panel || !slide) {
        engine::Log::Error("TrashUI: set its content and a feedback sequence with a position step; it cannot slide.");
        return;
    }
    // The panel's own width sets both its starting x and the step's destination: a panel 300 wide
    // gets 300 for both.
    const float width = panel->rect().width;
    slide->target = panel;
    slide->destinationX = width;
    engine::Vector2 at = panel->anchoredPosition();
    at.x = width;
    panel->SetAnchoredPosition(at);
}

void TrashUI::Show() {
    if (state == State::Visible) return;
    state = State::Visible;
    if (engine::FeedbackSequence* feedbacks = showFeedbacks.Get()) feedbacks->PlayInReverse();
}

void TrashUI::Hide() {
    if (state == State::Invisible) return;
    state = State::Invisible;
    if (engine::FeedbackSequence* feedbacks = showFeedbacks.Get()) feedbacks->PlayInReverse();
}

void TrashUI::TrashClick() {
    for (const auto& ref : stacksToTrash)
        if (IdleStack* stack = ref.Get()) stack->EraseAllItems();
    Hide();
}

}  // namespace ZorvStudio::ArcadeIdleSystem
