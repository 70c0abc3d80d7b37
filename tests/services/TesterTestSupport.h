/*
 * Sets up a tester's PIN scene and drives it by typing. SetUp fixes the clock, the code key and
 * the advertising id, and collects finish statuses in `finished`. MakeDebugger then builds and
 * wires the view, and MakeTester goes on from there through the id check. Type edits the field,
 * whose change event leads to the debugger, and PadTexts reads back what the pads show. The view
 * pointers are null and `pads` is empty until one of the two Make methods has run, so Type must
 * come after it.
 */
#pragma once
// The tester state as the first scene places it: a PIN view with its field and four pads, a
// counting splash, and the account's code key, over the services fixture's fresh engine.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AttributionService.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/shell/ShellSeams.h"
#include "game/state/managers/AccountSettings.h"
#include "services/testers/RemoteDebugger.h"
#include "services/testers/TesterCode.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/game/FakeReadinessCounter.h"

namespace services_testing {

namespace RC = ZorvStudio::RemoteConfigs;
using Status = RC::RemoteDebuggerStatus;

inline constexpr const char* kSecret = "test-only-key";
inline constexpr const char* kTesterId = "ad-1";

// 2026-12-27 16:20 UTC.
inline engine::SystemTime FixedNow() { return engine::SystemTime{} + std::chrono::seconds(1798387200 + 20 * 60); }

struct TesterTest : ServicesTest {
    game_testing::FakeReadinessCounter* splash = nullptr;
    engine::GameObject* content = nullptr;
    engine::InputField* field = nullptr;
    std::vector<engine::TextMeshProUGUI*> pads;
    std::vector<Status> finished;

    void SetUp() override {
        // Code() defaults to this same instant, so a code made by a test and the engine clock
        // agree on the time.
        engine::Clock::SetUtcNow(FixedNow());
        Game::Scripts::Managers::AccountSettings::Current().testerCodeSecret = kSecret;
        platform().attribution().settings().advertisingId = kTesterId;
        Game::Scripts::ShellSeams::Current()->onDebuggerCallbackFinish.Attach(
            [this](Status status) { finished.push_back(status); });
    }

    RC::RemoteDebugger* MakeDebugger() {
        splash = engine::GameObject::Create("Splash")->AddComponent<game_testing::FakeReadinessCounter>();
        engine::GameObject* go = engine::GameObject::Create("RemoteDebugger");
        // Kept inactive until content, field, pads and splash are linked, so the debugger is first
        // activated with all of them in place.
        go->SetActive(false);
        auto* debugger = go->AddComponent<RC::RemoteDebugger>();
        content = engine::GameObject::CreateWith<engine::RectTransform>("PinContent");
        field = engine::GameObject::CreateWith<engine::RectTransform>("Input", content->transform())
                    ->AddComponent<engine::InputField>();
        // A second call starts a new set of pads; the fixture's pointers then follow the latest
        // debugger.
        pads.clear();
        for (int i = 0; i < 4; ++i) {
            pads.push_back(engine::GameObject::CreateWith<engine::RectTransform>("Pad", content->transform())
                               ->AddComponent<engine::TextMeshProUGUI>());
            // Both lists get the same pads in the same order, so PadTexts()[i] is the text of
            // numPads[i].
            debugger->pinUI.numPads.push_back(pads.back());
        }
        debugger->content = content;
        debugger->pinUI.inputField = field;
        debugger->pinUI.splash = splash;
        engine::Ref<RC::RemoteDebugger> ref(debugger);
        // The handler holds a Ref and checks it on each change, so a null one skips the call.
        field->onValueChanged.Attach([ref](const std::string& value) {
            if (RC::RemoteDebugger* d = ref.Get()) d->OnPinChange(value);
        });
        go->SetActive(true);
        return debugger;
    }

    // The device on the list, its id answered.
    RC::RemoteDebugger* MakeTester() {
        RC::RemoteDebugger* debugger = MakeDebugger();
        debugger->Init();
        // The list holds the id that SetUp gave the platform, and is filled before the check that
        // needs it.
        debugger->SetPremiumUsers({{"t", kTesterId}});
        debugger->CheckIdfa();
        Frames(3);
        return debugger;
    }

    static std::string Code(engine::SystemTime at = FixedNow()) { return RC::TesterCode::For(kSecret, at); }

    void Type(const std::string& text) {
        // One append per character, so "123" is three edits of the field and not a single paste.
        for (char c : text) field->AppendText(std::string(1, c));
    }

    std::vector<std::string> PadTexts() const {
        std::vector<std::string> texts;
        for (auto* pad : pads) texts.push_back(pad->text());
        return texts;
    }
};

}  // namespace services_testing
