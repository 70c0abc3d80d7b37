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
    float moveSpeed = 0.0f;
    float distance = 0.0f;
    CreativeCustomerType type = CreativeCustomerType::Person;  // last, so existing brace lists still read
};

struct CreativeCustomerSettings {
    bool customCollect = false;
    engine::Prefab roadController;
    std::vector<CreativeCustomerValues> customerValues;
};

}  // namespace Game::Scripts
