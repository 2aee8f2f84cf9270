#include "engine/sdk/ads/HouseAdPresenter.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::sdk {
namespace {

constexpr Color Night{0.078f, 0.129f, 0.239f, 0.97f};
constexpr Color Panel{0.141f, 0.224f, 0.361f, 1};
constexpr Color Coins{0.961f, 0.773f, 0.259f, 1};
constexpr Color Secondary{0.722f, 0.78f, 0.867f, 1};
constexpr Color Danger{0.784f, 0.196f, 0.227f, 1};

SceneObject& OverlayCanvas(const char* name) {
    Engine& engine = Engine::Current();
    auto& object = SceneObject::Create(name, engine.Scenes().PersistentScene());
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetSortOrder(HouseAdPresenter::SortOrder);
    return object;
}

RectTransform& Child(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    auto& object = SceneObject::Create(name, &parent);
    auto& rect = RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

Text& Label(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, const std::string& value, float size,
            Color color) {
    auto& text = Child(parent, name, anchorMin, anchorMax).GetObject().AddComponent<Text>();
    text.SetPlainText(value);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(TextAlignment::Center);
    text.SetWrapping(true);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

void HouseAdView::Setup(const AdCreative& creative, Text* countdown, std::function<void(bool)> closed) {
    _length = creative.lengthSeconds;
    _countdown = countdown;
    _closed = std::move(closed);
}

void HouseAdView::OnUpdate() {
    if (!_closed) return;
    _elapsed += Time::UnscaledDeltaTime();
    if (Finished()) {
        End(true);
        return;
    }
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
    if (!Engine::HasCurrent() || _current) return false;
    SceneObject& root = OverlayCanvas("HouseAd");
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
    Ref<HouseAdView> handle(view);
    closeButton.OnClick().AddListener([handle] {
        if (handle) handle->Close();
    });
    _current = handle;
    return true;
}

bool HouseAdPresenter::PresentBanner(const AdCreative& creative) {
    if (!Engine::HasCurrent()) return false;
    if (_banner) return true;
    SceneObject& root = OverlayCanvas("HouseBanner");
    auto& strip = Child(root, "Strip", {0, 0}, {1, 0}).GetObject();
    auto& rect = RectTransform::Of(strip);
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
