/*
 * Records every requested link and, when the settings allow it, first passes it to a replaceable
 * launcher. The journal entry and the record are written after that attempt, so both carry its
 * outcome.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/EventJournal.h"

namespace engine {
namespace {

// Only the text is folded, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

UrlOpener::UrlOpener() {
    // The lambda captures this, so the opener must stay at its address while this launcher is in
    // use.
    _launcher = [this](const std::vector<std::string>& argv) { return _children.Spawn(argv).has_value(); };
}

bool UrlOpener::IsOpenable(std::string_view url) {
    for (char c : url) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fail the test
        // below without this cast.
        unsigned char b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7f) return false;
    }
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
    return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool UrlOpener::OpenURL(std::string_view url) {
    UrlRequest request{std::string(url), false};
    if (_settings.allowSystemOpen) request.handedToSystem = HandToSystem(request.url);
    if (_journal) {
        const bool mail = StartsWithNoCase(url, "mailto:");
        _journal->Append(
            "browser", "page opened",
            {{"url", mail ? std::string("mailto:") : request.url}, {"handedToSystem", request.handedToSystem}});
    }
    _requests.push_back(std::move(request));
    return _requests.back().handedToSystem;
}

bool UrlOpener::HandToSystem(const std::string& url) {
#ifdef __linux__
    // The link itself is not logged: a support mail carries device details.
    if (!IsOpenable(url)) {
        Log::Warning(
            "A link was not opened: only http, https and mailto links without spaces or control "
            "characters go to the system's opener. Escape the link first.");
        return false;
    }
    // The check above makes the link start with a scheme, so the program cannot take it for an
    // option starting with a dash. An empty launcher counts as a failed start.
    if (!_launcher || !_launcher({kProgram, url})) {
        Log::Warning("The system's link opener (xdg-open) could not be started.");
        return false;
    }
    return true;
#else
    (void)url;
    return false;
#endif
}

}  // namespace engine
