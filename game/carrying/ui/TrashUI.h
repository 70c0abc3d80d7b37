#pragma once
// The trash button's panel: it slides in from the side when shown, and a tap throws away
// everything the listed stacks carry.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/FeedbackSequence.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/events/Singleton.h"

namespace ZorvStudio::ArcadeIdleSystem {

class IdleStack;

class TrashUI : public Singleton<TrashUI> {
public:
    static constexpr std::string_view kObjectName = "TrashUI";
    enum class State { Invisible = 0, Visible = 1 };

    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::FeedbackSequence> showFeedbacks;  // its position step slides `content`
    std::vector<engine::Ref<IdleStack>> stacksToTrash;
    State state = State::Invisible;

    // Out of view by the content's own width.
    void Start() override;
    void Show();
    void Hide();
    void TrashClick();
};

}  // namespace ZorvStudio::ArcadeIdleSystem
