#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "menus/screens/ScreenControllerBase.h"

namespace carrom {

// What a tab shows while it is selected: by default its own object, switched on and off.
class TabPage : public eng::Component {
public:
    virtual void SetActive(bool value);
};

// A page drawn by its own canvas, switched on and off.
class CanvasTabPage : public TabPage {
public:
    void SetActive(bool value) override;

protected:
    eng::Canvas* PageCanvas();

private:
    eng::Ref<eng::Canvas> _canvas;
};

// A page that is a whole screen: selecting it shows the screen's controller, leaving it hides it.
class ScreenControllerTabPage final : public TabPage {
public:
    void SetActive(bool value) override;

private:
    eng::Ref<ScreenControllerBase> _controller;
};

}  // namespace carrom
