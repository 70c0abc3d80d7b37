#pragma once
// A staff row bought with a reward rather than a level; the receptionist's row derives from it.
#include "game/shell/staff/CharacterUpgradeView.h"

namespace Game::Scripts {

class RewardBuyView : public CharacterUpgradeView {};

}  // namespace Game::Scripts
