// The start-up component and the sample screen against a loopback back-end.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NativeMessages.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "sdk/Vestrel.h"
#include "sdk/components/VestrelUI.h"
#include "sdk/sample/VestrelExample.h"
#include "tests/sdk/WireFixture.h"

using namespace Vestrel;
using namespace Vestrel::testing;
using engine::testing::LoopbackHttpServer;

namespace {

// The settings turn event collection on so that events reach the server in these tests. The terms
// are present but not required, so they do not hold up start-up, yet the privacy row has a title
// to show later.
std::string OpenAnswer() {
    return R"({"vestrelId":"srv-1","token":"t1","settings":{"isEventCollectionEnabled":true},
              "compliance":{"tos":{"isRequired":false,"title":"Terms","content":"Read them"}}})";
}

// A request with no pushed answer gets an empty 204, so a test only pushes the answer to the open
// call.
struct SampleTest : WireTest {
    SampleTest() { server.SetDefault(LoopbackHttpServer::Status(204)); }

    // The events the server received, by name, in order.
    std::vector<engine::Json> Received() const {
        std::vector<engine::Json> events;
        // rfind with position 0 matches only at the start of the raw request, so this is a prefix
        // test. Open and health requests are skipped, while i stays the index among all requests,
        // which PayloadOf needs.
        for (size_t i = 0; i < server.requestCount(); ++i)
            if (server.requests()[i].rfind("POST /v2/events", 0) == 0) events.push_back(PayloadOf(i));
        return events;
    }
    std::vector<std::string> ReceivedNames() const {
        std::vector<std::string> names;
        for (const auto& e : Received()) names.push_back(e["eventName"]);
        return names;
    }
};

