#pragma once
// HTTP calls on libcurl's multi interface, polled once a frame at the Input stage on the main
// thread: no thread of ours, no call ever waits on a socket. Only http and https; no redirects;
// loopback hosts skip proxies; no "Expect: 100-continue". Each call times out after
// `timeoutSeconds` of unscaled engine time. An answer over `maxResponseBytes` keeps its status
// (the server did answer) with its body dropped and a warning logged. At quit (OnQuitting) the
// calls in flight get `quitGraceSeconds` of real time (at most 1 s) to finish with their callbacks;
// destroying the engine then aborts what is left without one. The callback runs from the poll; destroying the engine
// aborts every call without one.
//
//   HttpClient::Current().Send({"POST", url, {{"Content-Type", "application/json"}}, body},
//                              [](const HttpResult& r) { ... });
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/net/HttpSettings.h"

namespace engine {

class Engine;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
    std::string body;
};

struct HttpResult {
    long status = 0;    // 0 when nothing answered
    std::string body;   // empty when it was over the size limit
    std::string error;  // the transport's text; empty on an answer
    bool isNetworkError = false;
    bool isHttpError = false;  // answered with a status of 400 or more
};

class HttpClient final : public Subsystem {
public:
    using Callback = std::function<void(const HttpResult&)>;

    explicit HttpClient(Engine& engine);
    ~HttpClient() override;

    // The current engine's client (created on first use). Main thread only.
    static HttpClient& Current();

    HttpSettings& settings() { return _settings; }
    // Starts the call; its callback runs from a later poll (a refused address too).
    void Send(HttpRequest request, Callback callback);
    size_t inFlight() const { return _transfers.size(); }

    uint32_t stages() const override { return static_cast<uint32_t>(FrameStage::Input); }
    void Run(FrameStage) override { Poll(); }
    void OnQuitting() override { FinishForQuit(); }
    // Moves every call on without waiting and finishes those that are done; answers how many
    // callbacks ran.
    size_t Poll();
    // Once: waits for the calls in flight, up to the quit grace, running their callbacks.
    void FinishForQuit();
    // Callbacks run by FinishForQuit.
    size_t answeredAtQuit() const { return _answeredAtQuit; }
    // Waits up to the time for socket activity of a call (tests, and the quit's grace; never the frame).
    void WaitForActivity(int maxMilliseconds);

private:
    struct Transfer;
    static size_t OnData(char* data, size_t size, size_t count, void* user);
    void Finish(void* handle, HttpResult result, std::vector<std::pair<Callback, HttpResult>>& done);

    HttpSettings _settings;
    void* _multi = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> _transfers;
    std::vector<std::pair<Callback, HttpResult>> _refused;  // answered at the next poll
    bool _finishedForQuit = false;
    size_t _answeredAtQuit = 0;
};

}  // namespace engine
