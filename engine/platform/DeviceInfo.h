#pragma once
// The device's facts (the mobile engine's SystemInfo model, unique id and OS text, and its Screen
// size and dpi, and the display's own size). Values come from the settings file's "device"
// section; the default screen and display are a 1080 x 1920 portrait phone. An empty OS text reads
// the running system's name.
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

private:
    DeviceSettings _settings;
};

}  // namespace engine
