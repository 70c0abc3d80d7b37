#pragma once
// A kind of collectible the runner level offers: its type, how it counts and its template.
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/storage/EnumNames.h"

namespace Game::Scripts::Runner {

struct CollectibleItem {
    enum class Type { None = 0, CollectibleType1 = 1 };
    enum class FactorType { None = 0, Positive = 1, Negative = 2 };
    static constexpr int kTypeCount = 2;

    Type type = Type::None;
    FactorType factorType = FactorType::None;
    std::shared_ptr<engine::Prefab> itemTemplate;
};

ZS_JSON_ENUM(CollectibleItem::Type, {CollectibleItem::Type::None, "None"},
             {CollectibleItem::Type::CollectibleType1, "CollectibleType1"})

}  // namespace Game::Scripts::Runner
