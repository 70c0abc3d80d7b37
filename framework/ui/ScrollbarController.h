#pragma once
// Hides the vertical scrollbar of the view named "ScrollArea" while nothing can scroll.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace ZorvStudio {

class ScrollbarController : public engine::Behaviour {
public:
    static constexpr const char* kScrollAreaName = "ScrollArea";

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ScrollRect> _scrollRect;
};

}  // namespace ZorvStudio