// Covers the whole path from the start scene to the next one: the component starts the SDK, waits
// for ready, then loads the scene registered second.
TEST_F(SampleTest, TheStartUpComponentStartsTheSdkAndLoadsBuildIndexOneWhenReady) {
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
    NewEngine(true, false);
    auto& registry = engine->scenes().registry();
    // The order of registration gives the build index: Start is 0 and Next is 1.
    registry.Register("Start", [](engine::Scene) { engine::GameObject::Create("Boot")->AddComponent<VestrelUI>(); });
    registry.Register("Next", [](engine::Scene) { engine::GameObject::Create("NextRoot"); });
    engine::SceneManager::LoadScene(0);
    // LoadScene alone does not run the component. The plugin is still uninitialized here and
    // becomes initialized within the single step that follows.
    EXPECT_FALSE(IsPluginInitialized());
    engine->Step(kFrame);
    EXPECT_TRUE(IsPluginInitialized());
    ASSERT_TRUE(FrameUntil([] { return engine::SceneManager::GetActiveScene().name() == "Next"; }));
    EXPECT_TRUE(IsReady());
    EXPECT_NE(engine::GameObject::Find("NextRoot"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Boot"), nullptr);  // the single load replaced the start scene
}

// The first step runs with the component enabled, so the SDK has already been started by it.
// Disabling it afterwards must stop only the scene load, and ready still arrives.
TEST_F(SampleTest, ADisabledStartUpComponentDoesNotLoad) {
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
    NewEngine(true, false);
    auto& registry = engine->scenes().registry();
    registry.Register("Start", [](engine::Scene) { engine::GameObject::Create("Boot")->AddComponent<VestrelUI>(); });
    registry.Register("Next", [](engine::Scene) {});
    engine::SceneManager::LoadScene(0);
    engine->Step(kFrame);
    engine::GameObject::Find("Boot")->GetComponent<VestrelUI>()->SetEnabled(false);
    ASSERT_TRUE(FrameUntil([] { return IsReady(); }));
    // Three extra frames after ready give an unwanted load time to take effect. Without them the
    // scene check could pass too early.
    Frame(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Start");
}

// Builds the sample screen by hand in place of a scene asset. The pointers are null until Build
// has run and refer to objects the engine's scene owns, so they must not be used after the engine
// is replaced.
struct ExampleTest : SampleTest {
    VestrelExample* example = nullptr;
    Row* rows[6] = {};
    RowLabel* status = nullptr;
    RowLabel* id = nullptr;

    static RowLabel* Label(const std::string& name, engine::Transform* parent, const std::string& text) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        go->AddComponent<engine::TextMeshProUGUI>()->SetText(text);
        return go->AddComponent<RowLabel>();
    }
    // Brings the SDK to ready before the screen exists, so that the sample finds the server's id
    // at its start and not just the stored one.
    void Build() {
        server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
        NewEngine(true, false);
        Vestrel::Initialize();
        ASSERT_TRUE(FrameUntil([] { return IsReady(); }));
        // Lets the requests of start-up finish first, so that they are less likely to mix with
        // what a test's clicks send.
        FrameUntil([] { return engine::HttpClient::Current().inFlight() == 0; }, 100);
        engine::GameObject* screen = engine::GameObject::CreateWith<engine::RectTransform>("Sample");
        example = screen->AddComponent<VestrelExample>();
        // The position in this list is the row number the tests pass to Click: 0 is the bridge
        // row, 1 consent, up to 5 for privacy. The assignments to the example below must keep the
        // same order.
        const char* names[] = {"Test Bridge", "Consent", "Advertising Id", "Alert", "Force Update", "Privacy"};
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* go =
                engine::GameObject::CreateWith<engine::RectTransform>(names[i], screen->transform());
            Row* row = go->AddComponent<Row>();
            row->label = Label("Label", go->transform(), names[i]);
            row->inputField = engine::GameObject::CreateWith<engine::RectTransform>("Input", go->transform())
                                  ->AddComponent<engine::InputField>();
            row->button = engine::GameObject::CreateWith<engine::RectTransform>("Button", go->transform())
                              ->AddComponent<engine::Button>();
            rows[i] = row;
        }
        example->bridgeRow = rows[0];
        example->consentRow = rows[1];
        example->advertisingIdRow = rows[2];
        example->alertRow = rows[3];
        example->forceUpdateRow = rows[4];
        example->privacyRow = rows[5];
        example->consentStatusLabel = status = Label("Status", screen->transform(), "");
        example->advertisingIdLabel = id = Label("Id", screen->transform(), "");
        example->logContent =
            engine::GameObject::CreateWith<engine::RectTransform>("Log", screen->transform())->transform();
        // The component was added before its rows and labels were assigned. Its start work runs in
        // this frame, when every field is in place, so nothing may be assigned later than this.
        Frame();
    }
    // Raises the button's event and then allows at most 5 and 100 more frames for requests to
    // finish. The outcome is not checked, so a caller that needs particular events must wait on
    // Received() itself.
    void Click(int row) {
        rows[row]->button->onClick.Raise();
        FrameUntil([] { return engine::HttpClient::Current().inFlight() == 0; }, 5);
        FrameUntil([] { return engine::HttpClient::Current().inFlight() == 0; }, 100);
    }
    const engine::CallRecord& Dialogs() const { return desktop->dialogs(); }
};

TEST_F(ExampleTest, AtStartItSetsTheFrameRateBindsTheRowsAndLogsTheIds) {
    Build();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(status->Text(), GetConsentStatus());
    EXPECT_EQ(id->Text(), GetAdvertisementId());
    // The comparison covers order as well as text. The last line shows srv-1 from the open answer,
    // which proves that the ids are read after that answer was adopted.
    const std::vector<std::string> expected{"* Bundle ID: " + BundleId(), "* SDK Version: " + GetSdkVersion(),
                                            "* App Version: 1.2.3",       "* App Build Number: 0",
                                            "* IDFV: " + IDFV(),          "* ClientId: c-1",
                                            "* VestrelId: srv-1"};
    EXPECT_EQ(example->logLines(), expected);
    engine::Transform* log = example->logContent.Get();
    // Each log line is its own child object, so seven lines give seven children and index 6 is the
    // last.
    ASSERT_EQ(log->childCount(), 7);
    EXPECT_EQ(log->GetChild(6)->gameObject()->GetComponent<engine::TextMeshProUGUI>()->text(), "* VestrelId: srv-1");
    for (Row* row : rows) EXPECT_TRUE(static_cast<bool>(row->OnClick));
}

TEST_F(ExampleTest, EachClickSendsClickAndTheBridgeRowRunsTheSampleEvents) {
    Build();
    // How the sample level ends is random. Seeding just before the click makes the outcome
    // repeatable, and the same seed is set again before the second click.
    engine::Random::InitState(7);
    // Start-up has already sent events of its own, so everything below is counted from this
    // offset.
    const size_t before = Received().size();
    rows[0]->inputField->SetText("ping");
    Click(0);
    EXPECT_EQ(example->logLines().back(), "ping");  // the desktop controller echoes
    // One bridge click makes eight events: the click itself, six sample events and the end of the
    // level. They do not have to be there when Click returns, hence the wait of up to 600 frames.
    FrameUntil([&] { return Received().size() >= before + 8; }, 600);
    auto events = Received();
    ASSERT_GE(events.size(), before + 8);
    std::vector<std::string> names;
    for (size_t i = before; i < events.size(); ++i) names.push_back(events[i]["eventName"]);
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
              (std::vector<std::string>{"click", "user_clicked_something", "custom_reward", "custom_reward_dictionary",
                                        "gem", "custom_reward_more_parameters", "dictionary"}));
    EXPECT_TRUE(names[7] == "success" || names[7] == "fail");
    // The values parameter is JSON held as text inside the payload, so it needs a second parse.
    // The index counts from the click: values(2) is custom_reward.
    auto values = [&](size_t i) {
        return engine::Json::parse(events[before + i]["parameters"]["values"].get<std::string>());
    };
    EXPECT_EQ(values(0), engine::Json({{"msg", "Test Bridge"}}));
    EXPECT_EQ(events[before]["level"], -1);
    EXPECT_EQ(values(2), engine::Json({{"gold", 1000}}));
    // Index 4 is the gem event. Its source and amounts are fields of the payload itself, not of
    // the values text, and spending is negative: -5 with 95 remaining.
    EXPECT_EQ(events[before + 4]["source"], "skin_unlock");
    EXPECT_EQ(events[before + 4]["amount"], -5);
    EXPECT_EQ(events[before + 4]["remainAmount"], 95);

    // The same seed ends the level the same way.
    engine::Random::InitState(7);
    Click(0);
    // Eight events from the first click and eight from this one make 16, so the last one received
    // is the end of the second level.
    FrameUntil([&] { return Received().size() >= before + 16; }, 600);
    auto again = Received();
    EXPECT_EQ(again.back()["eventName"], names[7]);

    for (int row = 1; row < 6; ++row) {
        // Taken afresh for each row, so index count is the first event after this click, whatever
        // else the row sends later.
        const size_t count = Received().size();
        Click(row);
        FrameUntil([&] { return Received().size() > count; }, 600);
        ASSERT_GT(Received().size(), count);
        EXPECT_EQ(Received()[count]["eventName"], "click");
        EXPECT_EQ(engine::Json::parse(Received()[count]["parameters"]["values"].get<std::string>())["msg"],
                  rows[row]->LabelText());
    }
}

