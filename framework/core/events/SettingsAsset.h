#pragma once
// Common base of the tuning assets that code reads by class through BaseSettings<T>::Current.

namespace ZorvStudio {

class SettingsAsset {
public:
    virtual ~SettingsAsset() = default;
};

}  // namespace ZorvStudio
