#pragma once
#include "engine/core/Math.h"

namespace carrom {

// What the editor would hold for the two strikers, their aim guides and the human side's slider.
// World values are in world units (the board is 7.4 wide, centred on the origin); slider values in
// canvas units of the 1080 x 1920 reference screen.
struct StrikerSceneConfig {
    struct Side {
        eng::Vec3 left;
        eng::Vec3 right;
        // Where the striker slides in from and out to, relative to its place.
        eng::Vec2 showOffset;
    };

    Side player{{-2.3f, -2.6f, 0}, {2.3f, -2.6f, 0}, {0, -1.2f}};
    Side opponent{{-2.3f, 2.6f, 0}, {2.3f, 2.6f, 0}, {0, 1.2f}};
    float showDuration = 0.4f;
    float moveDuration = 0.2f;
    // A little larger than the striker, so a finger that lands on its rim still takes it.
    float touchRadius = 0.5f;

    float emblemSize = 0.36f;
    float emblemFadeDuration = 0.2f;
    float emblemRotateDuration = 10;

    eng::Color overlapColor{1, 0, 0, 1};
    float overlapAlpha = 0.6f;
    float overlapDuration = 0.2f;

    float lerpDuration = 0.1f;
    float arrowThickness = 0.16f;
    eng::Color arrowMinColor{1, 0.95f, 0.55f, 1};
    eng::Color arrowMaxColor{1, 0.25f, 0.1f, 1};
    eng::Color circleColor{1, 1, 1, 0.35f};
    eng::Color frontDotColor{1, 1, 1, 0.9f};
    eng::Color backDotColor{1, 1, 1, 0.45f};
    // Enough dots that the line ahead reaches its full length at the longest pull and the highest aim level.
    int dotCount = 60;
    float dotStep = 0.12f;
    float dotSize = 0.07f;
    float dotFrontAdditionalLength = 2;
    float dotEndScaleLength = 0.5f;
    // The playing surface, in world units: no dot of the guide is drawn past its walls. A half size of 0
    // leaves the guide unbounded.
    eng::Vec2 boardCentre{0, 0};
    float boardHalfSize = 0;

    eng::Vec2 sliderSize{820, 80};
    // From the bottom centre of the screen: right under the board, clear of the side's panel below.
    eng::Vec2 sliderPosition{0, 372};
    float sliderHandleSize = 130;
    float sliderEmblemSize = 70;
    eng::Color sliderTrackColor{0.1f, 0.07f, 0.04f, 0.6f};

    // Sorting orders: pieces draw at 0..3, the guides above them and the striker above the guides.
    int aimSortingOrder = 10;
    int strikerSortingOffset = 20;
    int emblemSortingOrder = 30;
};

}  // namespace carrom