TEST_F(ExampleTest, TheOtherRowsReachTheConsentStatusAndTheNativeDialogs) {
    Build();
    // A wrong text is put in first, so the comparison below can only pass if the click refreshed
    // the label.
    status->SetText("stale");
    Click(1);
    EXPECT_EQ(status->Text(), GetConsentStatus());

    Click(2);  // on the desktop the status answers through the SDK's consent message
    engine::NativeMessages::Send(VestrelCore::kMessageObjectName, "OnSetConsentResult", "Authorized");
    // The native message is handled over the next frames, not within Send.
    Frame(2);
    EXPECT_EQ(example->logLines().back(), "att status: Authorized");

    Click(3);
    Click(4);
    Click(5);
    const auto calls = Dialogs().all();
    // Exactly three calls also shows that the consent and advertising id clicks opened no native
    // dialog.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "showAlert");
    EXPECT_EQ(calls[0].parameters["texts"], engine::Json({"Alert", "This is a native alert dialog!"}));
    EXPECT_EQ(calls[1].name, "showForceUpdate");
    EXPECT_EQ(calls[1].parameters["texts"], engine::Json({"Update Available", "You must update the game!"}));
    EXPECT_EQ(calls[2].name, "showPopupView");
    EXPECT_EQ(calls[2].parameters["texts"][1], "Terms");  // forced, though the answer did not require it
}

}  // namespace
