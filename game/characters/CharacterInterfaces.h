#pragma once
// Every seam of this library, for code written before each had its own header: include the one
// you use instead. The game's own files no longer include this one.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/carrying/CarryingInterfaces.h"
#include "game/characters/ICafeCustomerManager.h"
#include "game/characters/ICafeReception.h"
#include "game/characters/ICafeSeats.h"
#include "game/characters/ICafeUnlockListener.h"
#include "game/characters/IChairGroup.h"
#include "game/characters/ICharacterUpgradeCanvas.h"
#include "game/characters/ICharacterUpgradeView.h"
#include "game/characters/IModelSelectController.h"
#include "game/characters/IOnboardingEvents.h"
#include "game/characters/IPartyController.h"
#include "game/characters/IPlate.h"
#include "game/characters/IPlayerEditorPanel.h"
#include "game/characters/IRoomCustomer.h"
#include "game/characters/ISleepSoundManager.h"
#include "game/characters/ISuperWorkerItem.h"
#include "game/characters/IVipQueueBrain.h"
#include "game/state/catalogue/GameAreaLevel.h"
