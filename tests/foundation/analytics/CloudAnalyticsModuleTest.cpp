/*
 * Takes events through the cloud module to their two ends: a file with one JSON object per line in
 * the data folder, and an HTTPS collector when an address is set. Most cases build an engine over
 * the test's own folder, add the module to the facade, report, and pump frames, because delivery,
 * the dependency check and the posts move on with them. The file is then read back and compared.
 * The last case calls the service directly, to see what it does when something odd already stands
 * at the file's name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/Prefs.h"
#include "engine/json/JsonDoc.h"
#include "engine/log/LogCapture.h"
#include "engine/net/HttpClient.h"
#include "engine/tasks/CompletionSource.h"
#include "foundation/analytics/AnalyticsService.h"
#include "engine/core/SceneObject.h"
#include "foundation/analytics/CloudAnalyticsFacadeExtension.h"
#include "foundation/analytics/CloudAnalyticsModule.h"
#include "foundation/analytics/TarnwickAnalytics.h"
#include "foundation/remote_config/CloudConnection.h"
#include "tests/foundation/CloudTestSupport.h"
#include "tests/support/HostileFiles.h"

namespace carrom {
namespace {

using testing::PumpUntil;

// A file that cannot be opened gives an empty list, so callers check the size before they index.
std::vector<eng::JsonDoc> ReadLines(const std::filesystem::path& file) {
    std::vector<eng::JsonDoc> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(eng::JsonDoc::parse(line));
    return lines;
}

// Whole numbers widen to int64_t and floats to double; 1 << 40 does not fit in 32 bits, so a
// narrowing on the way would show. 0.5 and 2.25 are exact in binary, which lets them be compared
// with ==. A Decimal and an empty value have no counterpart and become the unknown text, not a
// rounded number.
TEST(CloudAnalyticsModule, ValuesAreConvertedByTheirExactType) {
    using Value = AnalyticsService::Value;
    const std::string unknown(CloudAnalyticsModule::UnknownValueParam);
    struct Case {
        AnalyticsValue in;
        Value out;
    } cases[] = {
        {std::string("Coins"), std::string("Coins")},
        {int32_t{-7}, int64_t{-7}},
        {int64_t{1} << 40, int64_t{1} << 40},
        {0.5f, 0.5},
        {2.25, 2.25},
        {Decimal{1999, 2}, unknown},
        {std::monostate{}, unknown},
    };
    for (auto& c : cases) {
        auto [name, value] = CloudAnalyticsModule::ConvertPair({"p", c.in});
        EXPECT_EQ(name, "p");
        EXPECT_EQ(value, c.out) << "alternative " << c.in.index();
    }
}

// Gives these cases a suite name of their own; the folder and the certificate come from the base.
class CloudAnalytics : public testing::CloudTest {};

TEST_F(CloudAnalytics, EventsBecomeJsonLinesInThePersistentFolderAndArePostedToTheCollector) {
    auto collector = MakeHttpsServer();
    // The handler runs on the server's thread while the test reads the list, so both sides take
    // this lock.
    std::mutex mutex;
    std::vector<std::string> posted;
    collector->Server().Post("/events", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        posted.push_back(request.body);
        response.set_content("{}", "application/json");
    });
    collector->Start();

    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    eng::FramePump pump(engine);
    // The service finds its collector under this preference, which is set before the module is
    // added.
    eng::Prefs::Current().SetString(AnalyticsService::CollectorPrefsKey, collector->BaseUrl() + "/events");
    // The server's certificate is self-signed, so the client has to be told to accept it as an
    // authority, or the posts would fail.
    engine.Service<eng::HttpClient>().SetCaFile(CaFile());
    IAnalyticsFacade& facade = TarnwickAnalytics::Current();
    CloudAnalyticsFacadeExtension::AddCloudModule(facade);

    facade.Report("shop_purchase")->AddParam("item_name", "StrikerOak").AddParam("amount", 60).AddParam("share", 0.5f);
    facade.Report("rewarded_ad");
    auto file = AnalyticsService::Current().EventsFile();
    EXPECT_EQ(file, _dir / "AnalyticsEvents.jsonl");
    // The lock is let go between checks, so the handler can add a body while frames run.
    ASSERT_TRUE(PumpUntil(pump, [&] {
        std::lock_guard lock(mutex);
        return posted.size() == 2;
    }));

    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "shop_purchase");
    // Comparing the dumped text checks the order of the parameters as well as their values; 0.5f
    // is exact, so it prints without a tail of digits.
    EXPECT_EQ(lines[0]["params"].dump(), R"({"item_name":"StrikerOak","amount":60,"share":0.5})");
    EXPECT_TRUE(lines[0]["params"]["amount"].is_number_integer());
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
    EXPECT_EQ(lines[1]["event"], "rewarded_ad");
    EXPECT_EQ(lines[1]["params"].dump(), "{}");
    std::lock_guard lock(mutex);
    EXPECT_EQ(eng::JsonDoc::parse(posted[0]), lines[0]) << "the collector gets the same object";
    EXPECT_EQ(eng::JsonDoc::parse(posted[1]), lines[1]);
}

// Reports an event when the game quits, as the hub's disconnect does.
class QuitReporter final : public eng::Component {
protected:
    void OnApplicationQuit() override { TarnwickAnalytics::Current().Report("silent_disconnect")->AddParam("pings", 3); }
};

TEST_F(CloudAnalytics, AnEventOfTheQuitIsWrittenBeforeTheGameEnds) {
    std::filesystem::path file;
    {
        eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
        eng::FramePump pump(engine);
        IAnalyticsFacade& facade = TarnwickAnalytics::Current();
        CloudAnalyticsFacadeExtension::AddCloudModule(facade);
        eng::SceneObject::Create("Hub", engine.Scenes().PersistentScene()).AddComponent<QuitReporter>();
        facade.Report("session_start");
        pump.Frames(3);
        // Asked for while the engine still runs; the file itself is read after the engine is gone,
        // when the quit's event has been written too.
        file = AnalyticsService::Current().EventsFile();
        // The event reported during the quit gets no further pumped frame, so the ending has to
        // carry it through facade and module to the file.
        engine.Quit();
    }
    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "silent_disconnect");
    EXPECT_EQ(lines[1]["params"].dump(), R"({"pings":3})");
}

TEST_F(CloudAnalytics, WithoutACollectorEventsOnlyGoToTheFileAndAnAbsentCollectorIsReportedOnce) {
    eng::LogCapture log;
    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    eng::FramePump pump(engine);
    IAnalyticsFacade& facade = TarnwickAnalytics::Current();
    CloudAnalyticsFacadeExtension::AddCloudModule(facade);
    EXPECT_EQ(AnalyticsService::Current().CollectorAddress(), "") << "none by default";

    facade.Report("one");
    pump.Frames(3);
    EXPECT_EQ(ReadLines(AnalyticsService::Current().EventsFile()).size(), 1u);
    EXPECT_TRUE(log.Contains("CloudAnalyticsModule is successfully initialized."));

    // Port 1 on this machine stands for a collector that does not answer.
    AnalyticsService::Current().SetCollectorAddress("https://127.0.0.1:1/events");
    facade.Report("two");
    facade.Report("three");
    // Waits for both posts to end, not just for the first failure; otherwise the count below could
    // be taken too early.
    ASSERT_TRUE(PumpUntil(pump, [&] {
        return ReadLines(AnalyticsService::Current().EventsFile()).size() == 3 &&
               engine.Service<eng::HttpClient>().InFlight() == 0 && log.Contains("could not be posted");
    }));
    // Gives a second report of the failure time to turn up before counting.
    pump.Frames(3);
    size_t reported = 0;
    for (auto& entry : log.Entries()) reported += entry.message.find("could not be posted") != std::string::npos;
    EXPECT_EQ(reported, 1u) << "a collector that does not answer is reported once";
}

TEST_F(CloudAnalytics, EventsWaitForTheServicesAndAreDroppedWhenTheyStayUnavailable) {
    eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
    eng::FramePump pump(engine);
    // The test holds the open end of the check, so the services stay undecided until SetResult.
    eng::CompletionSource<CloudDependencyStatus> check;
    CloudConnection::SetDependencyCheck([&] { return check.Task(); });
    IAnalyticsFacade& facade = TarnwickAnalytics::Current();
    CloudAnalyticsFacadeExtension::AddCloudModule(facade);

    facade.Report("lost");
    pump.Frames(5);
    auto file = AnalyticsService::Current().EventsFile();
    EXPECT_FALSE(std::filesystem::exists(file)) << "held until the check ends";
    check.SetResult(CloudDependencyStatus::UnavailableDisabled);
    pump.Frames(5);
    EXPECT_FALSE(std::filesystem::exists(file));

    // This check has already ended well, so the module can deliver again: an earlier refusal is
    // not final.
    CloudConnection::SetDependencyCheck(
        [] { return eng::Task<CloudDependencyStatus>::FromResult(CloudDependencyStatus::Available); });
    facade.Report("kept");
    pump.Frames(3);
    auto lines = ReadLines(file);
    // One line, not two: the event refused earlier was dropped, not saved for later.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "kept");
}

// Whatever stands at the events file's name, an event neither freezes the game nor lands anywhere but
// in a file of the game's own; what stood there is kept aside when it was not a file.
TEST_F(CloudAnalytics, HostileEventsFileNeitherFreezesTheGameNorIsAppendedThrough) {
    using testing::Hostile;
    for (Hostile kind : testing::EveryHostileFile()) {
        SCOPED_TRACE(testing::NameOf(kind));
        // SetUp clears the folder once per test, not per kind, so leftovers of the previous kind
        // are removed here.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        const auto victim = _dir / "elsewhere.txt";
        std::ofstream(victim) << "someone else's file";
        const auto file = _dir / AnalyticsService::EventsFileName;
        testing::Plant(kind, file, R"({"event":"old"})", AnalyticsService::MaxFileBytes, victim);
        {
            eng::Engine engine(eng::EngineOptions{.dataDir = _dir});
            // Goes straight to the service, without facade, module or frames, so that writing the
            // file is the one thing under test.
            AnalyticsService::Current().LogEvent("purchase", {});
        }
        std::ifstream in(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's file");
        // symlink_status does not follow links, so a link left at this name fails here even if it
        // leads to a regular file.
        ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        std::ifstream events(file);
        std::string text(std::istreambuf_iterator<char>(events), {});
        // Looks in the last line alone, since older content may stand before it. The search for a
        // line break starts ahead of the final one: in "a\nb\n" it starts at 2, finds 1, and the
        // last line begins at 2. With a single line nothing is found, and npos + 1 wraps to 0, the
        // start of the text.
        EXPECT_TRUE(text.ends_with("\n") && text.find(R"("event":"purchase")", text.rfind('\n', text.size() - 2) + 1) !=
                                             std::string::npos)
            << text.substr(0, 80);
        // These kinds are not ordinary files, so they are expected to be moved aside under a new
        // name; for the others no such copy may appear.
        bool special = kind == Hostile::Fifo || kind == Hostile::Symlink || kind == Hostile::DevZeroLink ||
                       kind == Hostile::Directory;
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(_dir))
            kept += entry.path().filename().string().starts_with("AnalyticsEvents.jsonl.unreadable-");
        EXPECT_EQ(kept, special ? 1 : 0);
    }
}

}  // namespace
}  // namespace carrom
