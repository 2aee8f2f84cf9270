#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>  // Debian's build: TLS, zlib and brotli support come from its pkg-config flags

namespace carrom::testing {

// An HTTP or HTTPS server on 127.0.0.1 with a port the system picks, running on its own thread for
// one test. Register handlers on Server() before Start().
class TestHttpServer {
public:
    TestHttpServer();
    // HTTPS with the given certificate and key (PEM).
    TestHttpServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~TestHttpServer();

    httplib::Server& Server() { return *_server; }
    void Start();
    void Stop();
    int Port() const { return _port; }
    std::string BaseUrl() const;

private:
    std::unique_ptr<httplib::Server> _server;
    bool _https = false;
    int _port = 0;
    std::thread _thread;
};

// A self-signed certificate for 127.0.0.1 made with the openssl command, in a fresh folder.
struct TestCertificate {
    std::filesystem::path folder, certificate, key;
    static TestCertificate Create();
};

}  // namespace carrom::testing
