/*
 * Follows analytics events from a report, through the facade's queue, to the modules, and checks
 * the event and decimal values they carry. The facade cases build an engine first, since Current()
 * places the facade among that engine's persistent objects; the delivery cases then report and let
 * a frame or the quit deliver. Recording modules write into one shared log, so its order shows
 * both which event went first and which module got it first. The event and decimal cases at the
 * end need no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "foundation/analytics/AnalyticsConfig.h"
#include "foundation/analytics/AnalyticsEvent.h"
#include "foundation/analytics/AnalyticsFacade.h"
#include "foundation/analytics/TarnwickAnalytics.h"

namespace carrom {
namespace {

// Writes down what reaches it, as "module:event:parameter count".
class RecordingModule final : public IAnalyticsModule {
public:
    // The log is held by reference, so modules given the same one interleave their lines in it and
    // the order between modules can be checked.
    RecordingModule(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void Initialize() override {}
    void ReportEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        _log.push_back(_name + ":" + eventName + ":" + std::to_string(parameters.size()));
        // The line is written before the hook runs, so a hook that throws still leaves a trace of
        // the event.
        if (onEvent) onEvent(eventName);
    }
    // Empty by default; a test sets it to make the module fail or to report another event from
    // inside a delivery.
    std::function<void(const std::string&)> onEvent;

private:
    std::string _name;
    std::vector<std::string>& _log;
};

using Log = std::vector<std::string>;

TEST(AnalyticsFacade, EventsReachEveryModuleInOrderAtTheNextUpdateWithTheParametersAddedMeanwhile) {
    eng::Engine engine;
    eng::FramePump pump(engine);
    Log log;
    IAnalyticsFacade& facade = TarnwickAnalytics::Current();
    facade.AddModule(std::make_shared<RecordingModule>("a", log));
    facade.AddModule(std::make_shared<RecordingModule>("b", log));

    auto first = facade.Report("first");
    first->AddParam("x", 1);
    facade.Report("second");
    // The first event is still waiting although a second was reported after it, so this parameter
    // joins it too and the count below is 2.
    first->AddParam("y", "later");
    EXPECT_TRUE(log.empty());
    pump.Frame();
    // Delivery goes event by event, not module by module: both modules get the first event before
    // either sees the second.
    EXPECT_EQ(log, (Log{"a:first:2", "b:first:2", "a:second:0", "b:second:0"}));
    pump.Frame();
    EXPECT_EQ(log.size(), 4u) << "each event is delivered once";
}

// Reports an event when the game quits, as the hub's disconnect does.
class QuitReporter final : public eng::Component {
protected:
    // The parameter is added once Report has returned, so the 1 in the expected a:at_quit:1 shows
    // that the event was not sent before it was complete.
    void OnApplicationQuit() override { TarnwickAnalytics::Current().Report("at_quit")->AddParam("pings", 3); }
};

TEST(AnalyticsFacade, EventsReportedUpToAndAtTheQuitGoOutBeforeTheGameEnds) {
    // Stands outside the engine's scope because the last lines are written while the game ends and
    // are read afterwards.
    Log log;
    // The facade comes into being at the first Current(), so the reporter is added once before and
    // once after that; the result must not depend on the order.
    for (bool reporterFirst : {true, false}) {
        log.clear();
        {
            eng::Engine engine;
            eng::FramePump pump(engine);
            auto& reporter = eng::SceneObject::Create("Reporter", engine.Scenes().PersistentScene());
            if (reporterFirst) reporter.AddComponent<QuitReporter>();
            IAnalyticsFacade& facade = TarnwickAnalytics::Current();
            facade.AddModule(std::make_shared<RecordingModule>("a", log));
            if (!reporterFirst) reporter.AddComponent<QuitReporter>();
            pump.Frame();
            facade.Report("before_quit");
            // No frame follows the last report, so the ending itself has to deliver both events.
            engine.Quit();
        }
        EXPECT_EQ(log, (Log{"a:before_quit:0", "a:at_quit:1"})) << "reporter first " << reporterFirst;
    }
}

TEST(AnalyticsFacade, AFailingModuleIsLoggedAndStopsNeitherTheOthersNorLaterEvents) {
    eng::LogCapture capture;
    eng::Engine engine;
    eng::FramePump pump(engine);
    Log log;
    IAnalyticsFacade& facade = TarnwickAnalytics::Current();
    auto failing = std::make_shared<RecordingModule>("bad", log);
    // Throws for boom alone, so the later lines of this module show that one failure does not
    // remove it.
    failing->onEvent = [](const std::string& name) {
        if (name == "boom") throw std::runtime_error("module broke");
    };
    auto reporting = std::make_shared<RecordingModule>("good", log);
    // An event reported while events are delivered goes out in the same update.
    reporting->onEvent = [&](const std::string& name) {
        if (name == "boom") facade.Report("echo");
    };
    facade.AddModule(failing);
    facade.AddModule(reporting);

    facade.Report("boom");
    facade.Report("after");
    pump.Frame();
    // The failing module wrote its line before it threw, and the good one still got the same
    // event. While boom was delivered, after was already waiting, so echo comes last, yet within
    // the one frame.
    EXPECT_EQ(log, (Log{"bad:boom:0", "good:boom:0", "bad:after:0", "good:after:0", "bad:echo:0", "good:echo:0"}));
    EXPECT_TRUE(capture.Contains("engine_debugger", eng::LogLevel::Fatal, "module broke"));
}

TEST(AnalyticsFacade, TheFacadeIsMadeOnceOnItsOwnObjectThatOutlivesScenes) {
    eng::LogCapture capture;
    eng::Engine engine;
    eng::FramePump pump(engine);
    engine.Scenes().Register("Menu", [](eng::Scene&) {});
    // Asking does not create the facade; the first Current() does.
    EXPECT_FALSE(TarnwickAnalytics::IsInitialized());
    IAnalyticsFacade& facade = TarnwickAnalytics::Current();
    EXPECT_TRUE(TarnwickAnalytics::IsInitialized());
    EXPECT_EQ(&TarnwickAnalytics::Current(), &facade);
    // This case sets no configuration, which is logged and leaves a usable facade.
    EXPECT_TRUE(capture.Contains("No carrom::AnalyticsConfig at path - TarnwickAnalytics/AnalyticsConfig"));

    eng::SceneObject* object = engine.Scenes().PersistentScene().FindRoot("carrom::TarnwickAnalytics");
    ASSERT_NE(object, nullptr);
    engine.Scenes().LoadSceneImmediate("Menu");
    pump.Frame();
    EXPECT_EQ(&TarnwickAnalytics::Current(), &facade);
    EXPECT_NE(engine.Scenes().PersistentScene().FindRoot("carrom::TarnwickAnalytics"), nullptr);
}

TEST(AnalyticsFacade, TheBuildsConfigurationBuildsItsTemplatesUnderTheFacade) {
    eng::Engine engine;
    AnalyticsConfig::SetDefault(std::make_shared<AnalyticsConfig>(std::vector<AnalyticsConfig::Template>{
        [](eng::SceneObject& parent) { eng::SceneObject::Create("DebugView", &parent); },
        [](eng::SceneObject& parent) { eng::SceneObject::Create("ExtraModule", &parent); },
    }));
    // Called for its effect: making the facade runs the templates, so the configuration has to be
    // set before this. The children are there at once, in template order, without a frame.
    TarnwickAnalytics::Current();
    eng::SceneObject* object = engine.Scenes().PersistentScene().FindRoot("carrom::TarnwickAnalytics");
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->ChildCount(), 2u);
    EXPECT_EQ(object->GetChild(0).Name(), "DebugView");
    EXPECT_EQ(object->GetChild(1).Name(), "ExtraModule");
}

TEST(AnalyticsEvent, ParametersKeepTheirOrderAndTypeAndANameIsAddedOnlyOnce) {
    AnalyticsEvent event("shop_purchase");
    event.AddParam("item", "Oak").AddParam("amount", 5).AddParam("ratio", 0.5f).AddParam("price", Decimal{1999, 2});
    // A name is taken whatever the type of the new value, so both the number and the text are
    // refused.
    EXPECT_THROW(event.AddParam("amount", 6), std::invalid_argument);
    EXPECT_THROW(event.AddParam("amount", "six"), std::invalid_argument);
    ASSERT_EQ(event.Parameters().size(), 4u);
    EXPECT_EQ(event.GetParam<int32_t>("amount"), 5) << "the earlier value stays";
    EXPECT_EQ(event.Parameters()[0].first, "item");
    EXPECT_EQ(event.Parameters()[3].first, "price");

    EXPECT_TRUE(event.HasParam<std::string>("item"));
    EXPECT_FALSE(event.HasParam<int32_t>("item"));
    // A wrong type gives the same answer as an empty text would; HasParam tells the two apart.
    EXPECT_EQ(event.GetParam<std::string>("amount"), "") << "of another type: the default";
    EXPECT_EQ(event.RemoveParam<std::string>("amount"), "");
    EXPECT_EQ(event.Parameters().size(), 4u) << "nothing removed for the wrong type";
    EXPECT_EQ(event.RemoveParam<float>("ratio"), 0.5f);
    EXPECT_FALSE(event.HasParam<float>("ratio"));
    EXPECT_EQ(event.GetParam<Decimal>("price").ToString(), "19.99");
}

// A value is its first number divided by ten to the power of the second: 5 with 3 places gives
// 0.005, zeros filled in, and 7 with -2 gives 700. INT64_MIN is there because its positive
// counterpart does not fit in 64 signed bits, so negating it first would overflow.
TEST(Decimal, IsWrittenExactly) {
    struct Case {
        Decimal value;
        const char* text;
    } cases[] = {
        {{1999, 2}, "19.99"}, {{5, 3}, "0.005"}, {{-5, 1}, "-0.5"},
        {{42, 0}, "42"},      {{7, -2}, "700"},  {{INT64_MIN, 1}, "-922337203685477580.8"},
    };
    for (auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

}  // namespace
}  // namespace carrom
