#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Canvas.h"

namespace carrom {

// A screen's panel: its canvas shows and hides it. Subclasses may animate around that.
class ScreenView : public eng::Component {
public:
    eng::Canvas* Canvas() const { return _canvas.Get(); }
    bool IsShown() const { return _canvas && _canvas->Enabled(); }

    virtual eng::Task<> ShowAsync();
    virtual eng::Task<> HideAsync();

protected:
    void OnCreated() override { _canvas = GetObject().GetComponent<eng::Canvas>(); }

private:
    eng::Ref<eng::Canvas> _canvas;
};

// A panel that stands on another screen's canvas: it shows and hides by its object, leaving that
// canvas alone.
class ObjectScreenView : public ScreenView {
public:
    bool IsShown() const { return GetObject().ActiveSelf(); }

    eng::Task<> ShowAsync() override;
    eng::Task<> HideAsync() override;
};

}  // namespace carrom
