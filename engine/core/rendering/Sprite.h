#pragma once
// A picture by name: the window looks it up when it draws. An empty name is no sprite.
#include <string>
#include <utility>

namespace engine {

struct Sprite {
    std::string name;

    Sprite() = default;
    explicit Sprite(std::string spriteName) : name(std::move(spriteName)) {}
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
