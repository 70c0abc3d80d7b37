#pragma once
// What the SDK keeps for the whole run (callbacks, the logger's level, the session id, the lazy
// singletons, the consent callback, the facade's flags), held by the current engine so nothing of
// one engine reaches the next.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Subsystem.h"
#include "engine/storage/AtomicFile.h"
#include "sdk/state/BackgroundWriter.h"
#include "sdk/state/VestrelCallbacks.h"
#include "sdk/state/VestrelLogger.h"

namespace engine {
class Engine;
class EventJournal;
}  // namespace engine

namespace Vestrel {

class VestrelSettings;

class SdkState final : public engine::Subsystem {
public:
    explicit SdkState(engine::Engine& engine);
    ~SdkState() override;

    // The current engine's state (created on first use); throws without an engine.
    static SdkState& Current();
    // Null without an engine.
    static SdkState* Find();

    VestrelLogLevel logLevel = VestrelLogLevel::Debug;
    CallbackLists callbacks;
    std::optional<int64_t> sessionId;
    // One-shot answer of the tracking-permission request.
    std::function<void(const std::string&)> consentCallback;
    bool isPluginInitialized = false;
    std::shared_ptr<VestrelSettings> settings;
    bool settingsErrorLogged = false;
    bool baseAddressRefusedLogged = false;
    // Tests: runs before each SDK file's rename (false stands for a failure there), on the
    // writer's thread while writes go in the background.
    engine::AtomicFile::BeforeRename beforeRename;
    // Off (tests only): each SDK file write runs in the calling thread.
    bool writeInBackground = true;
    BackgroundWriter& writer() { return *_writer; }

    // reports/vestrel.jsonl: what was sent and what failed.
    engine::EventJournal& Journal();

    // The lazy object of that type, made on first use.
    template <typename T>
    T& Lazy() {
        std::lock_guard lock(_lazyLock);
        auto& slot = _lazy[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // After each frame: the log lines of the SDK's finished file writes.
    uint32_t stages() const override { return static_cast<uint32_t>(engine::FrameStage::AfterFrame); }
    void Run(engine::FrameStage) override { _writer->EmitFinished(); }

private:
    engine::Engine& _engine;
    std::unique_ptr<engine::EventJournal> _journal;
    // Last, so it finishes its writes before anything else of the state goes.
    std::unique_ptr<BackgroundWriter> _writer = std::make_unique<BackgroundWriter>();
    std::mutex _lazyLock;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _lazy;
};

// The SDK's own lazy singleton: one T per engine, made with T's default constructor on first use.
template <typename T>
class Singleton {
public:
    static T& Instance() { return SdkState::Current().Lazy<T>(); }
};

}  // namespace Vestrel
