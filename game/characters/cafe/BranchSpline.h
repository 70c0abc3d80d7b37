#pragma once
// One queue branch of the café: a side path that leaves the main path at one of its control
// points and ends at a waiting seat.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/splines/Spline.h"

namespace Game::Scripts {

class BranchSpline : public engine::Behaviour {
public:
    int index = 0;  // designer bookkeeping only
    engine::Ref<engine::Spline> pathSpline;
    // The main path's control point where customers turn onto this branch.
    int segment = 0;
    // The waiting seat at the branch's end.
    engine::Ref<engine::Transform> look;
};

}  // namespace Game::Scripts
