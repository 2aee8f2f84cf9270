#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

namespace eng {

class Engine;

struct HttpHeader {
    std::string name;
    std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

// Why a request failed: the connection (no answer, refused, time-out, certificate), the server's status
// (4xx, 5xx, with `ResponseCode()`), or the answer could not be read.
class HttpError : public std::runtime_error {
public:
    enum class Kind { Connection, Protocol, DataProcessing };

    HttpError(Kind kind, long responseCode, const std::string& text, std::string body = {})
        : std::runtime_error(text), _kind(kind), _responseCode(responseCode), _body(std::move(body)) {}

    Kind GetKind() const { return _kind; }
    long ResponseCode() const { return _responseCode; }
    const std::string& Body() const { return _body; }

private:
    Kind _kind;
    long _responseCode;
    std::string _body;
};

struct HttpResponse {
    long code = 0;
    std::string body;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    HttpHeaders headers;     // sent in this order
    int timeoutSeconds = 0;  // 0: none
    // An answer longer than this fails with a DataProcessing error instead of filling the memory.
    size_t maxBodyBytes = DefaultMaxBodyBytes;
    // Runs on the network thread once a successful answer is in, before it is handed back: reading a
    // large answer there keeps it off the main thread. What it throws fails the request as a
    // DataProcessing error with its message.
    std::function<void(HttpResponse&)> readOnWorker;

    static constexpr size_t DefaultMaxBodyBytes = size_t(16) << 20;
};

// HTTP(S) over libcurl on one worker thread; every result is handed back on the main thread, where the
// awaiting task resumes. Certificates are always checked; redirects are followed at most five times, and
// those of an https request only to https. A URL's path is sent as given (dot segments included), and
// every request is sent once: anything but a GET opens a connection of its own. Cancelling a caller's token never aborts a request in flight:
// the caller simply stops waiting for it. A per-engine service.
class HttpClient {
public:
    explicit HttpClient(Engine& engine);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Raises HttpError on failure, including any status of 400 or more and an answer beyond the request's
    // size limit.
    Task<HttpResponse> SendAsync(HttpRequest request);
    Task<HttpResponse> GetAsync(std::string url, HttpHeaders headers = {}, int timeoutSeconds = 0);
    // Posts UTF-8 JSON: "Content-Type: application/json" first, then the given headers in order.
    Task<HttpResponse> PostJsonAsync(std::string url, std::string json, int timeoutSeconds = 0,
                                     HttpHeaders headers = {});

    // Trust these certificate authorities instead of the system's (tests with their own server).
    void SetCaFile(std::filesystem::path file);
    size_t InFlight() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace eng
