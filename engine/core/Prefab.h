#pragma once
// A template: a named builder that makes a fresh copy of a hierarchy. Pools key on the prefab.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    // Builds the copy's root under `parent` (may be null) and returns it.
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder);

    const std::string& name() const { return _name; }
    uint64_t id() const { return _id; }
    bool IsValid() const { return static_cast<bool>(_builder); }

private:
    friend GameObject* Instantiate(const Prefab&, Transform*);
    std::string _name;
    Builder _builder;
    uint64_t _id = 0;
};

// Builds a copy: every object exists before any Awake runs. Named after the prefab plus "(Clone)".
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
