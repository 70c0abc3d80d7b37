#pragma once
// The device's facts (the mobile engine's SystemInfo model, unique id and OS text, and its Screen
// size and dpi, and the display's own size, processor, memory and language). Values come from the
// settings file's "device" section; the default screen and display are a 1080 x 1920 portrait
// phone. An empty OS or processor text, or a memory size of 0, reads the running machine's.
#include <string>

namespace engine {

struct DeviceSettings {
    std::string deviceModel = "PC";
    std::string deviceUniqueIdentifier = "n/a";  // what the engine reports when a platform has none
    std::string operatingSystem;                 // empty: this system's name and release
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420.0f;
    int displayWidth = 1080;
    int displayHeight = 1920;
    std::string processorType;  // empty: this machine's processor name
    int systemMemorySize = 0;   // MB; 0: this machine's memory
    int systemLanguage = 10;    // the engine's language number (10 English)
};

class DeviceInfo {
public:
    DeviceSettings& settings() { return _settings; }

    const std::string& deviceModel() const { return _settings.deviceModel; }
    const std::string& deviceUniqueIdentifier() const { return _settings.deviceUniqueIdentifier; }
    std::string operatingSystem() const;
    int screenWidth() const { return _settings.screenWidth; }
    int screenHeight() const { return _settings.screenHeight; }
    float dpi() const { return _settings.dpi; }
    int displayWidth() const { return _settings.displayWidth; }
    int displayHeight() const { return _settings.displayHeight; }
    std::string processorType() const;
    int systemMemorySize() const;
    int systemLanguage() const { return _settings.systemLanguage; }

private:
    DeviceSettings _settings;
    // The machine's own facts, read once.
    mutable std::string _machineOs;
    mutable std::string _machineProcessor;
    mutable int _machineMemory = 0;
};

}  // namespace engine
