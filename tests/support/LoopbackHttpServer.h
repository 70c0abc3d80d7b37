/*
 * Runs one worker thread that plays scripted answers while the test thread fills the script and
 * reads the requests back. The constructor opens the port and starts Serve(), which passes each
 * connection to Handle() to read, record and answer. Connections are handled one at a time, so a
 * held answer also keeps later clients waiting. `_mutex` guards the script, the default answer,
 * the recorded requests and the release flag, which both threads use; `_stopping` is atomic and is
 * read without it.
 */
#pragma once
// A test's HTTP server on 127.0.0.1 (port 0, so the system picks one), on its own thread. It keeps
// each request's raw bytes and answers from a script, one entry per request in order (then the
// default): a status and body, a status held until Release(), a close without answering, or
// garbage bytes. Down() closes the port, so later connections are refused. It stops by itself
// after `maxRequests` requests or a real-time deadline, so a broken test cannot hang.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

class LoopbackHttpServer {
public:
    struct Answer {
        // Close and Garbage ignore `status` and `body`, since Handle returns before it builds a
        // response.
        enum Kind { Respond, Hold, Close, Garbage } kind = Respond;
        int status = 200;
        std::string body;
    };
    static Answer Status(int status, std::string body = {}) { return {Answer::Respond, status, std::move(body)}; }
    static Answer Held(int status, std::string body = {}) { return {Answer::Hold, status, std::move(body)}; }
    static Answer CloseWithoutAnswer() { return {Answer::Close, 0, {}}; }
    static Answer GarbageBytes() { return {Answer::Garbage, 0, {}}; }

    explicit LoopbackHttpServer(int maxRequests = 10000, std::chrono::seconds deadline = std::chrono::seconds(60))
        : _maxRequests(maxRequests), _deadline(std::chrono::steady_clock::now() + deadline) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listen, 64) != 0)
            throw std::runtime_error("the loopback server could not listen");
        // Reads back the port the system picked. `_port` is set before the thread starts and never
        // changes after, so port() and url() need no lock.
        socklen_t length = sizeof address;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, with the socket already listening, so a client may connect as soon as the
        // constructor returns.
        _thread = std::thread([this] { Serve(); });
    }
    // The order matters: Release() wakes a held answer, which could otherwise keep join() waiting
    // until the deadline, and the socket is closed only after the thread has stopped using it.
    // After Down() there is no thread left to join and the close does nothing.
    ~LoopbackHttpServer() {
        _stopping = true;
        Release();
        if (_thread.joinable()) _thread.join();
        CloseListener();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return _port; }
    std::string url(const std::string& path = {}) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    void Push(Answer answer) {
        std::lock_guard lock(_mutex);
        _script.push_back(std::move(answer));
    }
    void SetDefault(Answer answer) {
        std::lock_guard lock(_mutex);
        _default = std::move(answer);
    }
    // Lets held answers go.
    void Release() {
        std::lock_guard lock(_mutex);
        // Never set back to false, so an answer held after this goes out at once.
        _released = true;
        _wake.notify_all();
    }
    // Closes the port: connections are refused from now on.
    void Down() {
        _stopping = true;
        Release();
        if (_thread.joinable()) _thread.join();
        CloseListener();
    }

    // Returns a copy made under the lock, so a test can walk through it while the server records
    // more.
    std::vector<std::string> requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    size_t requestCount() const {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }
    // The body of a raw request.
    static std::string BodyOf(const std::string& raw) {
        auto end = raw.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : raw.substr(end + 4);
    }

private:
    void CloseListener() {
        std::lock_guard lock(_mutex);
        if (_listen >= 0) ::close(_listen);
        // With -1 here a second call closes nothing; otherwise it could close a descriptor number
        // that has since been reused.
        _listen = -1;
    }

    void Serve() {
        int served = 0;
        while (!_stopping && served < _maxRequests && std::chrono::steady_clock::now() < _deadline) {
            pollfd waiting{_listen, POLLIN, 0};
            // The 20 ms limit lets an idle server notice `_stopping` or the deadline soon.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            int client = ::accept(_listen, nullptr, nullptr);
            if (client < 0) continue;
            Handle(client);
            ::close(client);
            ++served;
        }
        if (served >= _maxRequests) CloseListener();
    }

    // Collects bytes until the headers and the announced body are in. With the blank line found at
    // 60 and a Content-Length of 5, it needs 60 + 4 + 5 = 69 bytes. Completeness is checked before
    // each wait, so a whole request is not held up for more data. An early close, an error or 2
    // seconds of silence gives false.
    static bool ReadRequest(int client, std::string& raw) {
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        size_t expected = 0;
        while (true) {
            if (headerEnd == std::string::npos) {
                headerEnd = raw.find("\r\n\r\n");
                if (headerEnd != std::string::npos) expected = headerEnd + 4 + ContentLength(raw.substr(0, headerEnd));
            }
            if (headerEnd != std::string::npos && raw.size() >= expected) return true;
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 2000) <= 0) return false;
            ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            raw.append(buffer, static_cast<size_t>(got));
        }
    }

    // Works on a copy, so the recorded request keeps its letter case. The leading line break stops
    // a match inside a longer header name, and 17 is the length of the text searched for. Without
    // the header the body counts as empty.
    static size_t ContentLength(std::string headers) {
        for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto at = headers.find("\r\ncontent-length:");
        if (at == std::string::npos) return 0;
        return static_cast<size_t>(std::stoul(headers.substr(at + 17)));
    }

    static void Write(int client, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a client
            // that hung up an error here instead of a SIGPIPE that would end the test process.
            ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    void Handle(int client) {
        std::string raw;
        // An incomplete request is neither recorded nor given a scripted answer.
        if (!ReadRequest(client, raw)) return;
        Answer answer;
        {
            std::lock_guard lock(_mutex);
            // Recorded before the answer, so a test can see a request in requests() while its
            // answer is still held.
            _requests.push_back(raw);
            if (!_script.empty()) {
                answer = std::move(_script.front());
                _script.pop_front();
            } else {
                answer = _default;
            }
        }
        if (answer.kind == Answer::Hold) {
            std::unique_lock lock(_mutex);
            // The lock taken above has ended by now, and the wait gives up this one, so Push() and
            // Release() still work meanwhile. An earlier Release() passes straight through.
            // Afterwards the answer is written like a normal one.
            _wake.wait_until(lock, _deadline, [this] { return _released; });
        }
        if (answer.kind == Answer::Close) return;
        if (answer.kind == Answer::Garbage) {
            Write(client, "\x01\x02garbage not http\r\n\r\n");
            return;
        }
        // The length comes from the body itself, and the close is announced because Serve() closes
        // the connection after each answer.
        Write(client, "HTTP/1.1 " + std::to_string(answer.status) + " Scripted\r\nContent-Length: " +
                          std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
    }

    int _listen = -1;
    int _port = 0;
    int _maxRequests;
    std::chrono::steady_clock::time_point _deadline;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _released = false;
    std::deque<Answer> _script;
    // Status 200 with an empty body unless SetDefault() changes it.
    Answer _default;
    std::vector<std::string> _requests;
    std::thread _thread;
};

}  // namespace engine::testing
