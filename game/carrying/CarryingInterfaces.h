#pragma once
// Every seam of this library, for code written before each had its own header: include the one
// you use instead. The game's own files no longer include this one.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "game/carrying/CharacterType.h"
#include "game/carrying/IAnimatedMesh.h"
#include "game/carrying/IAreaLevelGetter.h"
#include "game/carrying/ICarryAnimator.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/carrying/ICurrencyMenu.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/IMachine.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/carrying/IOnboardingSteps.h"
#include "game/carrying/IPlayerHub.h"
#include "game/carrying/IProducer.h"
#include "game/carrying/ISuperWorkerBrain.h"
#include "game/carrying/IVipOrderListener.h"
#include "game/carrying/MoneyCollectType.h"
