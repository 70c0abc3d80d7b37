#pragma once
// Base of the decorative conveyor's parts: they read the set's settings.
#include <memory>

#include "engine/routines/MonoBehaviour.h"
#include "tools/promo/CreativeSettings.h"

namespace Game::Scripts {

class CreativeObject : public engine::MonoBehaviour {
public:
    std::shared_ptr<CreativeSettings> creativeItem;
};

}  // namespace Game::Scripts
