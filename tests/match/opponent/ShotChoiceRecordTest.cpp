// The opponent's options and its chosen shot for a table of boards and seeds, as they were before the
// search was made faster. Any change to what it considers or picks shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "match/opponent/AiPredictionController.h"
#include "tests/match/opponent/OpponentTestKit.h"

namespace {

using namespace opponent_test;
using carrom::GameMode;
using carrom::ShotOption;
using Pieces = std::vector<carrom::ArrangementConfig::Piece>;

// The pieces are copied into the result, so they do not depend on the loaded configuration staying
// alive. Five recorded rows use this board, and editing the first arrangement in the asset
// invalidates them.
Pieces Opening() {
    return table_test::LoadConfig<carrom::ArrangementsConfig>("assets/config/Arrangements.json")
        .arrangements.at(0)
        .pucks;
}

// Pieces spread over the board, some on the opponent's baseline (y 2.6) so the free-spot search steps
// past them, and some close to the pockets.
Pieces Scattered() {
    // Names and order matter as much as positions: the hash takes in the name of each option's
    // piece and the sequence of the options.
    return {{"w0", PuckType::White, -2.0f, 2.55f}, {"w1", PuckType::White, 1.1f, 2.7f},
            {"w2", PuckType::White, 0.3f, -0.4f},  {"w3", PuckType::White, -3.0f, -3.1f},
            {"b0", PuckType::Black, 1.62f, 2.6f},  {"b1", PuckType::Black, -0.5f, 0.9f},
            {"b2", PuckType::Black, 2.4f, -1.7f},  {"b3", PuckType::Black, -1.4f, -2.2f},
            {"q", PuckType::Queen, 0.05f, 1.5f}};
}

Pieces Endgame() {
    return {{"w0", PuckType::White, 2.9f, 0.8f},
            {"b0", PuckType::Black, -0.2f, -2.9f},
            {"q", PuckType::Queen, -1.3f, 0.6f}};
}

// The rows below fill this by position, so the order of the fields is fixed. The first five fields
// are the input, the rest is the expected output.
struct Case {
    const char* board;
    GameMode mode;
    PuckType colour;
    int successfulShots;  // the human side's accuracy in percent
    uint64_t seed;
    // What was recorded.
    size_t optionCount;
    uint64_t optionsHash;
    const char* puck;
    int pocket;
    float sliderPosition;
    float directionX;
    float directionY;
    float forceMultiplier;
};

// Any name other than the first two gives the endgame board.
Pieces BoardOf(const std::string& name) {
    if (name == "opening") return Opening();
    if (name == "scattered") return Scattered();
    return Endgame();
}

// This is 64-bit FNV-1a: each byte is XORed in first and the result multiplied afterwards.
// Overflow is intended, as unsigned arithmetic wraps modulo 2^64. Swapping the two steps would
// change every recorded hash.
uint64_t Mix(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Takes the bytes of the float rather than its value, so even 0.0 and -0.0, which compare equal,
// give different hashes.
uint64_t Mix(uint64_t hash, float value) {
    return Mix(hash, &value, sizeof value);
}

// Goes component by component, so padding in the vector type could not leak into the hash.
uint64_t Mix(uint64_t hash, eng::Vec3 v) {
    return Mix(Mix(Mix(hash, v.x), v.y), v.z);
}

// Every field of every option, bit for bit, in order.
uint64_t HashOf(const std::vector<ShotOption>& options, const std::vector<carrom::PocketView*>& pockets) {
    uint64_t hash = 14695981039346656037ull;
    for (const ShotOption& o : options) {
        hash = Mix(Mix(Mix(Mix(hash, o.Direction), o.sliderPosition), o.strikerPosition), o.finalPoint);
        hash = Mix(Mix(Mix(hash, o.strikerToPuckInteractions), o.puckToPocketInteractions), o.angle);
        hash = Mix(Mix(Mix(hash, o.puckToPocketDirection), o.strikerToPuckDirection), o.forceMultiplier);
        // The name stands in for the piece because a pointer would differ from run to run. The
        // pocket is reduced to its index for the same reason.
        const std::string& name = o.puck->GetObject().Name();
        hash = Mix(hash, name.data(), name.size());
        int pocket = static_cast<int>(std::find(pockets.begin(), pockets.end(), o.pocket) - pockets.begin());
        hash = Mix(hash, &pocket, sizeof pocket);
    }
    return hash;
}

// Floats are written with up to nine significant digits, enough to restore the exact value. Seeds
// 1 and 2 share one options hash but pick White6 and White3: on the same board, mode and colour,
// seed and accuracy change the choice, not the options.
const Case Cases[] = {
    // clang-format off
    {"opening", GameMode::Classic, PuckType::White, 90, 1, 1957, 0xfdaa57b2f817ed6aull, "White6", 0, 0.0100000007f, 1.95130575f, -1.26496613f, 0.9527511f},
    {"opening", GameMode::Classic, PuckType::White, 50, 2, 1957, 0xfdaa57b2f817ed6aull, "White3", 1, 0.090000011f, 1.17476535f, -2.73174191f, 0.97881496f},
    {"opening", GameMode::Classic, PuckType::Black, 90, 3, 1971, 0xbe637f46a773ba52ull, "Black4", 1, 0.99000001f, -1.95130575f, -1.26496613f, 0.9527511f},
    {"opening", GameMode::Freestyle, PuckType::White, 90, 4, 3728, 0x9babc36bdd7c004cull, "Black4", 1, 0.949999988f, -1.77056193f, -1.25993073f, 0.9469226f},
    {"opening", GameMode::Freestyle, PuckType::White, 60, 5, 3728, 0x9babc36bdd7c004cull, "White6", 0, 0.839999974f, -1.80728602f, -1.17309761f, 0.965009093f},
    {"scattered", GameMode::Classic, PuckType::White, 90, 6, 938, 0xae8939729d7d5e65ull, "w0", 3, 0.389999986f, -1.02494359f, -0.320609331f, 0.622483552f},
    {"scattered", GameMode::Classic, PuckType::Black, 40, 7, 902, 0x74bed2e82f26d3fcull, "b1", 0, 0.984782577f, -2.4219923f, -1.23798847f, 0.980588377f},
    {"scattered", GameMode::Freestyle, PuckType::White, 90, 8, 1602, 0x0612997051304c60ull, "b3", 1, 0.197372392f, -0.454813004f, -4.69540644f, 0.998701036f},
    {"scattered", GameMode::Freestyle, PuckType::White, 70, 9, 1602, 0x0612997051304c60ull, "b1", 1, 0.209999993f, 0.451138973f, -1.27683783f, 0.949324369f},
    {"endgame", GameMode::Classic, PuckType::White, 90, 10, 178, 0x0eb549c815dbaa97ull, "q", 0, 0.449999988f, -0.797044158f, -1.46773624f, 0.703703761f},
    {"endgame", GameMode::Freestyle, PuckType::Black, 50, 11, 419, 0x1a0f14911584d679ull, "b0", 0, 0.939999998f, -1.73917603f, -5.43744183f, 0.998694777f},
    // clang-format on
};

TEST(ShotChoiceRecord, TheOptionsAndTheChosenShotMatchTheRecordForEachBoardAndSeed) {
    for (const Case& c : Cases) {
        // A new rig for each row restarts the seeded engine, so no row depends on those before it.
        OpponentRig rig(c.seed);
        rig.Arrange(BoardOf(c.board));
        // Replaces the rig's default of 90 before the opponent is started.
        rig.Stats().successfulShots = c.successfulShots;
        rig.Start(c.colour, c.mode);
        const std::vector<carrom::PocketView*> pockets = rig.Table().GetTableView()->Pockets();
        // The options are taken and hashed before the shot is generated. Keep that order, since
        // the record is compared under it.
        std::vector<ShotOption> options = rig.ai->GetShotOptions();
        uint64_t hash = HashOf(options, pockets);
        std::optional<ShotOption> shot = rig.ai->GenerateShot();
        // Fatal, because the lines below dereference the shot; it also ends the loop, so later
        // rows do not run. The message names the row itself, as the trace is set only afterwards.
        ASSERT_TRUE(shot) << c.board << " seed " << c.seed;
        int pocket = static_cast<int>(std::find(pockets.begin(), pockets.end(), shot->pocket) - pockets.begin());
        const std::string& puck = shot->puck->GetObject().Name();
        SCOPED_TRACE(std::string(c.board) + " seed " + std::to_string(c.seed));
        EXPECT_EQ(options.size(), c.optionCount);
        EXPECT_EQ(hash, c.optionsHash);
        EXPECT_EQ(puck, c.puck);
        EXPECT_EQ(pocket, c.pocket);
        // Exact comparison on purpose: a tolerance would hide a change in the order of the
        // floating-point steps.
        EXPECT_EQ(shot->sliderPosition, c.sliderPosition);
        EXPECT_EQ(shot->Direction.x, c.directionX);
        EXPECT_EQ(shot->Direction.y, c.directionY);
        EXPECT_EQ(shot->forceMultiplier, c.forceMultiplier);
    }
}

}  // namespace
