/*
 * Plays the consent dialogs without drawing them. Showing one sets _visible, writes to the journal
 * and, with autoClose on, queues a close on the dispatcher. Close then applies the answers,
 * whether it was queued or called directly. One dialog is visible at a time, and _dialogId ties a
 * queued close to the dialog it was meant for.
 */
#include "engine/platform/ConsentKit.h"

#include "engine/platform/EventJournal.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/SaveSystem.h"

namespace engine {
namespace {
constexpr const char* kService = "consent";
}

ConsentKit::ConsentKit(MainThreadDispatcher& dispatcher, UrlOpener& urlOpener, EventJournal& journal)
    : _dispatcher(dispatcher), _urlOpener(urlOpener), _journal(journal) {}

// Lets a queued close see that the kit is gone and leave it alone.
ConsentKit::~ConsentKit() { *_alive = false; }

ConsentState ConsentKit::GetConsentState(const std::string& key) const {
    SaveStore& store = SaveSystem::Store();
    // A stored false and a missing key would both load as false, so existence is checked first to
    // tell No from NotAsked.
    if (!store.KeyExists(key, kStoreFile)) return ConsentState::NotAsked;
    return store.Load<bool>(key, kStoreFile, false) ? ConsentState::Yes : ConsentState::No;
}

void ConsentKit::OpenUrl(const std::string& url) {
    _calls.Add("OpenUrl", {{"url", url}});
    _urlOpener.OpenURL(url);
}

void ConsentKit::ShowTermsOfServiceDialog(const std::string& termsUrl, const std::string& privacyUrl,
                                          std::function<void()> onClosed) {
    _calls.Add("ShowTermsOfServiceDialog", {{"terms", termsUrl}, {"privacy", privacyUrl}});
    if (IsDialogVisible()) return;
    _visible = Visible::Terms;
    _onTermsClosed = std::move(onClosed);
    _journal.Append(kService, "dialog shown",
                    {{"dialog", "TermsOfService"}, {"texts", Json::array()}, {"links", {termsUrl, privacyUrl}}});
    Finish(++_dialogId);
}

std::shared_ptr<ShownConsentDialog> ConsentKit::ShowConsentDialog(const ConsentDialog& dialog) {
    Json texts = Json::array();
    for (const auto& t : dialog.toggles)
        texts.push_back({{"key", t.key}, {"title", t.title}, {"text", t.text}, {"initialValue", t.initialValue}});
    _calls.Add("ShowConsentDialog", {{"toggles", texts}, {"links", dialog.privacyPolicies}});
    auto shown = std::make_shared<ShownConsentDialog>();
    // The handle comes back already closed, so a routine waiting on it carries on at once instead
    // of waiting for a dialog that was not shown.
    if (IsDialogVisible()) {
        shown->isClosed = true;  // the kit shows one dialog at a time
        return shown;
    }
    _visible = Visible::Consent;
    _consent = dialog;
    _shown = shown;
    _journal.Append(kService, "dialog shown",
                    {{"dialog", "Consent"}, {"texts", texts}, {"links", dialog.privacyPolicies}});
    Finish(++_dialogId);
    return shown;
}

// The id guards against a late close. If dialog 1 is closed by hand, the id becomes 2 and the next
// dialog gets 3, so the close queued for 1 matches nothing and leaves the new dialog open.
void ConsentKit::Finish(uint64_t dialog) {
    if (!_settings.autoClose) return;
    std::weak_ptr<bool> alive = _alive;
    _dispatcher.EnqueueAfterFrames(_settings.closeDelayFrames, [this, alive, dialog] {
        if (auto a = alive.lock(); a && *a && dialog == _dialogId) Close();
    });
}

bool ConsentKit::Close() {
    const Visible was = _visible;
    if (was == Visible::None) return false;
    // Cleared before the callback below runs, so the callback may show another dialog.
    _visible = Visible::None;
    ++_dialogId;
    _calls.Add("Close");
    if (was == Visible::Terms) {
        _journal.Append(kService, "dialog closed", {{"dialog", "TermsOfService"}, {"answer", Json::object()}});
        // Moved into a local first, so a terms dialog opened inside the callback can store its own
        // without replacing the one that is running.
        if (auto closed = std::move(_onTermsClosed)) closed();
        return true;
    }
    Json answer = Json::object();
    for (const auto& t : _consent.toggles) {
        auto scripted = _settings.toggles.find(t.key);
        // The script wins over the initial value: a toggle starting at true with false scripted
        // for its key is stored as false.
        const bool value = scripted == _settings.toggles.end() ? t.initialValue : scripted->second;
        SaveSystem::Store().Save(t.key, value, kStoreFile);
        answer[t.key] = value;
    }
    _journal.Append(kService, "dialog closed", {{"dialog", "Consent"}, {"answer", answer}});
    // Set after the answers are saved, so a routine that wakes on it finds them in the store.
    if (_shown) _shown->isClosed = true;
    _shown.reset();
    return true;
}

}  // namespace engine
