#pragma once
// What an event asset calls when it is raised.

namespace ZorvStudio {

template <typename T>
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised(const T& item) = 0;
};

}  // namespace ZorvStudio
