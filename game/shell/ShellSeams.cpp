/*
 * Forwards static calls to the components linked on the current engine's ShellSeams. Linked does
 * the lookup and yields null when there is no engine or no link, which the callers turn into None,
 * false or no action. IsPremiumUser tests the link itself first, so that an absent tester panel is
 * reported in its own way.
 */
#include "game/shell/ShellSeams.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts {

namespace {
template <typename I>
I* Linked(engine::WeakInterface<I> ShellSeams::*link, std::string_view what) {
    ShellSeams* seams = ShellSeams::Current();
    // Having no engine is silent; an engine with an empty link is logged below.
    if (!seams) return nullptr;
    I* found = (seams->*link).Get();
    if (!found) Managers::LogMissingLink(what);
    return found;
}
}  // namespace

ShellSeams* ShellSeams::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<ShellSeams>() : nullptr;
}

TesterStatus ShellSeams::Status() {
    auto* access = Linked<ITesterAccess>(&ShellSeams::testerAccess, "ShellSeams.testerAccess");
    return access ? access->Status() : TesterStatus::None;
}

bool ShellSeams::IsPremiumUser() {
    // Without a tester panel (none is built yet) nobody is a premium tester; that is said once.
    ShellSeams* seams = Current();
    // Caught before Linked, which would report a missing link; testerAbsenceLogged limits this
    // message to one per ShellSeams.
    if (seams && !seams->testerAccess) {
        if (!seams->testerAbsenceLogged)
            engine::Log::Info(
                "ShellSeams: no tester panel is linked (testerAccess), so the developer button "
                "stays hidden; link the tester panel to turn it on.");
        seams->testerAbsenceLogged = true;
        return false;
    }
    auto* access = Linked<ITesterAccess>(&ShellSeams::testerAccess, "ShellSeams.testerAccess");
    return access && access->IsPremiumUser();
}

void ShellSeams::ShowPinUI() {
    if (auto* access = Linked<ITesterAccess>(&ShellSeams::testerAccess, "ShellSeams.testerAccess")) access->ShowPinUI();
}

void ShellSeams::OnSettingsClick(int index) {
    if (auto* consent = Linked<IConsentSettings>(&ShellSeams::consentSettings, "ShellSeams.consentSettings"))
        consent->OnSettingsClick(index);
}

std::string_view TesterStatusName(TesterStatus status) {
    switch (status) {
        case TesterStatus::Permitted:
            return "Permitted";
        case TesterStatus::NotPermitted:
            return "NotPermitted";
        // Values outside the enum also read None.
        default:
            return "None";
    }
}

}  // namespace Game::Scripts
