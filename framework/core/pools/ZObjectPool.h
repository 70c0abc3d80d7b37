#pragma once
// Pool keyed by template: hands out the oldest free copy of a registered template or makes one
// more, and takes copies back on a later frame (after an optional delay of scaled time), with their
// transform tweens stopped, under the pool, inactive, at scale 1. Every template asked of it must be
// listed in `initObjects` (with `time` 0 when no copies are wanted in advance).
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/core/events/Singleton.h"

namespace ZorvStudio {

class ZPooledObject;

struct InitObject {
    engine::Prefab gObject;
    int time = 0;  // copies made at creation
};

class ZObjectPool final : public Singleton<ZObjectPool> {
public:
    static constexpr std::string_view kObjectName = "ZObjectPool";

    explicit ZObjectPool(std::vector<InitObject> init = {}, engine::Prefab money = {})
        : initObjects(std::move(init)), moneyObject(std::move(money)) {}

    std::vector<InitObject> initObjects;
    engine::Prefab moneyObject;

    void RegisterInstance() override;

    // An active copy, or null with an error when the template is not registered. The parent is
    // not used; with worldPositionStays the copy moves to the top of the pool's hierarchy.
    engine::GameObject* CreateObject(const engine::Prefab& templ, engine::Transform* parent = nullptr,
                                     bool worldPositionStays = false);
    engine::GameObject* CreateObject(const engine::Prefab& templ, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, bool worldPositionStays = false);
    // A copy of `moneyObject` at the position.
    engine::GameObject* CreateObject(const engine::Vector3& position);

    // Takes the copy back on a later frame, after `duration` seconds of scaled time. Until then it
    // stays active where it is. A copy that is free or already returning is ignored with a warning.
    void DestroyObject(engine::GameObject* obj, float duration = 0.0f);

    // Free copies of a registered template; -1 when it is not registered.
    int freeCount(const engine::Prefab& templ) const;

private:
    engine::Routine DestroyObjectRoutine(engine::Ref<engine::GameObject> obj, float duration);
    void TakeBack(engine::GameObject& obj, ZPooledObject& marker);
    engine::GameObject* MakeCopy(const engine::Prefab& templ, std::vector<engine::Ref<engine::GameObject>>& freeList);
    std::vector<engine::Ref<engine::GameObject>>* FreeList(uint64_t templateId);

    std::vector<uint64_t> _initializedObjects;
    std::map<uint64_t, std::vector<engine::Ref<engine::GameObject>>> _pooledObjects;
};

}  // namespace ZorvStudio
