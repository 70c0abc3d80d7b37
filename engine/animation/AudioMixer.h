#pragma once
// A mixer asset reduced to what scripts touch: float parameters exposed by name.
// SetFloat, GetFloat and ClearFloat return false for a name that is not exposed (logged once per
// name); ClearFloat puts a parameter back to its exposed value.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class AudioMixer {
public:
    explicit AudioMixer(std::string name);
    static std::shared_ptr<AudioMixer> Create(std::string name) {
        return std::make_shared<AudioMixer>(std::move(name));
    }

    const std::string& name() const { return _name; }

    // False, with a log line, for a name already exposed or a non-finite value.
    bool ExposeParameter(std::string name, float value);
    // A non-finite value is refused (false, logged).
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);

private:
    struct Parameter {
        std::string name;
        float exposedValue;
        float value;
    };
    Parameter* Find(std::string_view name, const char* call) const;

    std::string _name;
    std::vector<Parameter> _parameters;
    mutable std::unordered_set<std::string> _warned;
};

}  // namespace engine
