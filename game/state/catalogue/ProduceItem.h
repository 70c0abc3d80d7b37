#pragma once
// What a building makes. Resources are the carried items' templates (their type lives with the
// carrying code).
#include "engine/core/Prefab.h"

namespace ZorvStudio::ArcadeIdleSystem {

struct ProduceItem {
    engine::Prefab yieldResource;
    int amount = 1;
};

struct CraftItem : ProduceItem {
    engine::Prefab resource;
};

struct Ingredient {
    engine::Prefab resource;
    int amount = 1;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
