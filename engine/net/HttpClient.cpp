#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/CompletionSource.h"

namespace eng {
namespace {

// Redirects beyond this many are refused: a loop must not turn one request into thousands.
constexpr long MaxRedirects = 5;

// An https request stays on https through its redirects; only a plain http request may be sent on to
// either. Any other scheme is never spoken.
bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// What an answer may fill, and whether it tried to go beyond.
struct BodySink {
    std::string body;
    size_t limit = 0;
    bool overflowed = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    size_t bytes = size * count;
    if (bytes > sink.limit - sink.body.size()) {
        sink.overflowed = true;
        return 0;  // ends the transfer with a write error
    }
    sink.body.append(data, bytes);
    return bytes;
}

std::string TooLarge(size_t limit) {
    return "the answer is larger than the " + std::to_string(limit) + " bytes a request may read";
}

struct Outcome {
    bool ok = false;
    HttpResponse response;
    HttpError::Kind kind = HttpError::Kind::Connection;
    std::string error;
};

}  // namespace

// Shared between the main thread and the worker. Completion sources never leave the main thread: the
// worker only knows request ids and hands outcomes back through the main-thread queue.
struct HttpClient::State {
    Engine* engine = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::filesystem::path caFile;

    struct Job {
        uint64_t id;
        HttpRequest request;
    };
    std::vector<Job> queue;  // guarded by mutex
    CURLM* multi = nullptr;  // worker only, except wakeup
    std::thread worker;

    // Main thread only.
    uint64_t nextId = 1;
    std::map<uint64_t, CompletionSource<HttpResponse>> pending;

    void Run(std::shared_ptr<State> self);
    static void Deliver(const std::shared_ptr<State>& self, uint64_t id, Outcome outcome);
};

void HttpClient::State::Deliver(const std::shared_ptr<State>& self, uint64_t id, Outcome outcome) {
    // The client may be gone by the time the main thread gets to this.
    self->engine->MainThread().Post([weak = std::weak_ptr<State>(self), id, outcome = std::move(outcome)]() mutable {
        auto state = weak.lock();
        if (!state) return;
        auto it = state->pending.find(id);
        if (it == state->pending.end()) return;
        auto source = std::move(it->second);
        state->pending.erase(it);
        if (outcome.ok)
            source.TrySetResult(std::move(outcome.response));
        else
            source.TrySetException(std::make_exception_ptr(
                HttpError(outcome.kind, outcome.response.code, outcome.error, std::move(outcome.response.body))));
    });
}

void HttpClient::State::Run(std::shared_ptr<State> self) {
    struct Active {
        CURL* easy;
        curl_slist* headers;
        BodySink sink;
        std::string requestBody;
        std::function<void(HttpResponse&)> readOnWorker;
    };
    std::map<CURL*, std::pair<uint64_t, std::unique_ptr<Active>>> active;

    for (;;) {
        std::vector<Job> jobs;
        std::filesystem::path ca;
        {
            std::unique_lock lock(mutex);
            if (active.empty()) wake.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) break;
            jobs.swap(queue);
            ca = caFile;
        }
        for (auto& job : jobs) {
            auto a = std::make_unique<Active>();
            a->easy = curl_easy_init();
            a->headers = nullptr;
            a->requestBody = std::move(job.request.body);
            a->readOnWorker = std::move(job.request.readOnWorker);
            for (auto& h : job.request.headers)
                a->headers = curl_slist_append(a->headers, (h.name + ": " + h.value).c_str());
            CURL* e = a->easy;
            curl_easy_setopt(e, CURLOPT_URL, job.request.url.c_str());
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, a->headers);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendBody);
            a->sink.limit = job.request.maxBodyBytes;
            curl_easy_setopt(e, CURLOPT_WRITEDATA, &a->sink);
            // An answer that declares its length too large is refused before any of it is read.
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                             curl_off_t(std::min<size_t>(job.request.maxBodyBytes, size_t(INT64_MAX))));
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, MaxRedirects);
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(job.request.url) ? "https" : "http,https");
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            // The path goes as the caller built it: "." and ".." are texts of their own (a search for
            // them), not steps up the server's tree.
            curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
            if (!ca.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.c_str());
            if (job.request.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, long(job.request.timeoutSeconds));
            // A request that is not idempotent goes on a connection of its own: on a kept-alive one that
            // the server closed under it, libcurl would send it again on a fresh one, and a gift or an
            // upload would arrive twice. Such a close is a failed request.
            if (job.request.method != "GET") curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
            if (job.request.method == "POST") {
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, a->requestBody.c_str());
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, long(a->requestBody.size()));
            } else if (job.request.method != "GET") {
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, job.request.method.c_str());
                if (!a->requestBody.empty()) {
                    curl_easy_setopt(e, CURLOPT_POSTFIELDS, a->requestBody.c_str());
                    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, long(a->requestBody.size()));
                }
            }
            curl_multi_add_handle(multi, e);
            active.emplace(e, std::make_pair(job.id, std::move(a)));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            auto it = active.find(e);
            if (it == active.end()) continue;
            Outcome outcome;
            long code = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
            outcome.response.code = code;
            BodySink& sink = it->second.second->sink;
            outcome.response.body = std::move(sink.body);
            if (sink.overflowed || msg->data.result == CURLE_FILESIZE_EXCEEDED) {
                outcome.kind = HttpError::Kind::DataProcessing;
                outcome.error = TooLarge(sink.limit);
                outcome.response.body.clear();
            } else if (msg->data.result != CURLE_OK) {
                outcome.kind = HttpError::Kind::Connection;
                outcome.error = curl_easy_strerror(msg->data.result);
                if (msg->data.result == CURLE_UNSUPPORTED_PROTOCOL && code >= 300 && code < 400)
                    outcome.error = "redirect refused: an https request is never sent on over another scheme";
            } else if (code >= 400) {
                outcome.kind = HttpError::Kind::Protocol;
                outcome.error = "HTTP/1.1 " + std::to_string(code);
            } else {
                outcome.ok = true;
                if (auto& read = it->second.second->readOnWorker) {
                    try {
                        read(outcome.response);
                    } catch (const std::exception& error) {
                        outcome.ok = false;
                        outcome.kind = HttpError::Kind::DataProcessing;
                        outcome.error = error.what();
                    }
                }
            }
            curl_multi_remove_handle(multi, e);
            curl_slist_free_all(it->second.second->headers);
            curl_easy_cleanup(e);
            uint64_t id = it->second.first;
            active.erase(it);
            Deliver(self, id, std::move(outcome));
        }
        if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }

    for (auto& [e, entry] : active) {
        curl_multi_remove_handle(multi, e);
        curl_slist_free_all(entry.second->headers);
        curl_easy_cleanup(e);
    }
}

