// The "VestrelSample" scene over the SDK as content wires it, tapped through the input device.
#include "content/ui/VestrelSample.h"
#include "engine/input/InputSystem.h"
#include "engine/view/FrameRenderer.h"
#include "sdk/Vestrel.h"
#include "sdk/sample/VestrelExample.h"
#include "tests/content/BootSupport.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
using engine::testing::LoopbackHttpServer;

namespace {

// Runs the SDK's sample scene on a bare engine, without the game's full boot. The constructor
// prepares the install, the server's answers and the engine; Open then starts the SDK, waits until
// it is ready and loads the scene, so a test calls it before touching the example. Time moves on
// only through Step. Results are read from the requests the local server received, the desktop
// controller's dialogs, the log lines and the rendered picture.
constexpr int kWidth = 540, kHeight = 960;

struct VestrelSample : ::testing::Test {
    engine::testing::TempFolder folder;
    engine::testing::LoopbackHttpServer server;
    engine::LogCapture log;
    // Declared after the folder, server and log, so it is destroyed before them. Although it
    // shares its name with the namespace, engine:: still means the namespace, since a lookup
    // before :: ignores variables.
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<Vestrel::VestrelDesktopController> desktop;
    Vestrel::VestrelExample* example = nullptr;

    VestrelSample() {
        WriteInstall(folder, server);
        server.SetDefault(LoopbackHttpServer::Status(204));
        server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
        desktop = Vestrel::VestrelDesktopController::Register();
        Vestrel::FileUtils::OnAppLoad();
        Game::Content::RegisterScenes(*engine);
    }
    // Shuts the engine down while the server and the folder still exist.
    ~VestrelSample() override { engine->Shutdown(); }

    void Step() {
        // Gives the HTTP traffic real time to arrive, while the frame that follows has a fixed
        // length.
        engine::HttpClient::Current().WaitForActivity(20);
        engine->Step(kFrame);
    }
    template <typename Done>
    bool StepUntil(Done done, int limit) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // return tests it again, so success on the last allowed step still counts.
        for (int i = 0; i < limit && !done(); ++i) Step();
        return done();
    }
    // The SDK started as the splash starts it, then the screen.
    void Open() {
        VestrelSdkSeam::Current()->initialize();
        ASSERT_TRUE(StepUntil([] { return Vestrel::IsReady(); }, 300));
        ASSERT_TRUE(engine::SceneManager::LoadScene(std::string(Game::Content::Ui::kVestrelSampleScene)).IsValid());
        Step();
        Step();
        example = engine::FindObjectOfType<Vestrel::VestrelExample>();
        ASSERT_NE(example, nullptr);
    }
    bool Tap(const engine::Ref<Vestrel::Row>& row) {
        auto* rect = static_cast<engine::RectTransform*>(row->button->transform());
        return TapRect(engine->GetSubsystem<engine::InputSystem>().device(), *rect, [this] { Step(); });
    }
    std::vector<std::string> ReceivedEvents() const {
        std::vector<std::string> names;
        const std::vector<std::string> requests = server.requests();  // a copy: the server keeps going
        for (const std::string& request : requests) {
            // Matches only at the start of the request, which leaves out calls to other paths.
            if (request.rfind("POST /v2/events", 0) != 0) continue;
            auto body = engine::Json::parse(LoopbackHttpServer::BodyOf(request));
            // The data field is a string holding JSON of its own, so it is parsed a second time to
            // reach the event's name.
            names.push_back(engine::Json::parse(body["data"].get<std::string>())["eventName"]);
        }
        return names;
    }
};

TEST_F(VestrelSample, TapsOnTheBridgeAndAlertRowsReachTheServerAndTheDesktopController) {
    Open();
    EXPECT_EQ(example->logLines().size(), 7u);
    // The start-up's own events go first.
    ASSERT_TRUE(StepUntil([&] { return ReceivedEvents().size() >= 2; }, 300));
    const size_t before = ReceivedEvents().size();
    ASSERT_TRUE(Tap(example->bridgeRow));
    // Waits for eight new events but compares the first seven. With two events before the tap, it
    // waits for ten and takes indices 2 to 8.
    ASSERT_TRUE(StepUntil([&] { return ReceivedEvents().size() >= before + 8; }, 600));
    const auto names = ReceivedEvents();
    const std::vector<std::string> sample(names.begin() + static_cast<long>(before),
                                          names.begin() + static_cast<long>(before) + 7);
    EXPECT_EQ(sample,
              (std::vector<std::string>{"click", "user_clicked_something", "custom_reward", "custom_reward_dictionary",
                                        "gem", "custom_reward_more_parameters", "dictionary"}));
    EXPECT_EQ(example->logLines().back(), "");  // the bridge echoes the empty input

    ASSERT_TRUE(Tap(example->alertRow));
    const auto alert = desktop->dialogs().Last("showAlert");
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->parameters["texts"], engine::Json({"Alert", "This is a native alert dialog!"}));
}

TEST_F(VestrelSample, ThePictureShowsTheRowsLabelsAndTheLog) {
    Open();
    engine::FrameRenderer renderer;
    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    for (const auto* row : {&example->bridgeRow, &example->privacyRow}) {
        auto* label = (*row)->label->GetComponent<engine::TextMeshProUGUI>();
        EXPECT_GT(Bright(picture, BoxOf(*label, picture)), 20) << label->text();
    }
    engine::Transform* log = example->logContent.Get();
    // Checked first because the loop reads children 0 and 6, the first and last lines.
    ASSERT_EQ(log->childCount(), 7);
    for (int i : {0, 6}) {
        auto* line = log->GetChild(i)->gameObject()->GetComponent<engine::TextMeshProUGUI>();
        EXPECT_GT(Bright(picture, BoxOf(*line, picture)), 20) << line->text();
    }
}

}  // namespace
