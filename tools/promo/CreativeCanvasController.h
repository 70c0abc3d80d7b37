#pragma once
// The recording set's own interface: the row of fake upgrade buttons and the money counters.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/state/managers/CreativeUISettings.h"
#include "tools/promo/MoneyUIGroup.h"

namespace Game::Scripts {

class CreativeManager;
class CreativeButton;

class CreativeCanvasController : public engine::Behaviour {
public:
    engine::Ref<engine::HorizontalLayoutGroup> layout;
    std::vector<engine::Ref<CreativeButton>> buttons;
    std::vector<engine::Ref<MoneyUIGroup>> moneyGroups;
    std::vector<engine::Ref<engine::Transform>> customOffsetTransforms;

    // Takes in the scene's money groups it lacks and starts each button with its data, in order.
    void Init(CreativeManager* manager);
    // The chosen money group (UI `moneyUI`), with only its folder shown; null when out of range.
    MoneyUIGroup* GetTransform();
    void OnValueChanged(const Managers::CreativeUISettings& settings);

private:
    std::map<Managers::CreativeButtonType, engine::Ref<CreativeButton>> _buttonDic;
    engine::Ref<CreativeManager> _manager;
};

}  // namespace Game::Scripts