HttpClient::HttpClient(Engine& engine) : _state(std::make_shared<State>()) {
    static CurlGlobal global;
    _state->engine = &engine;
    _state->multi = curl_multi_init();
    _state->worker = std::thread([state = _state] { state->Run(state); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_state->mutex);
        _state->stopping = true;
    }
    _state->wake.notify_all();
    curl_multi_wakeup(_state->multi);
    _state->worker.join();
    curl_multi_cleanup(_state->multi);
    // Results still queued for the main thread find no pending entry; waiters of unfinished requests are
    // dropped with their sources here.
    _state->pending.clear();
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    uint64_t id = _state->nextId++;
    CompletionSource<HttpResponse> source;
    _state->pending.emplace(id, source);
    {
        std::lock_guard lock(_state->mutex);
        _state->queue.push_back({id, std::move(request)});
    }
    _state->wake.notify_all();
    curl_multi_wakeup(_state->multi);
    return source.Task();
}

Task<HttpResponse> HttpClient::GetAsync(std::string url, HttpHeaders headers, int timeoutSeconds) {
    return SendAsync({"GET", std::move(url), {}, std::move(headers), timeoutSeconds});
}

Task<HttpResponse> HttpClient::PostJsonAsync(std::string url, std::string json, int timeoutSeconds,
                                             HttpHeaders headers) {
    headers.insert(headers.begin(), {"Content-Type", "application/json"});
    return SendAsync({"POST", std::move(url), std::move(json), std::move(headers), timeoutSeconds});
}

void HttpClient::SetCaFile(std::filesystem::path file) {
    std::lock_guard lock(_state->mutex);
    _state->caFile = std::move(file);
}

size_t HttpClient::InFlight() const {
    return _state->pending.size();
}

}  // namespace eng
