/*
 * Runs an httplib server on a background thread and makes a throwaway certificate that its HTTPS
 * form can use. Start() binds first, which fixes the port BaseUrl() reports, then listens on the
 * thread; Stop() ends the loop and joins. The destructor goes through Stop() as well.
 */
#include "tests/support/TestHttpServer.h"

#include <cstdlib>
#include <stdexcept>

namespace carrom::testing {

TestHttpServer::TestHttpServer() : _server(std::make_unique<httplib::Server>()) {}

TestHttpServer::TestHttpServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : _server(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), _https(true) {}

TestHttpServer::~TestHttpServer() { Stop(); }

void TestHttpServer::Start() {
    // One request per connection: a kept-alive client connection would hold Stop() for seconds.
    _server->set_keep_alive_max_count(1);
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("test server could not bind to 127.0.0.1");
    // The port is already bound here; the wait below lasts until the loop runs, so a Stop()
    // straight after Start() has a running server to end.
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) std::this_thread::yield();
}

void TestHttpServer::Stop() {
    // Not joinable means never started or already stopped, so a repeated call does nothing.
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
}

std::string TestHttpServer::BaseUrl() const {
    return std::string(_https ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
}

TestCertificate TestCertificate::Create() {
    TestCertificate c;
    c.folder = std::filesystem::temp_directory_path() / ("carrom-cert-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(std::rand()));
    std::filesystem::create_directories(c.folder);
    c.certificate = c.folder / "cert.pem";
    c.key = c.folder / "key.pem";
    // -nodes leaves the key without a passphrase, so it loads unattended; the quotes let the paths
    // hold spaces.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                          "-addext subjectAltName=IP:127.0.0.1 -keyout '" + c.key.string() + "' -out '" +
                          c.certificate.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a test certificate");
    return c;
}

}  // namespace carrom::testing
