#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonRead.h"

namespace {

std::string DeepArrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string DeepObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    text.append(depth, '}');
    return text;
}

// The reader gives the same document as the library's own parser, members in their written order.
TEST(JsonRead, ReadsWhatTheLibraryReads) {
    for (std::string text : {std::string(R"({"b": 1, "a": [true, null, -2, 3.5, "x\u00e9"], "c": {"z": {}, "y": []}})"),
                             std::string(R"([1, {"k": "v"}, [[]]])"), std::string("17"), std::string("\"text\""),
                             std::string(R"({"twice": 1, "other": 2, "twice": 3})"),
                             std::string(R"({"big": 18446744073709551615, "small": -9223372036854775808})"),
                             DeepArrays(eng::MaxJsonDepth), DeepObjects(eng::MaxJsonDepth)}) {
        eng::JsonDoc expected = eng::JsonDoc::parse(text);
        eng::JsonDoc read = eng::ReadJson(text);
        EXPECT_EQ(read, expected) << text.substr(0, 60);
        EXPECT_EQ(read.dump(), expected.dump()) << "same member order: " << text.substr(0, 60);
    }
    EXPECT_EQ(eng::ReadJson("{\"a\": 1 // note\n}", true), eng::JsonDoc({{"a", 1}})) << "comments when asked";
}

// Malformed text and text nested deeper than any document the game writes are refused alike, whatever
// the nesting is made of; 60,000 levels (120 KB) once overflowed the stack.
TEST(JsonRead, MalformedOrTooDeepTextIsAParseError) {
    std::string mixed;
    for (int i = 0; i < 30000; ++i) mixed += "[{\"a\":";
    struct Case {
        std::string text, why;
    } cases[] = {
        {"", "empty"},
        {"{\"a\": ", "unfinished"},
        {"[1, 2,]", "trailing comma"},
        {"{\"a\": 1} x", "text after the document"},
        {"{\"a\": 1 // note\n}", "comments unless asked"},
        {DeepArrays(eng::MaxJsonDepth + 1), "one array too deep"},
        {DeepObjects(eng::MaxJsonDepth + 1), "one object too deep"},
        {DeepArrays(60000), "arrays 60,000 deep"},
        {DeepObjects(60000), "objects 60,000 deep"},
        {mixed, "arrays and objects 60,000 deep, unfinished"},
    };
    for (auto& c : cases) EXPECT_THROW(eng::ReadJson(c.text), eng::JsonDoc::parse_error) << c.why;
}

// A large object (100,000 members, 1.3 MB, the size that once took 20 s) reads whole, in order, with a
// repeated member keeping its first place and its last value on both sides of where indexing starts.
TEST(JsonRead, ALargeObjectReadsWholeWithRepeatedMembersResolved) {
    constexpr int members = 100000;
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += "\"member" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("member3":"again","member99998":"late","member31":"edge")";
    text += "}";
    ASSERT_GT(text.size(), 1'300'000u);

    eng::JsonDoc document = eng::ReadJson(text);
    ASSERT_EQ(document.size(), size_t(members));
    auto it = document.begin();
    EXPECT_EQ(it.key(), "member0");
    std::advance(it, 3);
    EXPECT_EQ(it.key(), "member3");
    EXPECT_EQ(it.value(), "again");
    EXPECT_EQ(document["member31"], "edge");
    EXPECT_EQ(document["member99998"], "late");
    EXPECT_EQ(document["member99999"], 99999);
    EXPECT_EQ((--document.end()).key(), "member99999");
}

}  // namespace
