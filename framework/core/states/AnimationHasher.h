#pragma once
// Animator parameter ids by enumeration name (the names of the enum's ZS_JSON_ENUM table), plus
// any extra keys given.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorHash.h"
#include "engine/core/Log.h"
#include "engine/storage/EnumNames.h"

namespace ZorvStudio {

template <typename TEnumType>
class AnimationHasher {
public:
    AnimationHasher() {
        for (const auto& entry : ZsEnumNames(TEnumType{}).entries()) Add(entry.name);
    }
    explicit AnimationHasher(const std::vector<std::string>& keys) : AnimationHasher() {
        for (const std::string& key : keys) Add(key);
    }

    // 0 with an error for a name that was never added.
    int GetAnimationId(TEnumType value) const { return GetAnimationId(NameOf(value)); }
    int GetAnimationId(std::string_view key) const {
        auto it = _ids.find(key);
        if (it != _ids.end()) return it->second;
        engine::Log::Error("AnimationHasher has no id for '" + std::string(key) + "'; add the key when building it.");
        return 0;
    }
    bool TryGetAnimationId(TEnumType value, int& id) const {
        auto it = _ids.find(NameOf(value));
        if (it == _ids.end()) return false;
        id = it->second;
        return true;
    }

private:
    void Add(const std::string& name) { _ids.emplace(name, engine::AnimatorHash(name)); }  // keeps the first
    static std::string NameOf(TEnumType value) {
        auto name = ZsEnumNames(TEnumType{}).Name(value);
        return name ? std::string(*name) : std::string();
    }

    std::map<std::string, int, std::less<>> _ids;
};

}  // namespace ZorvStudio
