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

}  // namespace
