#pragma once
#include <string>
#include <vector>

#include "match/rules/PuckType.h"

namespace carrom {

// One arrangement template as the editor would have laid it out: the root's name and its pieces, each
// with its type and its place relative to the root.
struct ArrangementConfig {
    struct Piece {
        std::string name;
        PuckType type = PuckType::None;
        float x = 0;
        float y = 0;

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("type", type);
            v("x", x);
            v("y", y);
        }
    };

    std::string id;
    std::vector<Piece> pucks;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("pucks", pucks);
    }
};

// The arrangement templates of the game, read from "config/Arrangements.json".
struct ArrangementsConfig {
    std::vector<ArrangementConfig> arrangements;

    template <class V>
    void Fields(V& v) {
        v("arrangements", arrangements);
    }
};

}  // namespace carrom
