#pragma once
// The platform's URL handler (the mobile engine's Application.OpenURL). Every request is recorded.
// On Linux a link is handed to `xdg-open` only when the settings allow it (off by default, so tests
// and CI open nothing), only for http, https and mailto links without spaces or control characters,
// and as one argv element of the program: never through a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ChildProcesses.h"

namespace engine {

class EventJournal;

struct UrlOpenerSettings {
    bool allowSystemOpen = false;
};

struct UrlRequest {
    std::string url;
    bool handedToSystem = false;
};

class UrlOpener {
public:
    static constexpr const char* kProgram = "xdg-open";
    // Starts a program from argv; true when it started. Tests replace it.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    UrlOpener();

    UrlOpenerSettings& settings() { return _settings; }
    void SetLauncher(Launcher launcher) { _launcher = std::move(launcher); }
    // Where each opened page is written down ("page opened"); a mail link only by its scheme,
    // since a support mail carries device details.
    void SetJournal(EventJournal* journal) { _journal = journal; }

    // True when the link went to the system's opener.
    bool OpenURL(std::string_view url);
    const std::vector<UrlRequest>& requests() const { return _requests; }

    // http://, https:// (with something after it) or mailto:, in any letter case, and no byte
    // that is a space or a control character.
    static bool IsOpenable(std::string_view url);

private:
    bool HandToSystem(const std::string& url);

    UrlOpenerSettings _settings;
    ChildProcesses _children;
    Launcher _launcher;
    std::vector<UrlRequest> _requests;
    EventJournal* _journal = nullptr;
};

}  // namespace engine
