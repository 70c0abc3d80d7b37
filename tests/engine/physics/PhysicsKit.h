/*
 * Builds small physics scenes and turns the contact hooks they fire into lines of text that tests
 * can compare. A test places objects, adds colliders and bodies, and attaches logs that all write
 * into the fixture's one journal. Step then advances a frame and hands back that frame's lines,
 * while Run advances several and throws theirs away.
 */
#pragma once
// Scene builders and a behaviour that journals every contact hook it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

using Journal = std::vector<std::string>;

// Writes "label.Hook(other object's name)".
class ContactLog : public engine::Behaviour {
public:
    // The journal is borrowed, so it must outlive this component.
    ContactLog(Journal* journal, std::string label) : _journal(journal), _label(std::move(label)) {}
    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("CollisionEnter", *c.collider());
        // Tested before the push below; afterwards the list is no longer empty and the first
        // contact would not be kept.
        if (collisions.empty()) firstCollision = c;
        collisions.push_back(c);
    }
    void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", *c.collider()); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", *c.collider()); }

    engine::Collision firstCollision;
    std::vector<engine::Collision> collisions;

private:
    void Note(const char* hook, engine::Collider& other) {
        // The name is that of the object holding the collider, not of its body's object: a child
        // "feet" under "mover" is written as "zone.TriggerEnter(feet)".
        _journal->push_back(_label + "." + hook + "(" + other.gameObject()->name() + ")");
    }
    Journal* _journal;
    std::string _label;
};

inline engine::GameObject* Place(const std::string& name, engine::Vector3 position,
                                 engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // A world position, set once the parent is in place, so a child lands at these coordinates
    // wherever its parent is.
    go->transform()->SetPosition(position);
    return go;
}

inline engine::BoxCollider* AddBox(engine::GameObject* go, engine::Vector3 size, bool trigger = false) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    // Full edge lengths: a size of 2 reaches 1 to each side of the centre.
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

inline engine::SphereCollider* AddSphere(engine::GameObject* go, float radius, bool trigger = false) {
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
    return sphere;
}

inline engine::Rigidbody* AddBody(engine::GameObject* go, bool kinematic, bool gravity = true) {
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(gravity);
    return body;
}

// A fresh engine per test; the journal outlives it (shutdown may still call hooks).
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one fixed step per frame

    ContactLog* Log(engine::GameObject* go, const std::string& label) {
        return go->AddComponent<ContactLog>(&journal, label);
    }
    // One frame; returns what the contact logs wrote during it.
    Journal Step() {
        // Cleared first, so lines written between frames do not show up in this frame's result.
        journal.clear();
        engine.Step(kStep);
        // A copy, which later steps leave alone.
        return journal;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
        journal.clear();
    }

    // Members are destroyed in reverse order, so this must stay declared before the engine for the
    // logs' pointers to hold during shutdown.
    Journal journal;
    engine::Engine engine;
};

}  // namespace physicstest
