/*
 * Drives the engine's HTTP client against real local servers and checks what a caller gets back:
 * bodies and headers, error kinds, certificate checks, redirect rules, size limits and reading off
 * the main thread. Tests register their routes, start the server, send a request that returns a
 * task, and run engine frames until that task completes. GetResult then returns the response or
 * throws an HttpError. Handlers run on server threads, so what they share with a test is either
 * read after the wait or counted in an atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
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
    // Twenty seconds is longer than the longest timeout a test passes explicitly (10), so such a
    // request can time out and still complete its task before the wait gives up.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        pump.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // ASSERT_TRUE returns from the enclosing function on failure, so this function has to return
    // void.
    ASSERT_TRUE(task.IsCompleted());
}

// Members are built in the order written and destroyed in reverse. The engine has to stay first,
// because the pump and the client reference are both made from it.
struct HttpFixture : ::testing::Test {
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::HttpClient& http = engine.Service<eng::HttpClient>();
    TestHttpServer server;

    template <class T>
    void Wait(eng::Task<T>& task) {
        WaitFor(pump, task);
    }
};

TEST_F(HttpFixture, GetAndPostResumeOnTheMainThreadWithBodyAndHeaders) {
    std::string seenType, seenAuth, seenBody;
    server.Server().Get("/hello",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    // The strings are captured by reference and written on a server thread. The test reads them
    // only after the wait, when the answer is back and the handler has returned.
    server.Server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        seenType = req.get_header_value("Content-Type");
        seenAuth = req.get_header_value("Authorization");
        seenBody = req.body;
        res.set_content("{\"ok\":true}", "application/json");
    });
    server.Start();

    auto get = http.GetAsync(server.BaseUrl() + "/hello");
    // No frame has run since the request was sent, so the task must still be open even if the
    // server has already answered.
    EXPECT_FALSE(get.IsCompleted()) << "results only arrive in a later frame";
    Wait(get);
    EXPECT_EQ(get.GetResult().code, 200);
    EXPECT_EQ(get.GetResult().body, "hi");

    auto post = http.PostJsonAsync(server.BaseUrl() + "/echo", "{\"a\":1}", 5, {{"Authorization", "Bearer t"}});
    Wait(post);
    EXPECT_EQ(post.GetResult().body, "{\"ok\":true}");
    // The call passes only an Authorization header, so this type was added by the client itself.
    EXPECT_EQ(seenType, "application/json");
    EXPECT_EQ(seenAuth, "Bearer t");
    EXPECT_EQ(seenBody, "{\"a\":1}");
}

TEST_F(HttpFixture, ErrorStatusesTimeOutsAndRefusalsAreErrorsTheCallerSees) {
    // The route exists and answers 401 itself, so the case tests a status with a body rather than
    // an unknown path.
    server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 401;
        res.set_content("no token", "text/plain");
    });
    server.Server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Sleeps half a second past the 1 second timeout its case passes, so the client gives up
        // first.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    server.Start();

    // An answer with an error status is a Protocol error that carries its code. When no answer
    // arrives, by timeout or refused connection, the kind is Connection and the code stays 0.
    struct Case {
        std::string url;
        int timeout;
        eng::HttpError::Kind kind;
        long code;
    } cases[] = {
        {server.BaseUrl() + "/missing", 0, eng::HttpError::Kind::Protocol, 401},
        {server.BaseUrl() + "/slow", 1, eng::HttpError::Kind::Connection, 0},
        {"http://127.0.0.1:1/nothing-listens", 0, eng::HttpError::Kind::Connection, 0},
    };
    for (auto& c : cases) {
        auto task = http.GetAsync(c.url, {}, c.timeout);
        Wait(task);
        try {
            // GetResult rethrows the request's failure here. An exception of another type would
            // not be caught below and would fail the test.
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
    server.Server().Get(
        "/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    server.Start();

    auto untrusted = http.GetAsync(server.BaseUrl() + "/secure");
    WaitFor(pump, untrusted);
    EXPECT_THROW(untrusted.GetResult(), eng::HttpError);

    // The server's own certificate doubles as the authority. Nothing else changes between the two
    // requests, so the different outcome comes from this call.
    http.SetCaFile(cert.certificate);
    auto trusted = http.GetAsync(server.BaseUrl() + "/secure");
    WaitFor(pump, trusted);
    EXPECT_EQ(trusted.GetResult().body, "secret");
    // Removed only after the last request, since the server and the client were both given files
    // from this folder.
    std::filesystem::remove_all(cert.folder);
}

// An https request answered with a redirect to plain http must not be sent on: the http server never
// sees it. Several statuses share that path, GET and POST alike.
TEST(HttpsClient, RedirectsFromHttpsToHttpAreRefused) {
    auto cert = carrom::testing::TestCertificate::Create();
    eng::Engine engine;
    eng::FramePump pump{engine};
    auto& http = engine.Service<eng::HttpClient>();
    // Trust has to be set up first. Otherwise each https request would fail on the certificate,
    // also with an HttpError, and the checks below would pass without a redirect ever being
    // received.
    http.SetCaFile(cert.certificate);

    std::atomic<int> plainHits = 0;
    TestHttpServer plain;
    plain.Server().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("{\"downgraded\":true}", "application/json");
    });
    plain.Server().Post("/collect", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("ok", "text/plain");
    });
    plain.Start();

    // Declared after the plain server and so destroyed before it, because its handlers hold a
    // reference to that server.
    TestHttpServer secure(cert.certificate, cert.key);
    for (int status : {301, 302, 303, 307, 308}) {
        auto path = "/" + std::to_string(status);
        // The status is captured by value because the handler runs long after this loop turn has
        // ended; the servers are captured by reference and outlive the requests.
        secure.Server().Get(path, [&, status](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plain.BaseUrl() + "/config", status);
        });
        secure.Server().Post(path, [&, status](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plain.BaseUrl() + "/collect", status);
        });
    }
    secure.Server().Get("/stays", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(secure.BaseUrl() + "/target", 302);
    });
    secure.Server().Get(
        "/target", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    secure.Start();

    for (int status : {301, 302, 303, 307, 308}) {
        auto url = secure.BaseUrl() + "/" + std::to_string(status);
        // Five statuses with two methods make ten requests, each finished before the next is sent.
        for (bool post : {false, true}) {
            auto task = post ? http.PostJsonAsync(url, "{}", 5) : http.GetAsync(url, {}, 5);
            WaitFor(pump, task);
            EXPECT_THROW(task.GetResult(), eng::HttpError) << status << (post ? " POST" : " GET");
        }
    }
    EXPECT_EQ(plainHits, 0) << "no request reached the plain http server";

    // A client that refused every redirect would pass the loop above; this request shows that only
    // the change to plain http is refused.
    auto stays = http.GetAsync(secure.BaseUrl() + "/stays", {}, 5);
    WaitFor(pump, stays);
    EXPECT_EQ(stays.GetResult().body, "secure") << "a redirect that stays on https is followed";
    std::filesystem::remove_all(cert.folder);
}

TEST_F(HttpFixture, ARedirectLoopEndsAfterAFewRequests) {
    std::atomic<int> hits = 0;
    server.Server().Get("/loop", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_redirect(server.BaseUrl() + "/loop", 302);
    });
    server.Server().Get("/hop", [&](const httplib::Request& req, httplib::Response& res) {
        // Counts down through the query: left=3 redirects to 2, then 1, then 0, which answers.
        // That makes three redirects and four requests, within the limit the loop runs into.
        int left = std::stoi(req.get_param_value("left"));
        if (left == 0)
            res.set_content("arrived", "text/plain");
        else
            res.set_redirect(server.BaseUrl() + "/hop?left=" + std::to_string(left - 1), 302);
    });
    server.Start();

    auto loop = http.GetAsync(server.BaseUrl() + "/loop", {}, 10);
    Wait(loop);
    try {
        loop.GetResult();
        ADD_FAILURE() << "a redirect loop succeeded";
    } catch (const eng::HttpError& e) {
        EXPECT_EQ(e.GetKind(), eng::HttpError::Kind::Connection) << e.what();
    }
    // A timeout is a Connection error too, so the kind alone does not show why the loop ended. The
    // count does: 1 + 5 = 6 requests at most.
    EXPECT_LE(hits, 6) << "the first request and at most five redirects";

    auto hops = http.GetAsync(server.BaseUrl() + "/hop?left=3", {}, 10);
    Wait(hops);
    EXPECT_EQ(hops.GetResult().body, "arrived") << "a short chain of redirects is followed";
}

// What a request may read is capped, whether the server declares the length or streams it; beyond the
// cap the request fails with a DataProcessing error and no partial body.
TEST_F(HttpFixture, AnswersBeyondTheSizeLimitFailClearly) {
    // Answers with a declared length, so the client can know the size before reading the body.
    auto sized = [](size_t bytes) {
        return [bytes](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(bytes, 'x'), "text/plain");
        };
    };
    // Answers in chunks without a declared length, so the client has to count the bytes as they
    // arrive.
    auto streamed = [](size_t bytes) {
        return [bytes](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [bytes, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
                                                 // The server calls this provider repeatedly, and the
                                                 // count of sent bytes lives in the lambda between
                                                 // calls. For 5000 bytes the first chunk is
                                                 // min(65536, 5000 - 0) = 5000, which finishes the
                                                 // body. Larger bodies go out in pieces of 64 KiB
                                                 // with a shorter last one.
                                                 std::string chunk(std::min<size_t>(64 * 1024, bytes - sent), 'y');
                                                 sent += chunk.size();
                                                 sink.write(chunk.data(), chunk.size());
                                                 // Without this call the server would not know the
                                                 // body is complete and would keep asking for more.
                                                 if (sent == bytes) sink.done();
                                                 return true;
                                             });
        };
    };
    // One byte over the default cap, the smallest body that must be refused.
    const size_t overDefault = eng::HttpRequest::DefaultMaxBodyBytes + 1;
    // The limit is inclusive: with a cap of 1000, a body of 1000 bytes passes and one of 1001
    // fails.
    server.Server().Get("/sized-small", sized(1000));
    server.Server().Get("/sized-big", sized(1001));
    server.Server().Get("/streamed-small", streamed(1000));
    server.Server().Get("/streamed-big", streamed(5000));
    server.Server().Get("/over-default", streamed(overDefault));
    server.Start();

    struct Case {
        std::string path;
        size_t limit;
        bool fits;
    } cases[] = {
        {"/sized-small", 1000, true},
        {"/sized-big", 1000, false},
        {"/streamed-small", 1000, true},
        {"/streamed-big", 1000, false},
        {"/over-default", eng::HttpRequest::DefaultMaxBodyBytes, false},
    };
    for (auto& c : cases) {
        eng::HttpRequest request;
        request.url = server.BaseUrl() + c.path;
        request.timeoutSeconds = 10;
        request.maxBodyBytes = c.limit;
        auto task = http.SendAsync(request);
        Wait(task);
        if (c.fits) {
            EXPECT_EQ(task.GetResult().body.size(), 1000u) << c.path;
            continue;
        }
        try {
            task.GetResult();
            ADD_FAILURE() << c.path << " was read whole";
        } catch (const eng::HttpError& e) {
            EXPECT_EQ(e.GetKind(), eng::HttpError::Kind::DataProcessing) << c.path << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
            EXPECT_TRUE(e.Body().empty()) << c.path;
        }
    }
}

// A request's own reading runs on the network thread before the result comes back; what it throws
// fails the request as an answer that could not be processed.
TEST_F(HttpFixture, AnAnswerCanBeReadOnTheNetworkThread) {
    server.Server().Get("/doc",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("42", "text/plain"); });
    server.Start();

    std::thread::id readOn;
    eng::HttpRequest request;
    request.url = server.BaseUrl() + "/doc";
    // The callback gets the response by reference and may change it; the caller receives the
    // changed body, here "42" plus " read".
    request.readOnWorker = [&](eng::HttpResponse& response) {
        readOn = std::this_thread::get_id();
        response.body += " read";
    };
    auto read = http.SendAsync(request);
    Wait(read);
    EXPECT_EQ(read.GetResult().body, "42 read");
    EXPECT_NE(readOn, std::this_thread::get_id());
    // A default thread id stands for no thread. The check above would also hold if the callback
    // had never run, so this one proves that it did.
    EXPECT_NE(readOn, std::thread::id());

    // The download itself succeeds again, so the error can only come from the callback. Its
    // message is passed on unchanged in the HttpError.
    request.readOnWorker = [](eng::HttpResponse&) { throw std::runtime_error("not a number I know"); };
    auto failed = http.SendAsync(request);
    Wait(failed);
    try {
        failed.GetResult();
        ADD_FAILURE() << "the failed reading was not reported";
    } catch (const eng::HttpError& e) {
        EXPECT_EQ(e.GetKind(), eng::HttpError::Kind::DataProcessing);
        EXPECT_STREQ(e.what(), "not a number I know");
    }
}

}  // namespace
