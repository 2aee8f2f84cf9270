/*
 * Drives the settings screen as a player would, by tapping objects found by path, and checks what
 * reaches the save file, the sound, the URL opener and the pixels drawn. SettingsRun wires the
 * real screen to a recording sound, a recording opener and fixed support texts, and must be shown
 * before anything is tapped. Links go first to the opener, and only if that fails does the
 * controller open a text page inside the game, so OpenPages tells the two routes apart. Two
 * smaller parts test the mail address and the desktop opener alone, the latter with shell scripts
 * in place of a browser.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/DeviceInfo.h"
#include "engine/sdk/desktop/DesktopOpener.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/SettingsSaveFile.h"
#include "framework/sound/ISoundController.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundSettingsFollower.h"
#include "match/ui/OptionController.h"
#include "menus/settings/PlaceStrikerSettingUpdater.h"
#include "menus/settings/SettingsScreen.h"
#include "menus/settings/SupportMail.h"
#include "tests/menus/MenuTestKit.h"
#include "tests/support/RecordingSound.h"

namespace carrom::testing {
namespace {

using namespace menu_look;

// Both uses of {userId} are filled, and the filled text is percent-encoded byte by byte where
// needed: a space becomes %20 and not a plus sign, a newline %0A, and ü its two UTF-8 bytes
// %C3%BC.
TEST(SupportMail, PlaceholdersAndReservedCharactersStayInsideTheirField) {
    Support support{"help@example.com", "Id {userId} v{buildVersion} / {userId}",
                    "A&b=c?d#e f\nlast {buildVersion} ünï"};
    std::string address = SupportMail::Address(support, "abc123", "1.4.57.a1b2");
    EXPECT_EQ(address,
              "mailto:help@example.com?subject=Id%20abc123%20v1.4.57.a1b2%20%2F%20abc123"
              "&body=A%26b%3Dc%3Fd%23e%20f%0Alast%201.4.57.a1b2%20%C3%BCn%C3%AF");
    // Exactly the two fields: nothing in the texts adds a third or ends one early.
    EXPECT_EQ(std::count(address.begin(), address.end(), '&'), 1);
    // One equals sign follows subject and one follows body; the one inside the text has become
    // %3D.
    EXPECT_EQ(std::count(address.begin(), address.end(), '='), 2);
    EXPECT_EQ(address.find('#'), std::string::npos);

    // A configured address cannot bring fields of its own.
    support.EmailTo = "help@example.com?cc=other@example.com";
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    // The configured address has been cut at its question mark, and an empty id and version still
    // give a well-formed subject field.
    EXPECT_EQ(SupportMail::Address(support, "", "").rfind("mailto:help@example.com?subject=", 0), 0u);
}

// A stand-in opener program that writes each argument it gets on a line of its own.
struct FakeOpenerProgram {
    // The stream is a temporary that closes at the end of its statement, so the script is complete
    // and no longer open for writing when it is started; Linux refuses to run a file that is. The
    // script appends, so arguments of several starts would pile up in the one record.
    explicit FakeOpenerProgram(const fs::path& folder) : script(folder / "fake-open"), record(folder / "opened") {
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string()
                              << "'; done\n";
        ::chmod(script.c_str(), 0755);
    }
    // The opener runs as a separate process, so its record appears some time after Open returns.
    // This polls every 10 ms, 300 times by default, then waits 50 ms more for the remaining lines.
    // If the record never appears the result is empty.
    std::vector<std::string> Arguments(int waitMs = 3000) const {
        for (int i = 0; i < waitMs / 10 && !fs::exists(record); ++i) ::usleep(10000);
        ::usleep(50000);
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path script, record;
};

TEST(DesktopOpener, StartsTheProgramWithTheAddressAsItsOnlyArgumentAndNoShell) {
    TestDataFolder folder;
    FakeOpenerProgram program(folder.path);
    eng::DesktopOpener opener(program.script.string());
    // A shell would run the touch between the brackets, split at the semicolon and strip the
    // quotes. Each of these would change the recorded argument or leave the file pwned behind.
    const std::string url = "https://example.com/a?b=1&c=$(touch " + (folder.path / "pwned").string() + ");x 'y'";
    ASSERT_TRUE(opener.Open(url));
    // Comparing with a list of one checks that the address arrived whole and that nothing was
    // passed beside it. It also waits for the program, so the check for pwned below comes after it
    // has run.
    EXPECT_EQ(program.Arguments(), std::vector<std::string>{url});
    EXPECT_FALSE(fs::exists(folder.path / "pwned")) << "nothing of the address ran as a command";

    // Refused before anything starts: options for the opener, several lines, other schemes.
    for (const char* bad : {"-h", "--manual", "file:///etc/passwd", "https://a\nb", "javascript:alert(1)", ""})
        EXPECT_FALSE(opener.Open(bad)) << bad;
    // A full path to a missing file makes Open itself report failure, while a bare name that is
    // found nowhere is already reported by IsAvailable.
    EXPECT_FALSE(eng::DesktopOpener((folder.path / "missing").string()).Open("https://example.com"));
    EXPECT_FALSE(eng::DesktopOpener("no-such-opener-program-here").IsAvailable());
}

// Keeps each address it is handed, even when it then reports failure, so a test can see what was
// tried as well as what was accepted.
class RecordingOpener final : public eng::IUrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return available;
    }
    // What Open answers. False makes the settings fall back to their packed texts.
    bool available = true;
    std::vector<std::string> opened;
};

struct SettingsRun {
    // The callback runs while the screen member is being built, and fills in the other members
    // through the captured this. That works only because they are declared before the screen and
    // so already exist.
    explicit SettingsRun(bool openerAvailable = true)
        : screen([this, openerAvailable](MenuScreen&, eng::Scene&, eng::SceneObject& canvas) {
              // Tests build a second SettingsSaveFile with this same name to read back what was
              // written, so the two names must stay equal.
              settings = std::make_shared<SettingsSaveFile>(SettingsData{}, "SettingsData");
              settings->Load();
              // Starts from the shipped configuration and replaces only the support texts; the
              // addresses of the terms and privacy pages stay as shipped and are compared with the
              // configuration itself.
              config = RemoteGlobalConfig::CreateShipped(SourceAssets() / "config");
              config->Data().Support = {"help@example.com", "Support {userId} {buildVersion}",
                                        "Device {userId} & build {buildVersion}"};
              build = std::make_shared<BuildInfo>();
              // Gives the version shown and mailed as 1.4.57.a1b2c3.
              build->Construct(1, 4, 57, "a1b2c3");
              opener = std::make_shared<RecordingOpener>();
              opener->available = openerAvailable;
              SoundManager::Setup(&sound);
              canvas.AddComponent<SoundSettingsFollower>().SetSettings(settings);
              // Build only makes the screen. The four setters below supply what its buttons and
              // switches work with, so they come before the first Show.
              controller = &SettingsScreen::Build(canvas, SourceAssets());
              controller->SetSettingsSaveFile(settings);
              controller->SetRemoteGlobalConfig(config);
              controller->SetBuildInfo(build);
              controller->SetUrlOpener(opener);
          }) {}
    // The sound manager was given the address of a member, so it has to let go before that member
    // is destroyed. A destructor's body runs before its members go.
    ~SettingsRun() { SoundManager::Setup(nullptr); }
    void Show() {
        // The task is dropped rather than awaited, and the frames that follow carry the showing
        // forward.
        eng::Forget(controller->ShowAsync());
        screen.driver.Frames(3);
    }

    // Declared first and so destroyed last, after the screen whose components may still use it.
    RecordingSound sound;
    std::shared_ptr<SettingsSaveFile> settings;
    std::shared_ptr<RemoteGlobalConfig> config;
    std::shared_ptr<BuildInfo> build;
    // Sees only what the controller sends it; a test that sets another opener on the controller
    // leaves this list empty.
    std::shared_ptr<RecordingOpener> opener;
    // Not owned: it points at a component on the canvas, so it must not be used after the screen
    // is gone.
    SettingsViewController* controller = nullptr;
    // Must stay last. Declared earlier, the initialisers of the members after it would run once
    // its callback had filled them, and would reset the controller to null and the pointers to
    // empty. Being last, it is also the first to be destroyed.
    MenuScreen screen;
};

// The tests tell a switch's state by counting pixels within 24 of this colour: more than 200 means
// on, fewer than 20 off. The gap leaves room for blended edges.
constexpr Rgb ToggleOnGreen = Rgb::Hex(0x3fae5a);

TEST(SettingsScreen, SwitchesWriteTheFileAndMusicOffMutesTheNextFrame) {
    fs::path dataFolder;
    {
        SettingsRun run;
        UiDriver& driver = run.screen.driver;
        dataFolder = run.screen.folder.path;
        run.Show();
        Picture shown(driver.Screenshot("settings"));
        ASSERT_TRUE(run.controller->View()->IsShown());
        EXPECT_GT(
            shown.Count(PixelRect::Of(driver.ScreenRectOf("Settings/Panel/MusicRow/MusicToggle")), ToggleOnGreen, 24),
            200);
        EXPECT_EQ(run.controller->View()->_versionText->GetText(), "1.4.57.a1b2c3");
        EXPECT_EQ(run.controller->View()->_facebookButtonText->GetText(), "Login");

        // Drops whatever was logged while the screen was set up and shown, so the exact comparison
        // below sees the effect of this tap alone.
        run.sound.log.clear();
        driver.Tap("Settings/Panel/MusicRow/MusicToggle", 1);
        EXPECT_FALSE(run.settings->Data().music.Value());
        EXPECT_EQ(run.sound.log, std::vector<std::string>{"mute music"}) << "muted in the frame after the tap";
        driver.Tap("Settings/Panel/ChatRow/ChatToggle");
        Picture off(driver.Screenshot("settings-music-chat-off"));
        EXPECT_LT(
            off.Count(PixelRect::Of(driver.ScreenRectOf("Settings/Panel/MusicRow/MusicToggle")), ToggleOnGreen, 24),
            20);
        EXPECT_FALSE(run.settings->Data().chatMessage.Value());
        // Neither tap touched this switch, so it shows that each toggle writes only its own
        // setting.
        EXPECT_TRUE(run.settings->Data().sound.Value());

        // The saved file has both, without any other save.
        SettingsSaveFile reread(SettingsData{}, "SettingsData");
        reread.Load();
        EXPECT_FALSE(reread.Data().music.Value());
        EXPECT_FALSE(reread.Data().chatMessage.Value());
        EXPECT_TRUE(reread.Data().tapToPlaceStriker.Value());
    }
}

TEST(SettingsScreen, PagesAndMailGoToTheDesktopOpener) {
    SettingsRun run;
    UiDriver& driver = run.screen.driver;
    run.Show();
    driver.Tap("Settings/Panel/TermsOfUseButton");
    driver.Tap("Settings/Panel/PrivacyPolicyButton");
    driver.Tap("Settings/Panel/SupportButton");
    const auto& terms = run.config->Data().TermsAndConditions;
    // Stops the test here if a tap went astray, since the lines below index the list.
    ASSERT_EQ(run.opener->opened.size(), 3u);
    EXPECT_EQ(run.opener->opened[0], terms.TermsOfUseUrl);
    EXPECT_EQ(run.opener->opened[1], terms.PrivacyPolicyUrl);
    // The id differs from one machine to the next, so the expected address is put together from
    // the real one. It goes in unescaped, which holds only while it has no character that needs
    // encoding.
    const std::string id = eng::DeviceInfo::UniqueIdentifier();
    // The ampersand of the configured body arrives as %26, while the bare one before body
    // separates the two fields.
    EXPECT_EQ(run.opener->opened[2], "mailto:help@example.com?subject=Support%20" + id +
                                         "%201.4.57.a1b2c3&body=Device%20" + id + "%20%26%20build%201.4.57.a1b2c3");
    // OpenPages lists the text pages drawn in the game, which open only when the opener does not
    // take an address.
    EXPECT_TRUE(run.controller->OpenPages().empty()) << "the desktop showed them";

    // The social sign-in and the language are not there yet.
    driver.Tap("Settings/Panel/FacebookButton", 30);
    // Null if the tap never brought the popup up, hence the assertion before it is used.
    auto* comingSoon = run.screen.Cached<ComingSoonPopup>();
    ASSERT_NE(comingSoon, nullptr);
    EXPECT_TRUE(comingSoon->GetObject().ActiveInHierarchy());
}

TEST(SettingsScreen, WithoutAnOpenerThePackedTextsShowAndBackClosesThePageFirst) {
    // The opener now answers false to each address, which sends each link to its packed text.
    SettingsRun run(false);
    UiDriver& driver = run.screen.driver;
    run.Show();
    driver.Tap("Settings/Panel/TermsOfUseButton");
    ASSERT_EQ(run.controller->OpenPages().size(), 1u);
    Picture page(driver.Screenshot("terms-of-use-packed"));
    auto* body = driver.Get("Settings/TextPage/Frame/Body").GetComponent<eng::Text>();
    EXPECT_NE(body->GetText().find("Coins and gems have no value"), std::string::npos);
    // The check above reads the text from the component; this one counts pixels near the text
    // colour inside the body's rectangle, and so also catches text that is set but clipped, hidden
    // or drawn elsewhere.
    EXPECT_GT(page.Count(PixelRect::Of(driver.ScreenRectOf("Settings/TextPage/Frame/Body")), Rgb::Hex(0x5a4c42), 60),
              200)
        << "the text is drawn inside its page";

    // A second page stacks over the first.
    run.controller->OpenInternalWebView("", "Privacy policy", run.controller->View()->_privacyPolicyText);
    driver.Frames(2);
    EXPECT_EQ(run.controller->OpenPages().size(), 2u);
    // Back takes one layer at a time: the two pages become one, the close button removes that one,
    // and only the next back reaches the settings.
    driver.PressBack();
    EXPECT_EQ(run.controller->OpenPages().size(), 1u);
    driver.Tap("Settings/TextPage/CloseButton");
    EXPECT_TRUE(run.controller->OpenPages().empty());
    EXPECT_TRUE(run.controller->View()->IsShown()) << "back closed the pages only";
    driver.PressBack();
    EXPECT_FALSE(run.controller->View()->IsShown());

    // Without a mail program the address and the filled subject are shown instead.
    run.Show();
    // The same controller is shown a second time after being closed, so this also covers
    // reopening.
    driver.Tap("Settings/Panel/SupportButton");
    ASSERT_EQ(run.controller->OpenPages().size(), 1u);
    {
        // The page's close button stands on the page, which covers the settings' back button below it.
        Picture packed(driver.Screenshot("support-packed"));
        const auto frame = driver.ScreenRectOf("Settings/TextPage/Frame");
        const auto close = driver.ScreenRectOf("Settings/TextPage/CloseButton");
        // Both ends of the button must lie strictly between the ends of the frame, so one that
        // sticks out on either side fails.
        EXPECT_GT(close.y, frame.y);
        EXPECT_LT(close.y + close.height, frame.y + frame.height) << "the close button hangs below the page";
        // Of the settings' back button only the page or its own close button shows.
        const auto back = driver.ScreenRectOf("Settings/Panel/BackButton");
        // Counts the pixels in the back button's rectangle that lie outside the close button and
        // are not within 12 of the page's colour. Each such pixel adds one, so zero means the page
        // hides the button completely.
        int showing = 0;
        for (int y = int(back.y); y < int(back.y + back.height); ++y)
            for (int x = int(back.x); x < int(back.x + back.width); ++x)
                showing += !close.Contains({float(x), float(y)}) && !packed.At(x, y).Near(Rgb::Hex(0xf4ead2), 12);
        EXPECT_EQ(showing, 0) << "the settings' back button shows beside the page";
    }
    auto* mail = driver.Get("Settings/TextPage/Frame/Body").GetComponent<eng::Text>();
    EXPECT_NE(mail->GetText().find("help@example.com"), std::string::npos);
    EXPECT_NE(mail->GetText().find("1.4.57.a1b2c3"), std::string::npos);
}

// A desktop whose opener starts but finds no browser or mail program (it says so by its exit status, as
// xdg-open does): the settings show the packed texts in the game, as with no opener at all; an opener that
// takes the address shows nothing in the game.
TEST(SettingsScreen, AnOpenerThatFindsNoBrowserOrMailProgramLeavesThePackedTexts) {
    SettingsRun run;
    UiDriver& driver = run.screen.driver;
    // Writes a shell script with the given body into the run's own folder and returns an opener
    // that starts it. The stream is closed before the script is run.
    auto opener = [&](const std::string& name, const std::string& body) {
        auto script = run.screen.folder.path / name;
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        ::chmod(script.c_str(), 0755);
        return std::make_shared<eng::DesktopOpener>(script.string());
    };
    run.Show();
    // One that ends well, and one still running past its verdict time, as a browser it started in the
    // foreground keeps it: both took the page.
    for (const char* body : {"exit 0", "sleep 5"}) {
        SCOPED_TRACE(body);
        // The first letter of the body names the file, giving opener-e and opener-s. With separate
        // files, a script that is still sleeping is not overwritten by the next one.
        run.controller->SetUrlOpener(opener(std::string("opener-") + body[0], body));
        driver.Tap("Settings/Panel/TermsOfUseButton");
        // The opener's program runs in real time, so the wait goes by the clock and not by a
        // number of frames. Half a second past the verdict time is needed: earlier, an empty list
        // of pages would only mean that nothing had been decided yet.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(eng::DesktopOpener::VerdictSeconds + 0.5);
        while (std::chrono::steady_clock::now() < until) {
            // Frames must keep running during the wait, or a page opened by a late verdict would
            // go unnoticed.
            driver.Frame();
            ::usleep(5000);
        }
        EXPECT_TRUE(run.controller->OpenPages().empty()) << "the desktop took the page";
    }

    // A non-zero exit status arrives only after Open has returned, so the fallback cannot rest on
    // Open's answer alone.
    run.controller->SetUrlOpener(opener("opener-3", "exit 3"));
    struct Case {
        const char* button;
        const char* shows;
    } cases[] = {{"Settings/Panel/TermsOfUseButton", "Coins and gems have no value"},
                 {"Settings/Panel/PrivacyPolicyButton", "The game keeps your progress"},
                 {"Settings/Panel/SupportButton", "help@example.com"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        driver.Tap(c.button);
        // The page opens some frames after the tap, once the script's exit has been noticed, so
        // the test waits for it and gives up after the limit.
        ASSERT_TRUE(driver.Until([&] { return run.controller->OpenPages().size() == 1; }, 600));
        driver.Frames(2);
        auto* body = driver.Get("Settings/TextPage/Frame/Body").GetComponent<eng::Text>();
        EXPECT_NE(body->GetText().find(c.shows), std::string::npos) << body->GetText();
        // Skips the 15 characters of "Settings/Panel/", which gives names such as
        // no-browser-TermsOfUseButton and keeps slashes out of them.
        Picture page(driver.Screenshot(std::string("no-browser-") + (c.button + 15)));
        EXPECT_GT(
            page.Count(PixelRect::Of(driver.ScreenRectOf("Settings/TextPage/Frame/Body")), Rgb::Hex(0x5a4c42), 60), 200)
            << "the text is drawn on its page";
        // Each case must end with no page open, or the wait for exactly one page in the next case
        // would be met by the old page.
        driver.Tap("Settings/TextPage/CloseButton");
        EXPECT_TRUE(run.controller->OpenPages().empty());
    }
}

TEST(SettingsScreen, MatchOptionsMenuOpensIt) {
    OptionController* options = nullptr;
    SettingsRun run;
    auto& canvas = *run.screen.canvas;
    auto& holder = eng::SceneObject::Create("Options", &canvas);
    // Inactive until its opener is set, so nothing that runs on activation finds it missing.
    holder.SetActive(false);
    options = &holder.AddComponent<OptionController>();
    // The match's options get only this opener from the controller, so they can bring up the
    // settings without knowing the screen.
    options->SetSettingsOpener(run.controller->Opener());
    holder.SetActive(true);
    run.screen.driver.Frames(1);
    options->OpenSettings();
    run.screen.driver.Frames(3);
    EXPECT_TRUE(run.controller->View()->IsShown());
}

TEST(SettingsScreen, TapToPlaceFollowsTheSettingAndSurvivesARestart) {
    SettingsRun run;
    auto& slider = Panel(*run.screen.canvas, "Slider", MenuArt::Current().DarkPanel(), {0, -700}, {800, 100});
    auto& updaterObject = eng::SceneObject::Create("TapToPlace", run.screen.canvas);
    // The updater gets its file and its image while inactive, and can apply the setting when it is
    // switched on.
    updaterObject.SetActive(false);
    auto& updater = updaterObject.AddComponent<PlaceStrikerSettingUpdater>();
    updater.SetSettingsSaveFile(run.settings);
    updater.SetSliderImage(&slider);
    updaterObject.SetActive(true);
    run.screen.driver.Frames(1);
    // The setting shows itself in whether the slider's image takes touches: it does while
    // tap-to-place is on, and stops once the switch is turned off.
    EXPECT_TRUE(slider.RaycastTarget());
    run.Show();
    run.screen.driver.Tap("Settings/Panel/TapToPlaceRow/TapToPlaceToggle");
    EXPECT_FALSE(slider.RaycastTarget());

    // A restart reads the switch back, and the updater applies it as soon as it is made.
    SettingsSaveFile next(SettingsData{}, "SettingsData");
    // A second file object under the same name plays the part of the next start, since it knows
    // only what was written to disk.
    next.Load();
    EXPECT_FALSE(next.Data().tapToPlaceStriker.Value());
    EXPECT_TRUE(next.Data().music.Value());
}

}  // namespace
}  // namespace carrom::testing
