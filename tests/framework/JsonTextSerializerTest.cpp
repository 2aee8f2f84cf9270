/*
 * Checks the JSON text format in both directions, along with the date and duration text inside it.
 * Each record lists its members once in a Fields template, and the serializer passes in a visitor
 * that writes or reads them by name. The tests compare exact text, then read partial, null and
 * broken input, and finally make a round trip. Read-only and get-only members are left out both
 * ways, and failures are logged as well as thrown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/TimeSpan.h"
#include "engine/log/LogCapture.h"
#include "framework/serialize/GetOnly.h"
#include "framework/serialize/JsonSerializationException.h"
#include "framework/serialize/JsonTextSerializer.h"
#include "framework/serialize/JsonTimeText.h"

namespace {

using carrom::JsonTextSerializer;
using eng::DateTime;
using eng::DateTimeKind;
using eng::TimeSpan;

// The values have a gap, so the 2 written for Gold is the enumerator's value and not its position.
enum class Rank { Bronze = 0, Gold = 2 };

struct AvatarDto {
    std::string url;
    int frame = 0;

    // One template serves writing and reading, so the names cannot drift apart. The order of the
    // calls is the order of the members in the text.
    template <class V>
    void Fields(V& v) {
        v("url", url);
        v("frame", frame);
    }
};

// Covers the supported member kinds with defaults that are easy to recognise. Most differ from the
// plain zero of their type, so a test can tell a member that was left alone from one that was
// cleared.
struct PlayerDto {
    std::string id = "guest";
    std::string name;
    int level = 1;
    // Too large for 32 bits, so narrowing on the way through would change it.
    int64_t coins = 5'000'000'000;
    float rating = 0.5f;
    double ratio = 0.1;
    bool online = false;
    Rank rank = Rank::Gold;
    std::vector<float> shots{1.5f, 2, -3.25f, 0.125f};
    std::map<std::string, float> powers{{"aim", 0.1f}};
    std::optional<float> bonus;
    // An optional float takes a different path from a plain one: it is written as a bare number,
    // 0.1, and not as quoted text with four decimals.
    std::optional<float> streak = 0.1f;
    // Differs from the defaults of AvatarDto itself, which makes it visible whether reading filled
    // this object in or reset it.
    AvatarDto avatar{"a.png", 2};
    std::shared_ptr<AvatarDto> frameAvatar;
    DateTime lastSeen = DateTime::FromCivil(2024, 3, 1, 12, 30, 5, 250, DateTimeKind::Utc);
    TimeSpan cooldown = TimeSpan::FromParts(1, 2, 3, 4, 500);
    // Being const, it reaches the visitor as something that cannot be assigned, and it does not
    // appear in the text.
    const int version = 3;
    int wins = 7;  // computed from the match history: get-only on the wire

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("level", level);
        v("coins", coins);
        v("rating", rating);
        v("ratio", ratio);
        v("online", online);
        v("rank", rank);
        v("shots", shots);
        v("powers", powers);
        v("bonus", bonus);
        v("streak", streak);
        v("avatar", avatar);
        v("frameAvatar", frameAvatar);
        v("lastSeen", lastSeen);
        v("cooldown", cooldown);
        v("version", version);
        // The tag keeps an otherwise writable member out of the text and out of reading.
        v("wins", wins, carrom::GetOnly{});
    }
};

struct Numbers {
    float f = 0;
    double d = 0;
    template <class V>
    void Fields(V& v) {
        v("f", f);
        v("d", d);
    }
};

// Two names that differ only in case, for the matching rules when reading.
struct Twins {
    std::string name;
    std::string Name;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("Name", Name);
    }
};

// The exact text for a default player: two-space indentation, plain floats quoted with four
// decimals, empty optionals and pointers as null. Changing a default or the field order above
// means changing this too.
constexpr const char* DefaultPlayerText = R"({
  "id": "guest",
  "name": "",
  "level": 1,
  "coins": 5000000000,
  "rating": "0.5000",
  "ratio": 0.1,
  "online": false,
  "rank": 2,
  "shots": [
    "1.5000",
    "2.0000",
    "-3.2500",
    "0.1250"
  ],
  "powers": {
    "aim": "0.1000"
  },
  "bonus": null,
  "streak": 0.1,
  "avatar": {
    "url": "a.png",
    "frame": 2
  },
  "frameAvatar": null,
  "lastSeen": "2024-03-01T12:30:05.25Z",
  "cooldown": "1.02:03:04.5000000"
})";

TEST(JsonTextSerializer, WritesTheWireFormat) {
    JsonTextSerializer serializer;
    EXPECT_EQ(serializer.Serialize(PlayerDto{}), DefaultPlayerText);

    PlayerDto player;
    player.frameAvatar = std::make_shared<AvatarDto>(AvatarDto{"f.png", 0});
    player.shots.clear();
    player.powers.clear();
    // A whole number in an optional float still gets a decimal point, 2.0, and empty containers
    // stay on one line instead of being broken open.
    player.bonus = 2;
    EXPECT_NE(serializer.Serialize(player).find(R"("shots": [],
  "powers": {},
  "bonus": 2.0,)"),
              std::string::npos);
    EXPECT_NE(serializer.Serialize(player).find(R"("frameAvatar": {
    "url": "f.png",
    "frame": 0
  },)"),
              std::string::npos);
}

// Some rows sit on edges. The float nearest to 1.00005 lies slightly below it and so rounds down
// to 1.0000. A tiny negative value loses its sign together with its digits. 123456.789f is really
// 123456.7890625, which gives .7891. Values that are not finite become quoted words, for JSON has
// no number for them.
TEST(JsonTextSerializer, WritesFloatsWithFourDecimalsAndDoublesAsNumbers) {
    struct Case {
        float f;
        const char* fText;
        double d;
        const char* dText;
    } cases[] = {
        {0.5f, R"("0.5000")", 0.5, "0.5"},
        {1.00005f, R"("1.0000")", 1e20, "1e+20"},
        {-0.00004f, R"("0.0000")", 2, "2.0"},
        {123456.789f, R"("123456.7891")", -0.125, "-0.125"},
        {std::numeric_limits<float>::quiet_NaN(), R"("NaN")", std::numeric_limits<double>::infinity(), R"("Infinity")"},
    };
    JsonTextSerializer serializer;
    for (const auto& c : cases) {
        std::string expected = std::string("{\n  \"f\": ") + c.fText + ",\n  \"d\": " + c.dText + "\n}";
        EXPECT_EQ(serializer.Serialize(Numbers{c.f, c.d}), expected);
    }
}

TEST(JsonTextSerializer, ReadsOnlyWhatTheTextHoldsAndTheTypeCanSet) {
    JsonTextSerializer serializer;
    // Mixes exact names, names in other cases, an unknown nested member and two members that
    // cannot be set. The unknown one has to be skipped with its whole content for the later ones
    // to be read.
    auto player = serializer.Deserialize<PlayerDto>(R"({
        "name": "Mira", "LEVEL": 12, "unknown": {"deep": [1, 2]}, "version": 9, "wins": 100,
        "avatar": {"frame": 5}, "Rating": 0.25, "shots": ["0.5000", 7]
    })");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, "Mira");
    EXPECT_EQ(player->level, 12) << "names match regardless of case when none matches exactly";
    EXPECT_FLOAT_EQ(player->rating, 0.25f) << "a float from a number";
    // The list replaces the four default shots instead of being appended, and its elements may be
    // quoted or bare numbers.
    EXPECT_EQ(player->shots, (std::vector<float>{0.5f, 7}));
    EXPECT_EQ(player->id, "guest") << "absent members keep their constructor values";
    EXPECT_EQ(player->coins, 5'000'000'000);
    EXPECT_EQ(player->avatar.url, "a.png") << "nested objects are filled in, not replaced";
    EXPECT_EQ(player->avatar.frame, 5);
    EXPECT_EQ(player->version, 3) << "a read-only member is never read";
    EXPECT_EQ(player->wins, 7) << "a get-only member is never read";
    EXPECT_EQ(player->powers.size(), 1u);
}

TEST(JsonTextSerializer, AnExactNameGoesBeforeACaseInsensitiveOne) {
    JsonTextSerializer serializer;
    // NAME matches neither member exactly and falls to the first declared one; Name then finds its
    // own member although name would also match loosely.
    auto twins = serializer.Deserialize<Twins>(R"({"NAME": "loose", "Name": "exact"})");
    ASSERT_TRUE(twins);
    EXPECT_EQ(twins->name, "loose") << "the first member of that name in another case";
    EXPECT_EQ(twins->Name, "exact");

    // Both texts end up in the same member, the second through the loose match, because an exact
    // match earlier does not close the member to later ones.
    auto last = serializer.Deserialize<Twins>(R"({"name": "first", "NAME": "second"})");
    EXPECT_EQ(last->name, "second") << "the text member read last wins";
    EXPECT_EQ(last->Name, "");
}

TEST(JsonTextSerializer, NullAndEmptyTextGiveNoObject) {
    JsonTextSerializer serializer;
    eng::LogCapture log;
    // Text without a value gives an empty result without an error in the log, so callers must test
    // the result before using it.
    EXPECT_FALSE(serializer.Deserialize<PlayerDto>("null"));
    EXPECT_FALSE(serializer.Deserialize<PlayerDto>(""));
    EXPECT_FALSE(serializer.Deserialize<PlayerDto>(" \n "));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);

    // An explicit null differs from an absent member: it clears the value. The avatar loses the
    // a.png that the player gave it and falls back to the empty url of its own type.
    auto player = serializer.Deserialize<PlayerDto>(
        R"({"name": null, "avatar": null, "bonus": null, "streak": null, "frameAvatar": null, "shots": null})");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, "");
    EXPECT_EQ(player->avatar.url, "") << "an object read as null is back to its constructor values";
    EXPECT_FALSE(player->streak);
    EXPECT_TRUE(player->shots.empty());
}

TEST(JsonTextSerializer, ErrorsAreLoggedAndThrown) {
    JsonTextSerializer serializer;
    // A well-formed answer nested far deeper than any record the server sends is refused as malformed.
    static const std::string deep = R"({"avatar": )" + std::string(60000, '[') + std::string(60000, ']') + "}";
    // Rows without a member are malformed text and must raise the parser's error; the others are
    // valid JSON with a value that does not fit. Quoted numbers suit floats but not integers, 1e40
    // exceeds the float range of about 3.4e38, and the hours of a duration end at 23. The path
    // shows the place, such as shots[1] for the second element.
    struct Case {
        const char* text;
        const char* member;  // named in the error, or null for malformed text
    } cases[] = {
        {R"({"name": "x",)", nullptr},
        {R"({"level": 1} trailing)", nullptr},
        {R"({"rating": null})", "rating"},
        {R"({"rating": "fast"})", "rating"},
        {R"({"rating": 1e40})", "rating"},
        {R"({"level": 2.5})", "level"},
        {R"({"level": "12"})", "level"},
        {R"({"online": 1})", "online"},
        {R"({"shots": ["1.0", true]})", "shots[1]"},
        {R"({"avatar": {"frame": []}})", "avatar.frame"},
        {R"({"lastSeen": "2024-02-30T00:00:00Z"})", "lastSeen"},
        {R"({"cooldown": "24:00:00"})", "cooldown"},
        {R"([1, 2])", "(root)"},
        {deep.c_str(), nullptr},
    };
    for (const auto& c : cases) {
        eng::LogCapture log;
        // Becomes true when the exception type fits the row, so an error of the wrong kind fails
        // the test just as a missing one does.
        bool threw = false;
        try {
            serializer.Deserialize<PlayerDto>(c.text);
        } catch (const carrom::JsonSerializationException& error) {
            threw = c.member != nullptr;
            EXPECT_NE(std::string(error.what()).find(std::string("'") + c.member + "'"), std::string::npos)
                << error.what();
        } catch (const eng::JsonDoc::parse_error&) {
            threw = c.member == nullptr;
        }
        EXPECT_TRUE(threw) << c.text;
        // Exactly one entry is expected even when the fault lies in a nested object, so inner
        // levels must not log again as the exception passes through.
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u) << c.text;
        EXPECT_TRUE(log.Contains("engine_debugger", eng::LogLevel::Error, "JsonTextSerializer")) << c.text;
    }
}

TEST(JsonTextSerializer, InvalidTextInAStringFailsToWrite) {
    JsonTextSerializer serializer;
    PlayerDto player;
    // The bytes 0xff and 0xfe do not occur in valid UTF-8, so the JSON library refuses to write
    // the string.
    player.name = "\xff\xfe";
    eng::LogCapture log;
    EXPECT_THROW(serializer.Serialize(player), eng::JsonDoc::type_error);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
}

TEST(JsonTextSerializer, RoundTripKeepsEverySettableMember) {
    JsonTextSerializer serializer;
    PlayerDto player;
    player.id = "p-17";
    // Quotes, a two-byte UTF-8 letter and a line break all have to survive escaping.
    player.name = "Ana \"the ace\" \xc3\xa9\n";
    player.level = 40;
    player.coins = -12;
    player.rating = 0.12345f;
    player.ratio = 1.0 / 3.0;
    player.online = true;
    player.rank = Rank::Bronze;
    player.shots = {0.33333f};
    player.powers = {{"x", 2.5f}, {"y", -1}};
    player.bonus = 0.7f;
    player.streak.reset();
    player.avatar = {"b.png", 9};
    player.frameAvatar = std::make_shared<AvatarDto>(AvatarDto{"c.png", 1});
    // A tick is 100 ns, so 1234567 ticks are 0.1234567 s, the finest fraction the text can carry.
    player.lastSeen = DateTime(DateTime::FromCivil(2031, 12, 31, 23, 59, 59, 0, DateTimeKind::Utc).Ticks() + 1234567,
                               DateTimeKind::Utc);
    player.cooldown = -TimeSpan::FromMilliseconds(1500.25);
    player.wins = 99;

    auto back = serializer.Deserialize<PlayerDto>(serializer.Serialize(player));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, player.id);
    EXPECT_EQ(back->name, player.name);
    EXPECT_EQ(back->level, 40);
    EXPECT_EQ(back->coins, -12);
    EXPECT_FLOAT_EQ(back->rating, 0.1235f) << "floats travel with four decimals";
    EXPECT_DOUBLE_EQ(back->ratio, 1.0 / 3.0);
    EXPECT_TRUE(back->online);
    EXPECT_EQ(back->rank, Rank::Bronze);
    EXPECT_EQ(back->shots, std::vector<float>{0.3333f});
    EXPECT_EQ(back->powers, (std::map<std::string, float>{{"x", 2.5f}, {"y", -1}}));
    EXPECT_EQ(back->bonus, 0.7f) << "a nullable float travels whole";
    EXPECT_FALSE(back->streak);
    EXPECT_EQ(back->avatar.url, "b.png");
    ASSERT_TRUE(back->frameAvatar);
    EXPECT_EQ(back->frameAvatar->url, "c.png");
    EXPECT_EQ(back->lastSeen.Ticks(), player.lastSeen.Ticks());
    EXPECT_EQ(back->lastSeen.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back->cooldown, player.cooldown);
    // The 99 set above was not written, so the new object shows its default.
    EXPECT_EQ(back->wins, 7);
}

TEST(JsonTimeText, DatesInIsoFormWithTheirKind) {
    eng::Engine engine;
    // A manual clock with a fixed offset of two hours makes local times independent of the machine
    // that runs the test.
    engine.Service<eng::Clock>().SetSource(std::make_shared<eng::ManualClock>(
        DateTime::FromCivil(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc), TimeSpan::FromHours(2)));
    using carrom::JsonTimeText;
    const DateTime noon = DateTime::FromCivil(2024, 3, 1, 12, 0, 0);
    // The kind decides the ending: Z for UTC, nothing when unspecified, the offset for local.
    // Trailing zeros of the fraction are dropped, so 10 ticks, one microsecond, become .000001.
    struct Write {
        DateTime value;
        const char* text;
    } writes[] = {
        {noon.WithKind(DateTimeKind::Utc), "2024-03-01T12:00:00Z"},
        {noon, "2024-03-01T12:00:00"},
        {noon.WithKind(DateTimeKind::Local), "2024-03-01T12:00:00+02:00"},
        {DateTime(noon.Ticks() + 1234567, DateTimeKind::Utc), "2024-03-01T12:00:00.1234567Z"},
        {DateTime(noon.Ticks() + 10, DateTimeKind::Utc), "2024-03-01T12:00:00.000001Z"},
    };
    for (const auto& w : writes) EXPECT_EQ(JsonTimeText::WriteDateTime(w.value), w.text);

    // Text with an offset is turned into local time: 14:30 at +04:30 is 10:00 UTC, which is 12:00
    // at +02:00. Digits after the seventh in a fraction are cut off.
    struct Parse {
        const char* text;
        DateTime value;
    } parses[] = {
        {"2024-03-01T12:00:00Z", noon.WithKind(DateTimeKind::Utc)},
        {"2024-03-01T12:00:00.1234567890Z", DateTime(noon.Ticks() + 1234567, DateTimeKind::Utc)},
        {"2024-03-01T10:00:00+00:00", noon.WithKind(DateTimeKind::Local)},
        {"2024-03-01T14:30:00+0430", noon.WithKind(DateTimeKind::Local)},
        {"2024-03-01 12:00", noon},
        {"2024-03-01", noon.Date()},
    };
    for (const auto& p : parses) {
        auto value = JsonTimeText::ParseDateTime(p.text);
        ASSERT_TRUE(value) << p.text;
        EXPECT_EQ(value->Ticks(), p.value.Ticks()) << p.text;
        EXPECT_EQ(value->Kind(), p.value.Kind()) << p.text;
    }
    for (const char* bad : {"2024-13-01", "2024-03-01T25:00:00", "2024-03-01T12:00:00Q", "03/01/2024", ""})
        EXPECT_FALSE(JsonTimeText::ParseDateTime(bad)) << bad;
}

TEST(JsonTimeText, DurationsAsDaysHoursMinutesSecondsAndFraction) {
    using carrom::JsonTimeText;
    // These rows hold in both directions. The day part appears when it is not zero, and the
    // fraction either has seven digits or is absent.
    struct Case {
        TimeSpan value;
        const char* text;
    } cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan::FromParts(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {-TimeSpan::FromMilliseconds(1500), "-00:00:01.5000000"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001"},
        {TimeSpan::FromHours(49), "2.01:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonTimeText::WriteTimeSpan(c.value), c.text);
        EXPECT_EQ(JsonTimeText::ParseTimeSpan(c.text), c.value) << c.text;
    }
    // A lone number counts days and a pair is hours and minutes. Surrounding blanks are accepted,
    // and .7 is read as a fraction, 700 ms.
    EXPECT_EQ(JsonTimeText::ParseTimeSpan("5"), TimeSpan::FromDays(5));
    EXPECT_EQ(JsonTimeText::ParseTimeSpan("01:30"), TimeSpan::FromMinutes(90));
    EXPECT_EQ(JsonTimeText::ParseTimeSpan(" 3.4:05:06.7 "), TimeSpan::FromParts(3, 4, 5, 6, 700));
    // The smallest tick count has no positive counterpart in 64 bits, so it cannot simply be
    // negated before its parts are split off.
    EXPECT_EQ(JsonTimeText::WriteTimeSpan(TimeSpan::FromTicks(INT64_MIN)), "-10675199.02:48:05.4775808");
    // Besides parts out of range and wrong separators, the last entry is a day count whose ticks
    // would overflow 64 bits.
    for (const char* bad : {"24:00:00", "00:60:00", "1.2.3", "--1", "1:2:3:4", "", "99999999999999"})
        EXPECT_FALSE(JsonTimeText::ParseTimeSpan(bad)) << bad;
}

}  // namespace
