/*
 * Turns requests into libcurl easy handles driven by one multi handle, and hands outcomes back
 * through callbacks. Send puts a refused address in _refused and any other call in _transfers,
 * keyed by its easy handle. Poll gathers refusals, finished calls and late ones into one list,
 * with Finish taking each call out of curl and the map, and runs the callbacks last. FinishForQuit
 * alternates Poll with WaitForActivity until nothing is left or the grace ends.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <memory>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace engine {

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    // libcurl keeps only a pointer to this list, so it must live until the call is over.
    curl_slist* headers = nullptr;
    HttpRequest request;
    Callback callback;
    std::string body;
    size_t limit = 0;
    bool tooLarge = false;
    double startedAt = 0.0;

    // The easy handle must be out of the multi handle before this runs; Finish and the client's
    // destructor see to that.
    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

// A length past the limit stops the call (the server may not have announced it).
size_t HttpClient::OnData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Returning fewer bytes than given makes curl abort with a write error; tooLarge lets Poll
    // tell that from other failures. With a limit of 1000 and 900 bytes held, a chunk of 100 fits
    // and one of 101 is refused whole.
    if (transfer->body.size() + bytes > transfer->limit) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

namespace {

bool AllowedScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

HttpClient::HttpClient(Engine&) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    auto* multi = static_cast<CURLM*>(_multi);
    for (auto& [handle, transfer] : _transfers) curl_multi_remove_handle(multi, transfer->easy);
    _transfers.clear();
    curl_multi_cleanup(multi);
}

HttpClient& HttpClient::Current() {
    Engine* engine = Engine::Current();
    assert(engine && "the HTTP client needs a running engine");
    return engine->GetSubsystem<HttpClient>();
}

void HttpClient::Send(HttpRequest request, Callback callback) {
    if (!AllowedScheme(request.url)) {
        HttpResult refused;
        refused.isNetworkError = true;
        refused.error = "Only http and https addresses are allowed";
        _refused.emplace_back(std::move(callback), std::move(refused));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    transfer->limit = _settings.maxResponseBytes;
    transfer->startedAt = Time::unscaledTimeAsDouble();
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    const HttpRequest& r = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A 3xx answer therefore reaches the callback with its own status, and is not flagged as an
    // error.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->limit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
    // The Transfer sits on the heap, so this pointer stays good when ownership moves to the map
    // below.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (r.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (r.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        // The size must come before COPYPOSTFIELDS, which copies that many bytes; without it the
        // copy would end at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    }
    for (const auto& [name, value] : r.headers)
        transfer->headers = curl_slist_append(transfer->headers, StrCat(name, ": ", value).c_str());
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_multi_add_handle(static_cast<CURLM*>(_multi), easy);
    _transfers.emplace(easy, std::move(transfer));
}

void HttpClient::Finish(void* handle, HttpResult result, std::vector<std::pair<Callback, HttpResult>>& done) {
    auto it = _transfers.find(handle);
    if (it == _transfers.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), it->second->easy);
    // Only queued here: Poll runs the callbacks once its loops over _transfers are done.
    done.emplace_back(std::move(it->second->callback), std::move(result));
    _transfers.erase(it);
}

void HttpClient::WaitForActivity(int maxMilliseconds) {
    if (_transfers.empty()) return;
    int ready = 0;
    curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, maxMilliseconds, &ready);
}

void HttpClient::FinishForQuit() {
    if (_finishedForQuit) return;
    // Set before polling, so a callback that leads back here returns at once.
    _finishedForQuit = true;
    const float grace = std::clamp(_settings.quitGraceSeconds, 0.0f, 1.0f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(grace);
    _answeredAtQuit += Poll();
    while (!_transfers.empty() || !_refused.empty()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        // With 120 ms left this waits up to 50, with 20 left up to 20. Calls that callbacks start
        // meanwhile share the same deadline.
        WaitForActivity(static_cast<int>(std::min<int64_t>(left.count(), 50)));
        _answeredAtQuit += Poll();
    }
    if (!_transfers.empty())
        Log::Warning(StrCat("HttpClient: ", _transfers.size(), " call(s) still unanswered at quit are dropped"));
}

size_t HttpClient::Poll() {
    // Taken out first, so an address refused during a callback below waits for the next poll.
    std::vector<std::pair<Callback, HttpResult>> done = std::move(_refused);
    _refused.clear();
    auto* multi = static_cast<CURLM*>(_multi);
    if (!_transfers.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            auto it = _transfers.find(easy);
            if (it == _transfers.end()) continue;
            Transfer& t = *it->second;
            HttpResult result;
            const bool overLimit = message->data.result == CURLE_FILESIZE_EXCEEDED || t.tooLarge;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // A 200 that announces too long a body ends as status 200 with an empty body and no
            // error; past the limit without a status it is a network error.
            if (message->data.result == CURLE_OK || (overLimit && status > 0)) {
                // An answer too long to keep was still an answer: its status decides, the body goes.
                result.status = status;
                result.isHttpError = status >= 400;
                if (overLimit) {
                    Log::Warning(StrCat("HttpClient: the answer of ", t.request.method, " ", t.request.url, " (status ",
                                        status, ") is longer than ", t.limit, " bytes; its body is dropped"));
                } else {
                    result.body = std::move(t.body);
                }
            } else {
                result.isNetworkError = true;
                result.error = (message->data.result == CURLE_FILESIZE_EXCEEDED || t.tooLarge)
                                   ? StrCat("The answer is longer than ", t.limit, " bytes")
                                   : std::string(curl_easy_strerror(message->data.result));
            }
            // Destroys t, and removing the handle also invalidates message, so both must be read
            // before this.
            Finish(easy, std::move(result), done);
        }
        // Calls past their time on the engine's unscaled clock.
        double now = Time::unscaledTimeAsDouble();
        // Gathered first because Finish erases from the map being walked.
        std::vector<void*> late;
        for (auto& [handle, transfer] : _transfers)
            if (now - transfer->startedAt >= _settings.timeoutSeconds) late.push_back(handle);
        for (void* handle : late) {
            HttpResult result;
            result.isNetworkError = true;
            result.error = StrCat("Request timeout after ", _settings.timeoutSeconds, " seconds");
            Finish(handle, std::move(result), done);
        }
    }
    // Callbacks may call Send, which changes _transfers and _refused; by now neither is being
    // walked.
    for (auto& [callback, result] : done)
        if (callback) callback(result);
    return done.size();
}

}  // namespace engine
