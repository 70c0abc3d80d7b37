#include "content/models/WalkBob.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/rendering/Renderer.h"

namespace Game::Content::Models {

void WalkBob::Start() { FindBodies(); }

void WalkBob::FindBodies() {
    _bodies.clear();
    engine::Transform* own = transform();
    // Compared in place, not built per child: a walker starts whenever a customer comes.
    const std::string ownName = gameObject()->name();
    const auto isLook = [&ownName](std::string_view name) {
        return name.size() == ownName.size() + 4 && name.starts_with(ownName) && name.ends_with("Look");
    };
    // The chef's costumes hang under one wardrobe; everyone else wears its looks directly.
    for (int i = 0; i < own->childCount(); ++i) {
        engine::Transform* child = own->GetChild(i);
        const std::string name = child->gameObject()->name();
        if (name != "Costumes" && !isLook(name)) continue;
        // A see-through look is the shadow, which stays on the ground.
        if (auto* look = child->gameObject()->GetComponent<engine::MeshRenderer>(); look && look->color.a < 1.0f)
            continue;
        _bodies.push_back({child, child->localPosition(), child->localRotation()});
    }
    _animator = GetComponentInParent<engine::Animator>();
}

float WalkBob::Speed01() {
    if (engine::Animator* animator = _animator.Get()) return std::clamp(animator->GetFloat("Velocity"), 0.0f, 1.0f);
    // No animator: the object's own speed over the last frame.
    const engine::Vector3 now = transform()->position();
    const float dt = engine::Time::deltaTime();
    float speed = 0.0f;
    if (_hasLast && dt > 0.0f) {
        engine::Vector3 moved = now - _last;
        moved.y = 0.0f;
        speed = moved.magnitude() / dt;
    }
    _last = now;
    _hasLast = true;
    return std::clamp(speed / kFullSpeed, 0.0f, 1.0f);
}

void WalkBob::LateUpdate() {
    const float speed = Speed01();
    // Ease in and out of the stride rather than snapping.
    _amount += (speed - _amount) * std::min(1.0f, engine::Time::deltaTime() * 10.0f);
    if (speed == 0.0f && _amount < 0.01f) _amount = 0.0f;  // settles exactly at rest
    _phase = _amount > 0.0f
                 ? _phase + engine::Time::deltaTime() * kFullSpeed * _amount * kStepsPerMetre * engine::Mathf::PI
                 : 0.0f;
    const float lift = kBobHeight * _amount * std::fabs(std::sin(_phase));
    const engine::Quaternion lean = engine::Quaternion::Euler(kLean * _amount, 0.0f, 0.0f);
    const engine::Vector3 pivot(0.0f, feetY, 0.0f);
    for (Body& body : _bodies) {
        engine::Transform* t = body.transform.Get();
        if (!t) continue;
        t->SetLocalPosition(pivot + lean * (body.position - pivot) + engine::Vector3(0.0f, lift, 0.0f));
        t->SetLocalRotation(lean * body.rotation);
    }
}

}  // namespace Game::Content::Models
