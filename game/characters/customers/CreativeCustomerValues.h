#pragma once
// The promotional-video mode's overrides of a road's customers.
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace Game::Scripts {

// Which kind of customer the recording set shows for these values.
enum class CreativeCustomerType { Person = 0, Stickman = 1, Motor = 2, Car = 3 };

struct CreativeCustomerValues {
    std::string id;
    CreativeCustomerType type = CreativeCustomerType::Person;
    float moveSpeed = 0.0f;
    float distance = 0.0f;
};

struct CreativeCustomerSettings {
    bool customCollect = false;
    engine::Prefab roadController;
    std::vector<CreativeCustomerValues> customerValues;
};

}  // namespace Game::Scripts
