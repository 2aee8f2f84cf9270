/*
 * Checks that structs become JSON text and are read back through a member template, Fields, that
 * hands members and their names to a visitor. UserData is the main subject: its defaults match
 * DefaultText, and the tests change it, write it, overlay text on it and compare the written text.
 * Reading works on an existing object, so members absent from the text keep what they held, while
 * text that does not fit must leave the object as it was. Reactive members are stored as an object
 * with a "value" key and tell subscribers about changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/PlainJson.h"
#include "engine/reactive/ReactiveProperty.h"

namespace {

using eng::PlainJson;

// The gap between the values shows that the number itself is stored: Silver is written as 3, not
// as its position or name.
enum class Frame { Gold = 0, Silver = 3 };

struct ItemStatus {
    std::string Name;
    int Level = 0;
    int Pieces = 0;

    // The string is the key in the JSON, and the order of these calls is the order in the text, so
    // renaming or moving a line changes what is written.
    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("Level", Level);
        v("Pieces", Pieces);
    }
};

struct Profile {
    eng::ReactiveProperty<int> level{1};
    eng::ReactiveProperty<std::string> name{"Guest"};

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("name", name);
    }
};

struct UserData {
    Profile profile;
    bool firstLaunch = true;
    int levelCache = 1;
    eng::ReactiveProperty<int> coinsAmount;
    float totalPlaytime = 0.1f;
    double ratio = 0.25;
    int64_t firstStartDateTicks = 630822816000000000;
    uint8_t small = 7;
    Frame frame = Frame::Silver;
    std::vector<std::string> equipedPurchases{"StrikerDefault", "PuckDefaultBlack"};
    std::vector<ItemStatus> itemStatuses{{"StrikerDefault", 1, 0}};
    // The elements of a vector of bool are proxies, not real bool references, so this list tests a
    // case the other lists do not.
    std::vector<bool> shots;
    // Written as null while it is empty.
    std::optional<int> bonus;
    std::vector<int> kept;  // kept in memory only: not declared below

    template <class V>
    void Fields(V& v) {
        v("profile", profile);
        v("firstLaunch", firstLaunch);
        v("levelCache", levelCache);
        v("coinsAmount", coinsAmount);
        v("totalPlaytime", totalPlaytime);
        v("ratio", ratio);
        v("firstStartDateTicks", firstStartDateTicks);
        v("small", small);
        v("frame", frame);
        v("equipedPurchases", equipedPurchases);
        v("itemStatuses", itemStatuses);
        v("shots", shots);
        v("bonus", bonus);
    }
};

// Mirrors the defaults and the Fields order of UserData, without spaces. A change to either must
// be made here too, as the failure test also uses this text to show that an object is untouched.
constexpr const char* DefaultText =
    R"({"profile":{"level":{"value":1},"name":{"value":"Guest"}},"firstLaunch":true,"levelCache":1,)"
    R"("coinsAmount":{"value":0},"totalPlaytime":0.1,"ratio":0.25,"firstStartDateTicks":630822816000000000,)"
    R"("small":7,"frame":3,"equipedPurchases":["StrikerDefault","PuckDefaultBlack"],)"
    R"("itemStatuses":[{"Name":"StrikerDefault","Level":1,"Pieces":0}],"shots":[],"bonus":null})";

TEST(PlainJson, WritesDeclaredMembersInDeclarationOrder) {
    UserData data;
    data.kept = {1, 2};
    EXPECT_EQ(PlainJson::ToJson(data), DefaultText);
}

TEST(PlainJson, ReadingBackGivesEveryDeclaredMember) {
    UserData data;
    data.profile.name.SetValue("Ann");
    data.coinsAmount.SetValue(250);
    data.totalPlaytime = 12.75f;
    data.frame = Frame::Gold;
    data.itemStatuses.push_back({"Power0", 0, 3});
    data.shots = {true, false, true};
    data.bonus = 5;
    std::string text = PlainJson::ToJson(data, 2);

    UserData back;
    // Removes the default entries, so the comparison below passes only if the list really came
    // from the text.
    back.equipedPurchases.clear();
    PlainJson::FromJsonOverwrite(back, text);
    EXPECT_EQ(PlainJson::ToJson(back), PlainJson::ToJson(data));
    EXPECT_EQ(back.profile.name.Value(), "Ann");
    EXPECT_EQ(back.itemStatuses.at(1).Pieces, 3);
    EXPECT_EQ(back.shots, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(back.bonus, 5);
}

TEST(PlainJson, OverlaySetsOnlyTheMembersPresent) {
    UserData data;
    data.levelCache = 4;
    data.profile.level.SetValue(9);
    // The "unknown" key matches no declared member and is passed over without an error.
    PlainJson::FromJsonOverwrite(
        data, R"({"profile":{"name":{"value":"Ann"}},"coinsAmount":{"value":30},"unknown":[1,2],"levelCache":5})");
    EXPECT_EQ(data.levelCache, 5);
    EXPECT_EQ(data.profile.name.Value(), "Ann");
    EXPECT_EQ(data.profile.level.Value(), 9) << "a nested object is overlaid too, not replaced";
    EXPECT_EQ(data.coinsAmount.Value(), 30);
    EXPECT_TRUE(data.firstLaunch);
    EXPECT_EQ(data.equipedPurchases.size(), 2u);

    PlainJson::FromJsonOverwrite(data, R"({"equipedPurchases":["A"],"profile":{"level":{}}})");
    EXPECT_EQ(data.equipedPurchases, std::vector<std::string>{"A"}) << "a list is replaced whole";
    EXPECT_EQ(data.profile.level.Value(), 9) << "a reactive object without \"value\" keeps its value";

    std::string before = PlainJson::ToJson(data);
    PlainJson::FromJsonOverwrite(data, "");
    EXPECT_EQ(PlainJson::ToJson(data), before) << "an empty text changes nothing";
}

TEST(PlainJson, TextThatDoesNotFitChangesNothingAndRaises) {
    // Two rows begin with a valid "levelCache":5, so a reader that assigned members as it went
    // would leave a 5 behind. The number rows go just beyond what fits: 3000000000 is over the int
    // limit of 2147483647, 256 is one past the 255 of a uint8_t, and 1.5 is not whole.
    struct Case {
        const char* text;
        const char* where;  // in the error message; empty for a syntax error
    } cases[] = {
        {R"({"levelCache":5,)", ""},
        {R"(not json)", ""},
        {R"([1,2])", "(root)"},
        {R"({"levelCache":5,"itemStatuses":[{"Name":"A"},{"Level":"two"}]})", "itemStatuses[1].Level"},
        {R"({"coinsAmount":5})", "coinsAmount"},
        {R"({"profile":{"level":{"value":"x"}}})", "profile.level.value"},
        {R"({"firstLaunch":1})", "firstLaunch"},
        {R"({"levelCache":1.5})", "levelCache"},
        {R"({"levelCache":3000000000})", "levelCache"},
        {R"({"small":-1})", "small"},
        {R"({"small":256})", "small"},
        {R"({"equipedPurchases":"A"})", "equipedPurchases"},
        {R"({"profile":[]})", "profile"},
        {R"({"totalPlaytime":"1.5"})", "totalPlaytime"},
    };
    for (const auto& c : cases) {
        UserData data;
        int notified = 0;
        auto subscription = data.coinsAmount.SubscribeToChanges([&](int) { ++notified; });
        try {
            PlainJson::FromJsonOverwrite(data, c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const eng::PlainJsonError& e) {
            // The path is searched for with its quotes, so a longer path that merely contains the
            // expected one does not pass.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + c.where + "'"), std::string::npos)
                << c.text << ": " << e.what();
        } catch (const nlohmann::json::parse_error&) {
            // Broken syntax surfaces as the library's own exception, so a row that names a member
            // must not end up here.
            EXPECT_STREQ(c.where, "") << c.text;
        }
        EXPECT_EQ(PlainJson::ToJson(data), DefaultText) << c.text;
        EXPECT_EQ(notified, 0) << c.text;
        subscription.Dispose();
    }
}

TEST(PlainJson, ReactiveValuesNotifyOnlyForRealChanges) {
    UserData data;
    std::vector<int> seen;
    auto subscription = data.coinsAmount.SubscribeToChanges([&](int v) { seen.push_back(v); });
    // The property already holds 0, so this read sets nothing new and stays silent; the 40 that
    // follows is the one change reported.
    PlainJson::FromJsonOverwrite(data, R"({"coinsAmount":{"value":0}})");
    PlainJson::FromJsonOverwrite(data, R"({"coinsAmount":{"value":40}})");
    EXPECT_EQ(seen, std::vector<int>{40});
    subscription.Dispose();
}

struct Numbers {
    float f = 0;
    double d = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    template <class V>
    void Fields(V& v) {
        v("f", f);
        v("d", d);
        v("big", big);
        v("huge", huge);
    }
};

TEST(PlainJson, NumbersKeepTheirShapes) {
    // A float is written with the digits it needs as a float: 0.1f gives 0.1, not the longer
    // 0.10000000149 it would show as a double. Whole values keep ".0", so they still read as
    // fractions.
    struct Case {
        float f;
        const char* text;
    } floats[] = {{0.1f, "0.1"}, {1.0f, "1.0"}, {-3.25f, "-3.25"}, {16777216.0f, "16777216.0"}, {1e-7f, "1e-07"}};
    for (const auto& c : floats) {
        Numbers n;
        n.f = c.f;
        EXPECT_EQ(PlainJson::ToDocument(n)["f"].dump(), c.text);
        Numbers back;
        PlainJson::FromJsonOverwrite(back, PlainJson::ToJson(n));
        EXPECT_EQ(back.f, c.f);
    }

    Numbers n;
    // JSON has no form for not-a-number, so it is written as null, and null read into a float
    // gives not-a-number again.
    n.f = std::nanf("");
    n.big = INT64_MIN;
    n.huge = UINT64_MAX;
    n.d = 0.1;
    std::string text = PlainJson::ToJson(n);
    EXPECT_EQ(text, R"({"f":null,"d":0.1,"big":-9223372036854775808,"huge":18446744073709551615})");
    Numbers back;
    PlainJson::FromJsonOverwrite(back, text);
    EXPECT_TRUE(std::isnan(back.f)) << "a save holding not-a-number still loads";
    EXPECT_EQ(back.big, INT64_MIN);
    EXPECT_EQ(back.huge, UINT64_MAX);
    // A whole value fits an integer even when written as 3.0, and a double takes a plain 2.
    // Compare 1.5 for levelCache, which is refused above.
    PlainJson::FromJsonOverwrite(back, R"({"big":3.0,"d":2})");
    EXPECT_EQ(back.big, 3);
    EXPECT_EQ(back.d, 2.0);
}

// Two parallel lists on disk, a map in memory, kept in step by the serialisation callbacks.
struct Counters {
    std::vector<std::string> keys;
    std::vector<int> values;
    std::map<std::string, int> map;

    // Clears the lists first, because writing the same object twice would otherwise double them.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (auto& [k, v] : map) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    void OnAfterDeserialize() {
        map.clear();
        // Stops at the shorter list, so keys a, b with the single value 1 give just a = 1. A
        // repeated key ends with its last value.
        for (size_t i = 0; i < keys.size() && i < values.size(); ++i) map[keys[i]] = values[i];
    }
    template <class V>
    void Fields(V& v) {
        v("keys", keys);
        v("values", values);
    }
};

TEST(PlainJson, SerialisationCallbacksRunAroundWritingAndReading) {
    Counters counters;
    counters.map = {{"a", 1}, {"b", 2}};
    std::string text = PlainJson::ToJson(counters);
    EXPECT_EQ(text, R"({"keys":["a","b"],"values":[1,2]})");
    // Fields does not declare the map, so it can be filled only by the callback that runs after
    // reading.
    Counters back;
    PlainJson::FromJsonOverwrite(back, text);
    EXPECT_EQ(back.map, counters.map);
}

TEST(PlainJson, InvalidTextBytesAreReplacedSoTheSaveStillWrites) {
    // The byte FF cannot occur in UTF-8. It comes out as EF BF BD, the encoding of the replacement
    // character U+FFFD, and the rest of the name is kept.
    ItemStatus item{"bad\xff", 1, 0};
    EXPECT_EQ(PlainJson::ToJson(item), "{\"Name\":\"bad\xEF\xBF\xBD\",\"Level\":1,\"Pieces\":0}");
}

}  // namespace
