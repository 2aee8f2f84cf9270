#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace carrom::testing {

// A bare HTTP/1.1 server on 127.0.0.1 that keeps every connection alive and answers each request with
// "{}", except that the first `unansweredPosts` POSTs it reads are met by closing their connection
// without a word: a kept-alive connection that the server ended while the request was on its way.
class ClosingHttpPeer {
public:
    explicit ClosingHttpPeer(int unansweredPosts);
    ~ClosingHttpPeer();
    ClosingHttpPeer(const ClosingHttpPeer&) = delete;
    ClosingHttpPeer& operator=(const ClosingHttpPeer&) = delete;

    std::string BaseUrl() const;
    // "METHOD target" of every request read, in order.
    std::vector<std::string> Requests() const;
    // Connections accepted so far.
    int Connections() const { return _connections; }

private:
    void Accept();
    void Serve(int socket);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _connections{0};
    mutable std::mutex _mutex;
    int _unansweredPosts;
    std::vector<std::string> _requests;
    std::vector<int> _sockets;
    std::vector<std::thread> _threads;
    std::thread _acceptor;
};

}  // namespace carrom::testing
