#include "framework/core/extensions/TransformExtensions.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ZorvStudio {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void TransformExtensions::LookAt(Transform& self, const GameObject& target) { self.LookAt(*target.transform()); }

Quaternion TransformExtensions::GetLookAtRotation(const Transform& self, Vector3 target) {
    return Quaternion::LookRotation(target - self.position());
}
Quaternion TransformExtensions::GetLookAtRotation(const Transform& self, const Transform& target) {
    return GetLookAtRotation(self, target.position());
}
Quaternion TransformExtensions::GetLookAtRotation(const Transform& self, const GameObject& target) {
    return GetLookAtRotation(self, target.transform()->position());
}

Quaternion TransformExtensions::GetLookAwayFromRotation(const Transform& self, Vector3 target) {
    return Quaternion::LookRotation(self.position() - target);
}
Quaternion TransformExtensions::GetLookAwayFromRotation(const Transform& self, const Transform& target) {
    return GetLookAwayFromRotation(self, target.position());
}
Quaternion TransformExtensions::GetLookAwayFromRotation(const Transform& self, const GameObject& target) {
    return GetLookAwayFromRotation(self, target.transform()->position());
}

void TransformExtensions::LookAwayFrom(Transform& self, Vector3 target) {
    self.SetRotation(GetLookAwayFromRotation(self, target));
}
void TransformExtensions::LookAwayFrom(Transform& self, const Transform& target) {
    LookAwayFrom(self, target.position());
}
void TransformExtensions::LookAwayFrom(Transform& self, const GameObject& target) {
    LookAwayFrom(self, target.transform()->position());
}

Transform* TransformExtensions::FindDeepComponentInChildren(Transform& aParent, std::string_view aName) {
    std::deque<Transform*> queue{&aParent};
    while (!queue.empty()) {
        Transform* current = queue.front();
        queue.pop_front();
        if (current->gameObject()->name() == aName) return current;
        for (Transform* child : current->children()) queue.push_back(child);
    }
    return nullptr;
}

std::vector<Transform*> TransformExtensions::FindDeepComponentsInChildren(Transform& parent,
                                                                          std::string_view childName) {
    std::vector<Transform*> matches;
    for (Transform* child : GetChildren(parent))
        if (Transform* match = FindDeepComponentInChildren(*child, childName)) matches.push_back(match);
    return matches;
}

std::vector<Transform*> TransformExtensions::GetChildren(const Transform& parent) { return parent.children(); }

}  // namespace ZorvStudio
