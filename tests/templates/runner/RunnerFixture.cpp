/*
 * Builds a fresh tagged object with a box collider per call, so two calls give separate contacts.
 */
#include "tests/templates/runner/RunnerFixture.h"

#include "engine/physics/BoxCollider.h"

namespace runner_testing {

engine::Collider& RunnerTest::Tagged(const std::string& tag) {
    engine::GameObject* go = engine::GameObject::Create(tag + "Contact");
    go->SetTag(tag);
    return *go->AddComponent<engine::BoxCollider>();
}

}  // namespace runner_testing
