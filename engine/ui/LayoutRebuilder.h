#pragma once

namespace eng {

class RectTransform;

// The layout pass: sizes asked for bottom-up, then set top-down, first along x and then along y
// (a label's height depends on the width it was given), and finally every element's local position.
// The UI system runs it for every canvas in FramePhase::Layout.
class LayoutRebuilder {
public:
    // At once, for `root` and everything under it.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace eng
