/*
 * Turns a prefab's builder function into named copies in the running engine. The plain Instantiate
 * runs the builder inside a build batch, then names the root and puts it under the requested
 * parent. The placing overload wraps that call in a batch of its own. Failures are logged and give
 * null.
 */
#include "engine/core/Prefab.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextPrefabId{0};
}

Prefab::Prefab(std::string name, Builder builder)
    : _definition(
          std::make_shared<const Definition>(Definition{std::move(name), std::move(builder), ++g_nextPrefabId})) {}

const std::string& Prefab::name() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string kNone;
    return _definition ? _definition->name : kNone;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine || !prefab.IsValid()) {
        Log::Error(StrCat("Instantiate: prefab '", prefab.name(), "' has no builder or no engine runs."));
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        Engine::BuildBatch batch(*engine);
        root = prefab._definition->builder(parent);
        if (root) {
            root->SetName(prefab.name() + "(Clone)");
            // The builder receives the parent but may not have attached its root to it.
            if (root->transform()->parent() != parent) root->transform()->SetParent(parent, false);
        }
    }
    if (!root) Log::Error(StrCat("Instantiate: the builder of prefab '", prefab.name(), "' made no object."));
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    Engine* engine = Engine::Current();
    // A batch needs an engine, so leave the error and the null result to the plain overload.
    if (!engine) return Instantiate(prefab, parent);
    GameObject* root = nullptr;
    {
        // Place the copy before its behaviours wake, as they may read their position in Awake.
        Engine::BuildBatch batch(*engine);
        // The inner batch closes inside this call, but the outer one is still open while the
        // position is set.
        root = Instantiate(prefab, parent);
        if (root) root->transform()->SetPositionAndRotation(position, rotation);
    }
    return root;
}

}  // namespace engine
