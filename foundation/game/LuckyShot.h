#pragma once
#include <string>
#include <vector>

namespace carrom {

// The lucky-shot game: the reward table of a free and of a golden shot, and the product that sells
// golden shots.
struct LuckyShot {
    std::vector<int> Free;
    std::vector<int> Golden;
    int GoldenShotsCount = 0;
    std::string GoldenShotsProductId;

    template <class V>
    void Fields(V& v) {
        v("Free", Free);
        v("Golden", Golden);
        v("GoldenShotsCount", GoldenShotsCount);
        v("GoldenShotsProductId", GoldenShotsProductId);
    }
};

}  // namespace carrom
