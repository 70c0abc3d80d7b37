#pragma once
// A texture by name: the window looks it up when it draws. An empty name is no texture.
#include <string>
#include <utility>

namespace engine {

struct Texture {
    std::string name;

    Texture() = default;
    explicit Texture(std::string textureName) : name(std::move(textureName)) {}
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Texture&, const Texture&) = default;
};

}  // namespace engine
