/*
 * Builds house advertisements out of ordinary UI objects and reports how a full-screen one ended.
 * Present assembles the canvas and attaches a view that holds the closed callback. The view counts
 * the time each frame, and the timer, the close button and the destruction of the object all lead
 * into one End, which reports once. The banner is a separate canvas without a timer and stays
 * until HideBanner or until something else destroys it.
 */
#include "engine/sdk/ads/HouseAdPresenter.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/SdkOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::sdk {
using namespace overlay;

void HouseAdView::Setup(const AdCreative& creative, Text* countdown, std::function<void(bool)> closed) {
    _length = creative.lengthSeconds;
    _countdown = countdown;
    _closed = std::move(closed);
}

void HouseAdView::OnUpdate() {
    // The callback doubles as the running flag: it is empty before Setup and after End.
    if (!_closed) return;
    _elapsed += Time::UnscaledDeltaTime();
    if (Finished()) {
        End(true);
        return;
    }
    // Rounded up, so 4.2 seconds left reads as 5 and the last fraction of a second as 1. The label
    // is rewritten only when this whole number changes.
    const int seconds = static_cast<int>(std::ceil(Remaining()));
    if (_countdown && seconds != _shownSeconds) {
        _shownSeconds = seconds;
        _countdown->SetPlainText("Ad ends in " + std::to_string(seconds) + " s");
    }
}

void HouseAdView::Close() {
    End(Finished());
}

void HouseAdView::End(bool finished) {
    if (!_closed) return;
    // Taken out and cleared before Destroy, because destruction leads to OnDestroyed and so back
    // into End, which must then find nothing to report. The callback runs last, from a local copy,
    // and uses no member of the view.
    auto closed = std::move(_closed);
    _closed = nullptr;
    GetObject().Destroy();
    closed(finished);
}

// A scene torn down under the advertisement still ends it, so the network never waits on it for ever.
void HouseAdView::OnDestroyed() {
    End(Finished());
}

bool HouseAdPresenter::Present(const AdCreative& creative, std::function<void(bool finished)> closed) {
    // One full-screen advertisement at a time: while a view is up the caller gets false and its
    // callback is not kept.
    if (!Engine::HasCurrent() || _current) return false;
    SceneObject& root = overlay::Canvas("HouseAd", SortOrder);
    auto& background = Child(root, "Background", {0, 0}, {1, 1}).GetObject().AddComponent<Image>();
    background.SetColor(Night);  // also takes every touch meant for the game below
    auto& panel = Child(root, "Panel", {0.08f, 0.3f}, {0.92f, 0.7f}).GetObject().AddComponent<Image>();
    panel.SetColor(Panel);
    panel.SetRaycastTarget(false);
    Label(panel.GetObject(), "Headline", {0.05f, 0.6f}, {0.95f, 0.9f}, creative.headline, 88, Coins);
    Label(panel.GetObject(), "Body", {0.05f, 0.25f}, {0.95f, 0.6f}, creative.body, 52, Color::White());
    Text& countdown = Label(root, "Countdown", {0.1f, 0.2f}, {0.9f, 0.26f}, "", 44, Secondary);

    auto& closeRect = Child(root, "CloseButton", {1, 1}, {1, 1});
    closeRect.SetSizeDelta({140, 140});
    closeRect.SetAnchoredPosition({-100, -100});
    auto& closeImage = closeRect.GetObject().AddComponent<Image>();
    closeImage.SetColor(Danger);
    Label(closeRect.GetObject(), "Caption", {0, 0}, {1, 1}, "X", 72, Color::White());
    auto& closeButton = closeRect.GetObject().AddComponent<Button>();

    auto& view = root.AddComponent<HouseAdView>();
    view.Setup(creative, &countdown, std::move(closed));
    // The click handler keeps a Ref and tests it before use, so it does not rely on the view still
    // being there.
    Ref<HouseAdView> handle(view);
    closeButton.OnClick().AddListener([handle] {
        if (handle) handle->Close();
    });
    _current = handle;
    return true;
}

bool HouseAdPresenter::PresentBanner(const AdCreative& creative) {
    if (!Engine::HasCurrent()) return false;
    // A banner already up counts as success and keeps its present text.
    if (_banner) return true;
    SceneObject& root = overlay::Canvas("HouseBanner", SortOrder);
    auto& strip = Child(root, "Strip", {0, 0}, {1, 0}).GetObject();
    auto& rect = RectTransform::Of(strip);
    // Both anchors lie on the bottom edge, so this offset alone gives the strip its height.
    rect.SetOffsetMax({0, 150});
    strip.AddComponent<Image>().SetColor(Panel);
    Label(strip, "Headline", {0, 0}, {1, 1}, creative.headline + "  " + creative.body, 44, Coins);
    _banner = Ref<SceneObject>(root);
    return true;
}

void HouseAdPresenter::HideBanner() {
    if (_banner) _banner->Destroy();
    _banner = nullptr;
}

}  // namespace eng::sdk
