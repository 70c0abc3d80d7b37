/*
 * Combined folds the listed flags into one mask, which the public methods add to the body's
 * constraints, put in their place or take out of them. Each makes a single SetConstraints call
 * with the finished mask.
 */
#pragma once
// Adds, sets or removes constraint flags of a body.
#include <initializer_list>

#include "engine/physics/Rigidbody.h"

namespace ZorvStudio {

class RigidbodyExtensions {
public:
    static void FreezeConstraints(engine::Rigidbody& body, std::initializer_list<engine::RigidbodyConstraints> flags) {
        body.SetConstraints(body.constraints() | Combined(flags));
    }
    static void FreezeConstraintsOnly(engine::Rigidbody& body,
                                      std::initializer_list<engine::RigidbodyConstraints> flags) {
        // Earlier constraints are not read, so any flag missing from the list is dropped.
        body.SetConstraints(Combined(flags));
    }
    static void UnfreezeConstraints(engine::Rigidbody& body,
                                    std::initializer_list<engine::RigidbodyConstraints> flags) {
        body.SetConstraints(body.constraints() & ~Combined(flags));
    }

private:
    static engine::RigidbodyConstraints Combined(std::initializer_list<engine::RigidbodyConstraints> flags) {
        // Starting from None means an empty list adds and removes nothing.
        auto all = engine::RigidbodyConstraints::None;
        for (auto f : flags) all |= f;
        return all;
    }
};

}  // namespace ZorvStudio
