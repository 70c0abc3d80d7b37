#pragma once
// The seats of one table that pay together: once every seat's customer has finished, the money
// is pooled on one seat and everyone stands up.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/characters/IChairGroup.h"
#include "game/characters/IPlate.h"

namespace Game::Scripts {

class Plate;

class ChairGroup : public engine::Behaviour, public IChairGroup {
public:
    std::vector<engine::Ref<Plate>> plates;
    bool useMoneyPerValue = false;
    int perValue = 2;
    int multiplier = 1;
    engine::Event<> onEveryoneFull;

    void CheckIsEveryoneFull() override;
    std::vector<IPlate*> Plates() const override;
};

}  // namespace Game::Scripts
