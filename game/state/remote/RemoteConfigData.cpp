/*
 * Keeps the current settings record and rebuilds it from fetched values. Initialize stores its
 * inputs, hands the tester list to the panel and calls Apply, which fills a fresh record, adds the
 * level tables, swaps it in and only then tells the wallet. ReadAgainForTester repeats Apply on
 * the stored inputs once the device is known as a tester that excludes remote values. The static
 * methods share the engine's one instance, reached through Current.
 */
#include "game/state/remote/RemoteConfigData.h"

#include <map>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/JsonConvert.h"
#include "game/state/WalletCalls.h"
#include "game/state/remote/BuildingConfigParser.h"
#include "game/state/remote/CharacterConfigParser.h"
#include "game/state/remote/RemoteConfigSeams.h"

namespace ZorvStudio::RemoteConfigs {

namespace {

RemoteConfigData& Current() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) throw std::logic_error("RemoteConfigData needs a running engine");
    return engine->GetSubsystem<RemoteConfigData>();
}

// Values as the fetch hands them over: text, the defaults file's other values as compact JSON.
engine::Json AsTexts(const engine::Json& values) {
    engine::Json texts = engine::Json::object();
    // Anything but an object gives an empty one, so Apply then leaves the keyed fields at their
    // defaults.
    if (!values.is_object()) return texts;
    // Text is copied as it is, since dump would add quotes; the number 150 becomes "150".
    for (auto it = values.begin(); it != values.end(); ++it)
        texts[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return texts;
}

engine::Json AsJson(const RemoteValues& values) {
    engine::Json texts = engine::Json::object();
    for (const auto& [key, value] : values) texts[key] = value;
    return texts;
}

}  // namespace

RemoteConfig& RemoteConfigData::Configs() { return Current()._configs; }

void RemoteConfigData::SetConfigs(RemoteConfig configs) {
    RemoteConfigData& data = Current();
    // A new record starts as not ready, so the flag is carried over before the swap.
    configs.isReady = data._configs.isReady;
    data._configs = std::move(configs);
}

bool RemoteConfigData::isReady() { return Current()._configs.isReady; }

// Does not raise ReadyEvent; that is a separate step.
void RemoteConfigData::SetReady() { Current()._configs.isReady = true; }

void RemoteConfigData::SetContactUsMailDefault(std::string mail) {
    RemoteConfigData& data = Current();
    // Only an address still equal to the old default is replaced, so a different one set by remote
    // values stays. The comparison must run before the default changes.
    if (data._configs.contactUsMail == data._contactUsMailDefault) data._configs.contactUsMail = mail;
    data._contactUsMailDefault = std::move(mail);
}

const NotificationMessage& RemoteConfigData::defaultNotificationMessage() {
    static const NotificationMessage message("We miss you!", "Come and stack pizza 🤑🤑🤑");
    return message;
}

engine::Event<>& RemoteConfigData::ReadyEvent() { return Current()._ready; }

RemoteConfig RemoteConfigData::Defaults() {
    RemoteConfig defaults;
    defaults.contactUsMail = Current()._contactUsMailDefault;
    return defaults;
}

// The try covers the whole body, so a failure with the tester list is logged and Initialize still
// goes on to Apply.
void RemoteConfigData::TellPremiumUsers(const RemoteValues& remotes) try {
    auto it = remotes.find("premium_users");
    if (it == remotes.end()) return;
    // The list holds device ids: its text is never logged.
    auto parsed = engine::TryParseJson(it->second);
    auto users = parsed ? engine::TryConvert<std::map<std::string, std::string>>(*parsed) : std::nullopt;
    if (!users) {
        engine::Log::Error(
            "RemoteConfigData.Initialize: \"premium_users\" is not a JSON object of texts; tester list not set");
        return;
    }
    if (IRemoteDebugger* panel = RemoteConfigSeams::TesterPanel()) {
        panel->SetPremiumUsers(std::move(*users));
        panel->CheckIdfa();
    }
} catch (const std::exception& e) {
    engine::Log::Error(engine::StrCat("RemoteConfigData.Initialize: the tester list failed: ", e.what()));
}

void RemoteConfigData::Initialize(const RemoteValues& remotes, const engine::Json& localJson) {
    RemoteConfigData& data = Current();
    // Stored before the panel is called, so that a ReadAgainForTester made during that call finds
    // the new inputs.
    data._initialized = true;
    data._lastRemotes = remotes;
    data._lastLocal = localJson;
    TellPremiumUsers(remotes);
    Apply(remotes, localJson);
}

void RemoteConfigData::ReadAgainForTester() {
    RemoteConfigData& data = Current();
    if (!data._initialized) return;
    IRemoteDebugger* panel = RemoteConfigSeams::TesterPanel();
    if (!panel || !panel->IsPremiumUser() || !panel->isRemoteConfigExcluded()) return;
    // Copies: Apply may run code that initialises again.
    const RemoteValues remotes = data._lastRemotes;
    const engine::Json local = data._lastLocal;
    Apply(remotes, local);
}

void RemoteConfigData::Apply(const RemoteValues& remotes, const engine::Json& localJson) {
    try {
        IRemoteDebugger* panel = RemoteConfigSeams::TesterPanel();
        const bool excluded = panel && panel->IsPremiumUser() && panel->isRemoteConfigExcluded();
        engine::Log::Info(engine::StrCat("Is remote config excluded ", excluded ? "True" : "False", "."));

        // Built apart from the live record: if Read throws, next is discarded and the current
        // settings stay whole.
        RemoteConfig next = Defaults();
        next.Read(excluded ? AsTexts(localJson) : AsJson(remotes));
        next.buildings = Parser::BuildingConfigParser::Instance().Create(remotes);
        next.characters = Parser::CharacterConfigParser::Instance().Create(remotes);
        SetConfigs(std::move(next));

        engine::Log::Info("Remote configs initialized.");
        // Comes after the swap, so a wallet that reads Configs sees the new record.
        ArcadeIdleSystem::TellWalletRemoteConfigApplied();
    } catch (const std::exception& e) {
        engine::Log::Error(engine::StrCat("RemoteConfigData.Initialize: ", e.what(), "; remote values dropped"));
    }
}

}  // namespace ZorvStudio::RemoteConfigs
