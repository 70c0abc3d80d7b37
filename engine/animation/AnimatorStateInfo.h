#pragma once
// What an animator reports about the state a layer plays.
// normalizedTime counts whole plays: 2.5 is half way through the third loop; it also passes 1
// on a clip that does not loop. length is the state's length in seconds at speed 1.
#include <string_view>

#include "engine/animation/AnimatorHash.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    // The short name ("Idle") or the full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const {
        int hash = AnimatorHash(name);
        return hash == shortNameHash || hash == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorHash(tag) == tagHash; }
};

}  // namespace engine
