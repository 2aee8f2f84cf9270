#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/net/HttpClient.h"
#include "tests/support/TestHttpServer.h"

namespace {

using carrom::testing::TestHttpServer;

// Runs frames until the task ends. The answer comes from a real socket, so this waits on the wall clock
// (bounded), and arrives through the main-thread queue.
template <class T>
void WaitFor(eng::FramePump& pump, eng::Task<T>& task) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        pump.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(task.IsCompleted());
}

struct HttpFixture : ::testing::Test {
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::HttpClient& http = engine.Service<eng::HttpClient>();
    TestHttpServer server;

    template <class T>
    void Wait(eng::Task<T>& task) { WaitFor(pump, task); }
};

TEST_F(HttpFixture, GetAndPostResumeOnTheMainThreadWithBodyAndHeaders) {
    std::string seenType, seenAuth, seenBody;
    server.Server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hi", "text/plain");
    });
    server.Server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        seenType = req.get_header_value("Content-Type");
        seenAuth = req.get_header_value("Authorization");
        seenBody = req.body;
        res.set_content("{\"ok\":true}", "application/json");
    });
    server.Start();

    auto get = http.GetAsync(server.BaseUrl() + "/hello");
    EXPECT_FALSE(get.IsCompleted()) << "results only arrive in a later frame";
    Wait(get);
    EXPECT_EQ(get.GetResult().code, 200);
    EXPECT_EQ(get.GetResult().body, "hi");

    auto post = http.PostJsonAsync(server.BaseUrl() + "/echo", "{\"a\":1}", 5, {{"Authorization", "Bearer t"}});
    Wait(post);
    EXPECT_EQ(post.GetResult().body, "{\"ok\":true}");
    EXPECT_EQ(seenType, "application/json");
    EXPECT_EQ(seenAuth, "Bearer t");
    EXPECT_EQ(seenBody, "{\"a\":1}");
}

TEST_F(HttpFixture, ErrorStatusesTimeOutsAndRefusalsAreErrorsTheCallerSees) {
    server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 401;
        res.set_content("no token", "text/plain");
    });
    server.Server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    server.Start();

    struct Case { std::string url; int timeout; eng::HttpError::Kind kind; long code; } cases[] = {
        {server.BaseUrl() + "/missing", 0, eng::HttpError::Kind::Protocol, 401},
        {server.BaseUrl() + "/slow", 1, eng::HttpError::Kind::Connection, 0},
        {"http://127.0.0.1:1/nothing-listens", 0, eng::HttpError::Kind::Connection, 0},
    };
    for (auto& c : cases) {
        auto task = http.GetAsync(c.url, {}, c.timeout);
        Wait(task);
        try {
            task.GetResult();
            ADD_FAILURE() << c.url << " succeeded";
        } catch (const eng::HttpError& e) {
            EXPECT_EQ(e.GetKind(), c.kind) << c.url;
            EXPECT_EQ(e.ResponseCode(), c.code) << c.url;
        }
    }
}

TEST(HttpsClient, CertificatesAreCheckedAndATrustedAuthorityIsAccepted) {
    auto cert = carrom::testing::TestCertificate::Create();
    eng::Engine engine;
    eng::FramePump pump{engine};
    auto& http = engine.Service<eng::HttpClient>();
    TestHttpServer server(cert.certificate, cert.key);
    server.Server().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    server.Start();

    auto untrusted = http.GetAsync(server.BaseUrl() + "/secure");
    WaitFor(pump, untrusted);
    EXPECT_THROW(untrusted.GetResult(), eng::HttpError);

    http.SetCaFile(cert.certificate);
    auto trusted = http.GetAsync(server.BaseUrl() + "/secure");
    WaitFor(pump, trusted);
    EXPECT_EQ(trusted.GetResult().body, "secret");
    std::filesystem::remove_all(cert.folder);
}

}  // namespace
