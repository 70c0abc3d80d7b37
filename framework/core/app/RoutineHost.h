#pragma once
// The singleton that delayed actions run on. It never survives a scene load: pending actions go
// with the scene it lives in.
#include <string_view>

#include "framework/core/events/Singleton.h"

namespace ZorvStudio {

class RoutineHost final : public Singleton<RoutineHost> {
public:
    static constexpr std::string_view kObjectName = "RoutineHost";

    void RegisterInstance() override;
    engine::Coroutine StartRoutines(engine::Routine routine);
    void OnDestroy() override;
};

}  // namespace ZorvStudio
