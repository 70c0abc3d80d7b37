#pragma once
// A template: a named builder that makes a fresh copy of a hierarchy. Pools key on the prefab.
#include <cstdint>
#include <functional>
#include <memory>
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

    const std::string& name() const;
    uint64_t id() const { return _definition ? _definition->id : 0; }
    bool IsValid() const { return _definition && _definition->builder; }

private:
    friend GameObject* Instantiate(const Prefab&, Transform*);
    // Copies share one definition, so handing a prefab around (a pool marks every copy it makes
    // with its template) copies no name or builder.
    struct Definition {
        std::string name;
        Builder builder;
        uint64_t id = 0;
    };
    std::shared_ptr<const Definition> _definition;
};

// Builds a copy: every object exists before any Awake runs. Named after the prefab plus "(Clone)".
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
