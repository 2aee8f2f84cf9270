/*
 * Holds a name and four layout vectors as plain values, set by the constructor or through Fields
 * and otherwise only read. No check ties the vectors together, so they reach the rectangle exactly
 * as given.
 */
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace carrom {

// A named placement of a UI rectangle, kept with a view's settings and applied with
// RectExtensions::SetPosition.
class UIPosition {
public:
    UIPosition() = default;
    UIPosition(std::string name_, eng::Vec2 sizeDelta_, eng::Vec2 anchoredPosition_, eng::Vec2 anchorMin_,
               eng::Vec2 anchorMax_)
        : name(std::move(name_)),
          sizeDelta(sizeDelta_),
          anchoredPosition(anchoredPosition_),
          anchorMin(anchorMin_),
          anchorMax(anchorMax_) {}

    const std::string& Name() const { return name; }
    eng::Vec2 SizeDelta() const { return sizeDelta; }
    eng::Vec2 AnchoredPosition() const { return anchoredPosition; }
    eng::Vec2 AnchorMin() const { return anchorMin; }
    eng::Vec2 AnchorMax() const { return anchorMax; }

    // Hands the visitor each member by reference under a fixed key, so it can read or write them.
    // The keys are separate from the member names: changing one breaks the match with data stored
    // under the old key.
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("sizeDelta", sizeDelta);
        v("anchoredPosition", anchoredPosition);
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
    }

private:
    std::string name;
    eng::Vec2 sizeDelta;
    eng::Vec2 anchoredPosition;
    eng::Vec2 anchorMin;
    eng::Vec2 anchorMax;
};

}  // namespace carrom
