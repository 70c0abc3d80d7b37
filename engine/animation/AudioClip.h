#pragma once
// A sound as the stand-in audio needs it: a name and a length. Shared asset.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // A negative or non-finite length is logged and taken as 0.
    AudioClip(std::string name, float length);
    static std::shared_ptr<AudioClip> Create(std::string name, float length) {
        return std::make_shared<AudioClip>(std::move(name), length);
    }

    const std::string& name() const { return _name; }
    float length() const { return _length; }

private:
    std::string _name;
    float _length;
};

}  // namespace engine
