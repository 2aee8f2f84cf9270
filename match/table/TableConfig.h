#pragma once
#include <string>
#include <vector>

namespace carrom {

// The values the editor would hold for the board and its physics, read from "config/Table.json".
// The defaults here are the shipped values.
struct TableConfig {
    struct Material {
        float friction = 0.1f;
        float bounciness = 0.9f;

        template <class V>
        void Fields(V& v) {
            v("friction", friction);
            v("bounciness", bounciness);
        }
    };

    struct Body {
        float radius = 0.27f;
        float mass = 1.0f;
        float linearDamping = 0.3f;
        float angularDamping = 0.5f;
        bool bullet = false;
        float tableFriction = 0.5f;
        Material material;

        template <class V>
        void Fields(V& v) {
            v("radius", radius);
            v("mass", mass);
            v("linearDamping", linearDamping);
            v("angularDamping", angularDamping);
            v("bullet", bullet);
            v("tableFriction", tableFriction);
            v("material", material);
        }
    };

    struct Sounds {
        std::vector<std::string> walls{"hit_wall"};
        std::vector<std::string> pieces{"hit_piece", "hit_piece_soft"};
        std::vector<std::string> falls{"pocket", "pocket_deep"};
        std::string slide = "slide";
        std::string placement = "placement";

        template <class V>
        void Fields(V& v) {
            v("walls", walls);
            v("pieces", pieces);
            v("falls", falls);
            v("slide", slide);
            v("placement", placement);
        }
    };

    // The playing surface is the square inside the walls, centred on the table's position.
    float boardHalfSize = 3.7f;
    // A pocket's centre lies this far from both walls of its corner.
    float pocketInset = 0.4f;
    float pocketTriggerRadius = 0.45f;
    // A captured piece rattles inside this ring instead of sliding on under the table's frame.
    float pocketCupRadius = 0.45f;
    Material wallMaterial{0.1f, 0.7f};
    Body piece;
    Body striker{0.33f, 1.5f, 0.3f, 0.5f, true, 0.5f, {0.1f, 0.9f}};

    int pieceLayer = 8;
    int hitLayer = 9;
    int pocketCupLayer = 10;
    std::string puckTag = "Puck";

    float pocketRadius = 0.45f;  // the capture radius
    float insideRatio = 0.6f;
    float minValue = 0.03f;
    float pullMaxVelocity = 2.0f;
    float pullForceRatio = 1.0f;
    int partitionsCount = 4;
    // A little more than a piece, so that a spot touching two pieces is still free.
    float freeSpotRadius = 0.29f;
    float fallScale = 0.8f;
    float fallDuration = 0.5f;
    float moveDuration = 0.4f;
    float slideMinSqrVelocity = 0.1f;
    Sounds sounds;

    template <class V>
    void Fields(V& v) {
        v("boardHalfSize", boardHalfSize);
        v("pocketInset", pocketInset);
        v("pocketTriggerRadius", pocketTriggerRadius);
        v("pocketCupRadius", pocketCupRadius);
        v("wallMaterial", wallMaterial);
        v("piece", piece);
        v("striker", striker);
        v("pieceLayer", pieceLayer);
        v("hitLayer", hitLayer);
        v("pocketCupLayer", pocketCupLayer);
        v("puckTag", puckTag);
        v("pocketRadius", pocketRadius);
        v("insideRatio", insideRatio);
        v("minValue", minValue);
        v("pullMaxVelocity", pullMaxVelocity);
        v("pullForceRatio", pullForceRatio);
        v("partitionsCount", partitionsCount);
        v("freeSpotRadius", freeSpotRadius);
        v("fallScale", fallScale);
        v("fallDuration", fallDuration);
        v("moveDuration", moveDuration);
        v("slideMinSqrVelocity", slideMinSqrVelocity);
        v("sounds", sounds);
    }
};

}  // namespace carrom
