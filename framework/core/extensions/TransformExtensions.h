#pragma once
// Transform helpers: facing, deep search by name, children.
#include <string_view>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZorvStudio {

class TransformExtensions {
public:
    static void LookAt(engine::Transform& self, const engine::GameObject& target);
    static engine::Quaternion GetLookAtRotation(const engine::Transform& self, engine::Vector3 target);
    static engine::Quaternion GetLookAtRotation(const engine::Transform& self, const engine::Transform& target);
    static engine::Quaternion GetLookAtRotation(const engine::Transform& self, const engine::GameObject& target);
    static engine::Quaternion GetLookAwayFromRotation(const engine::Transform& self, engine::Vector3 target);
    static engine::Quaternion GetLookAwayFromRotation(const engine::Transform& self, const engine::Transform& target);
    static engine::Quaternion GetLookAwayFromRotation(const engine::Transform& self, const engine::GameObject& target);
    static void LookAwayFrom(engine::Transform& self, engine::Vector3 target);
    static void LookAwayFrom(engine::Transform& self, const engine::Transform& target);
    static void LookAwayFrom(engine::Transform& self, const engine::GameObject& target);

    // Breadth first: the parent itself, then its children, then grandchildren.
    static engine::Transform* FindDeepComponentInChildren(engine::Transform& aParent, std::string_view aName);
    // At most one match below each direct child, in sibling order.
    static std::vector<engine::Transform*> FindDeepComponentsInChildren(engine::Transform& parent,
                                                                        std::string_view childName);
    static std::vector<engine::Transform*> GetChildren(const engine::Transform& parent);
};

}  // namespace ZorvStudio
