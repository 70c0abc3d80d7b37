#pragma once
// Something that saves and loads its own state under a key of its own.
#include <string>

namespace ZorvStudio {

class ISaveData {
public:
    virtual ~ISaveData() = default;
    virtual std::string DataKey() const = 0;
    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
};

}  // namespace ZorvStudio
