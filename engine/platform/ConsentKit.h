#pragma once
// Stand-in for the consent-dialog kit: whether GDPR applies, whether one of its dialogs is
// visible, the stored consent state per key, opening a link, a terms-of-service dialog (terms and
// privacy links, a close callback) and a consent dialog built from toggle sections and privacy
// links that a routine can await. Nothing is drawn.
//
// A shown dialog closes by itself `closeDelayFrames` frames later (the player's answer), unless
// the script turns `autoClose` off; then Close() answers. A toggle ends on the scripted value for
// its key ("toggles": {"AdsPersonalization": false}), else on its initial value, and is stored
// under its key (in the save file "ConsentKit", so the answer outlives the run). Shown and closed
// dialogs, and opened links, go into the device journal. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/CallRecord.h"

namespace engine {

class EventJournal;
class MainThreadDispatcher;
class UrlOpener;

enum class ConsentState { NotAsked = 0, No = 1, Yes = 2 };

struct ConsentToggle {
    std::string key;
    std::string title;
    std::string text;
    bool initialValue = true;
};

struct ConsentDialog {
    std::vector<ConsentToggle> toggles;
    std::vector<std::string> privacyPolicies;

    ConsentDialog& AddToggle(ConsentToggle toggle) {
        toggles.push_back(std::move(toggle));
        return *this;
    }
    ConsentDialog& AddPrivacyPolicy(std::string url) {
        privacyPolicies.push_back(std::move(url));
        return *this;
    }
};

// A shown dialog; a routine waits with WaitUntil([&] { return shown->isClosed; }).
struct ShownConsentDialog {
    bool isClosed = false;
};

struct ConsentKitSettings {
    bool gdprApplies = true;
    bool autoClose = true;
    int closeDelayFrames = 1;
    std::map<std::string, bool> toggles;  // the player's final answer per key
};

class ConsentKit {
public:
    static constexpr const char* kStoreFile = "ConsentKit";

    ConsentKit(MainThreadDispatcher& dispatcher, UrlOpener& urlOpener, EventJournal& journal);
    ~ConsentKit();

    ConsentKitSettings& settings() { return _settings; }
    const CallRecord& calls() const { return _calls; }

    bool IsGdprApplicable() const { return _settings.gdprApplies; }
    bool IsDialogVisible() const { return _visible != Visible::None; }
    ConsentState GetConsentState(const std::string& key) const;
    void OpenUrl(const std::string& url);

    void ShowTermsOfServiceDialog(const std::string& termsUrl, const std::string& privacyUrl,
                                  std::function<void()> onClosed);
    std::shared_ptr<ShownConsentDialog> ShowConsentDialog(const ConsentDialog& dialog);
    // Closes the visible dialog as the player would (the scripted answers apply). False when none.
    bool Close();

private:
    enum class Visible { None, Terms, Consent };
    void Finish(uint64_t dialog);

    MainThreadDispatcher& _dispatcher;
    UrlOpener& _urlOpener;
    EventJournal& _journal;
    ConsentKitSettings _settings;
    CallRecord _calls;
    Visible _visible = Visible::None;
    uint64_t _dialogId = 0;
    std::function<void()> _onTermsClosed;
    ConsentDialog _consent;
    std::shared_ptr<ShownConsentDialog> _shown;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
