#pragma once
// Marks a copy made by ZObjectPool: the template it came from and where it is in its round trip.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace ZorvStudio {

class ZPooledObject final : public engine::Component {
public:
    explicit ZPooledObject(engine::Prefab source) : templatePrefab(std::move(source)) {}

    engine::Prefab templatePrefab;
    bool isFree = false;       // in its template's free list
    bool isReturning = false;  // a return is pending
};

}  // namespace ZorvStudio
