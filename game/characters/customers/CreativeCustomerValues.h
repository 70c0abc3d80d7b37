#pragma once
// The promotional-video mode's overrides of a road's customers.
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace Game::Scripts {

struct CreativeCustomerValues {
    std::string id;
    float moveSpeed = 0.0f;
    float distance = 0.0f;
};

struct CreativeCustomerSettings {
    bool customCollect = false;
    engine::Prefab roadController;
    std::vector<CreativeCustomerValues> customerValues;
};

}  // namespace Game::Scripts
