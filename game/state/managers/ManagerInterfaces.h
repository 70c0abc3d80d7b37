#pragma once
// Every seam of this library, for code written before each had its own header: include the one
// you use instead. The game's own files no longer include this one.
#include <string>

#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"
#include "game/state/catalogue/GameAreaLevel.h"
#include "game/state/catalogue/RoomType.h"
#include "game/state/managers/AreaLevelRecord.h"
#include "game/state/managers/IAdsManager.h"
#include "game/state/managers/IAnalyticsManager.h"
#include "game/state/managers/IJoystickHand.h"
#include "game/state/managers/IMenuManager.h"
#include "game/state/managers/IPlayerRefs.h"
#include "game/state/managers/IRewardManager.h"
#include "game/state/managers/ISceneLoader.h"
