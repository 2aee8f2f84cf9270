#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace carrom {

// The layout of the pieces of one arrangement template, as the match's start data carries it.
struct ArrangementData {
    struct PuckData {
        std::string name;  // the piece's object name in the template; unique within it
        float x = 0;       // relative to the arrangement's root
        float y = 0;

        eng::Vec2 LocalPosition() const { return {x, y}; }

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("x", x);
            v("y", y);
        }
    };

    std::string id;  // the name of the template it was made from
    std::vector<PuckData> pucks;
    bool mirrored = false;  // carried along; nothing in the match reads or sets it

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("pucks", pucks);
        v("mirrored", mirrored);
    }
};

}  // namespace carrom
