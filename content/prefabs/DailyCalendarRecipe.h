#pragma once
// The daily calendar's world entry: a calendar stand on a pad the chef steps on to open the
// calendar of "GameUI". It is a world entry, gone when remote configuration shows the calendar
// only in the interface.
#include "content/data/LevelLayout.h"

namespace engine {
class Transform;
}

namespace Game::Content::Prefabs {

void DailyCalendar(const Placement& p, engine::Transform* parent);

}  // namespace Game::Content::Prefabs
