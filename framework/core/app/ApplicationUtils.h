#pragma once
// The application's facts for the settings panel and the support mail.
#include <string>

namespace ZorvStudio {

class ApplicationUtils {
public:
    // Once per engine, after the first scene has loaded: makes the native utility object and lets
    // it go when the application quits.
    static void RunOnStart();
    // "1.4.2(57)"; "1.4.2()" without the native utility.
    static std::string GetAppBundledVersion();
    // The device block that ends every support mail.
    static std::string GetAppBulkInfo();
    static void QuitApplication();
};

}  // namespace ZorvStudio
