/*
 * Accepts loopback connections on one thread and gives each its own serving thread, which reads
 * requests off a byte buffer, notes them and either answers or hangs up. The request list, the
 * socket and thread lists and the count of POSTs still to leave unanswered are shared under one
 * mutex. The destructor ends blocked reads by shutting the sockets down, so the threads must be
 * joined before the descriptors are closed.
 */
#include "tests/support/ClosingHttpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <strings.h>

namespace carrom::testing {

ClosingHttpPeer::ClosingHttpPeer(int unansweredPosts) : _unansweredPosts(unansweredPosts) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one; getsockname then writes it back into the
    // same address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listener, 8) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the closing peer could not listen on 127.0.0.1");
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { Accept(); });
}

ClosingHttpPeer::~ClosingHttpPeer() {
    _stopping = true;
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    // Once the acceptor has ended, no socket or thread can be added any more, so the lists may be
    // walked below without the lock.
    _acceptor.join();
    {
        std::lock_guard lock(_mutex);
        for (int socket : _sockets) ::shutdown(socket, SHUT_RDWR);
    }
    // Joined without the lock: a thread in Serve may still need it to record its request.
    for (auto& thread : _threads) thread.join();
    // Closed only here, once no thread uses them, so that no number is reused while one still might.
    for (int socket : _sockets) ::close(socket);
}

std::string ClosingHttpPeer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

std::vector<std::string> ClosingHttpPeer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

void ClosingHttpPeer::Accept() {
    while (!_stopping) {
        int socket = ::accept(_listener, nullptr, nullptr);
        if (socket < 0) return;
        ++_connections;
        std::lock_guard lock(_mutex);
        _sockets.push_back(socket);
        _threads.emplace_back([this, socket] { Serve(socket); });
    }
}

void ClosingHttpPeer::Serve(int socket) {
    std::string buffer;
    char chunk[4096];
    for (;;) {
        size_t end;
        while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
            ssize_t got = ::recv(socket, chunk, sizeof(chunk), 0);
            if (got <= 0) return;
            buffer.append(chunk, size_t(got));
        }
        std::string head = buffer.substr(0, end);
        // Stays 0 when no header line gives a length; the name is compared in any letter case.
        size_t bodyLength = 0;
        for (size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
            constexpr const char* name = "content-length:";
            if (::strncasecmp(head.c_str() + at + 2, name, 15) == 0)
                bodyLength = std::strtoul(head.c_str() + at + 2 + 15, nullptr, 10);
        }
        while (buffer.size() < end + 4 + bodyLength) {
            ssize_t got = ::recv(socket, chunk, sizeof(chunk), 0);
            if (got <= 0) return;
            buffer.append(chunk, size_t(got));
        }
        // Bytes beyond this request stay for the next round, as one recv may bring the start of
        // another.
        buffer.erase(0, end + 4 + bodyLength);
        std::string line = head.substr(0, head.find("\r\n"));
        // Cuts the version off: "POST /a HTTP/1.1" becomes "POST /a".
        std::string request = line.substr(0, line.rfind(' '));
        bool unanswered = false;
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(request);
            if (request.rfind("POST ", 0) == 0 && _unansweredPosts > 0) {
                --_unansweredPosts;
                unanswered = true;
            }
        }
        if (unanswered) {
            ::shutdown(socket, SHUT_RDWR);
            return;
        }
        static constexpr char answer[] =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\n{}";
        if (::send(socket, answer, sizeof(answer) - 1, MSG_NOSIGNAL) < 0) return;
    }
}

}  // namespace carrom::testing
