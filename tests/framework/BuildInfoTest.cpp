/*
 * Builds version texts from their parts, from defaults, by Construct and from JSON.
 */
#include <gtest/gtest.h>

#include "engine/json/PlainJson.h"
#include "framework/ui/BuildInfo.h"

namespace {

TEST(BuildInfo, FormatsItsVersionTexts) {
    carrom::BuildInfo info;
    EXPECT_EQ(info.GetFullVersionName(), "1.0.0.");
    info.Construct(1, 4, 57, "a1b2c3");
    EXPECT_EQ(info.GetVersionName(), "1.4");
    EXPECT_EQ(info.GetFullVersionName(), "1.4.57.a1b2c3");
    info.Construct(2, 0, 15, "");
    EXPECT_EQ(info.GetFullVersionName(), "2.0.15.") << "four parts, the last one empty";

    carrom::BuildInfo fromConfig;
    // Fields missing from the JSON keep their defaults, so 1 and 0 remain around the 7.
    eng::PlainJson::FromJsonOverwrite(fromConfig, R"({"_minor": 7, "_vcsRevision": "ff01"})");
    EXPECT_EQ(fromConfig.GetFullVersionName(), "1.7.0.ff01");
}

}  // namespace
