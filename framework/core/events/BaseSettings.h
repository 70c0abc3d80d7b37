#pragma once
// Base of tuning assets read by class, without a scene reference:
//   class GameSettings : public BaseSettings<GameSettings> {
//   public:
//       static constexpr std::string_view kAssetName = "GameSettings";
//       float zoneWaitTime = 1.0f;
//   };
//   float wait = GameSettings::Current().zoneWaitTime;
// Every read returns the same object, so a value written at run time is seen by later readers.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/core/events/SettingsAsset.h"
#include "framework/core/events/SettingsRegistry.h"

namespace ZorvStudio {

template <typename T>
class BaseSettings : public SettingsAsset {
public:
    // The asset registered under T's name. When none ships, logs once and registers one with
    // default values in its place, so readers never get none.
    static T& Current() {
        SettingsRegistry* registry = SettingsRegistry::Current();
        if (!registry) throw std::logic_error("BaseSettings::Current needs a running engine");
        const std::string name(T::kAssetName);
        if (auto found = std::dynamic_pointer_cast<T>(registry->Find(name))) return *found;
        if (registry->MarkMissing(name)) {
            engine::Log::Error(engine::StrCat("Settings asset ", name,
                                              " is missing; register it under that name in content/. Using defaults."));
        }
        auto fallback = std::make_shared<T>();
        registry->Register(name, fallback);
        return *fallback;
    }
};

}  // namespace ZorvStudio
