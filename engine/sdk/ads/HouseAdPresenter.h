#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/ads/IAdPresenter.h"

namespace eng {
class Text;
class SceneObject;
}  // namespace eng

namespace eng::sdk {

// A full-screen house advertisement on a canvas above everything else. It counts its length down on
// real time (it keeps running while the game's time is stopped) and closes itself at the end; its close
// button ends it early.
class HouseAdView final : public Component {
public:
    void Setup(const AdCreative& creative, Text* countdown, std::function<void(bool finished)> closed);
    // The close button's action.
    void Close();
    double Remaining() const { return _length - _elapsed; }
    bool Finished() const { return _elapsed >= _length; }

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void End(bool finished);

    double _length = 0;
    double _elapsed = 0;
    int _shownSeconds = -1;
    Text* _countdown = nullptr;  // a child of this object
    std::function<void(bool)> _closed;
};

// Shows house advertisements in the game window: full-screen ones on an overlay kept across scene
// changes, the banner as a strip along the bottom of the screen.
class HouseAdPresenter final : public IAdPresenter {
public:
    // Overlay canvases draw in this order; the advertisement covers every game screen.
    static constexpr int SortOrder = 30000;

    bool Present(const AdCreative& creative, std::function<void(bool finished)> closed) override;
    bool PresentBanner(const AdCreative& creative) override;
    void HideBanner() override;

    HouseAdView* Current() const { return _current.Get(); }
    SceneObject* Banner() const { return _banner.Get(); }

private:
    Ref<HouseAdView> _current;
    Ref<SceneObject> _banner;
};

}  // namespace eng::sdk
