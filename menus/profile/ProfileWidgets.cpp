/*
 * Draws the equipped striker, the piece set and the level bar, and keeps them in step with the
 * save file. An updater subscribes at injection to the properties its widget shows; on a change it
 * looks up the view on its own object and hands it the current profile or level. Views take
 * pictures and titles from services that may be absent, and then leave the picture alone or blank
 * the text. Parts are held as Refs and checked at each use, so a view may lack some of them.
 */
#include "menus/profile/ProfileWidgets.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/extras/ReactiveExtension.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/skins/SkinInfo.h"
#include "season/levels/LevelConfig.h"

namespace carrom {
namespace {

// Takes the format by value and edits that copy. Only the first occurrence of each placeholder is
// replaced, 3 being the length of "{0}", and a missing one is skipped: "{0}/{1}" with 40 and 100
// gives "40/100".
std::string Fill(std::string format, int first, int second) {
    for (auto [key, value] : {std::pair{"{0}", first}, std::pair{"{1}", second}})
        if (auto at = format.find(key); at != std::string::npos) format.replace(at, 3, std::to_string(value));
    return format;
}

void Show(eng::Ref<eng::Image>& image, std::shared_ptr<eng::Sprite> sprite) {
    if (auto* i = image.Get()) i->SetSprite(std::move(sprite));
}

void Write(eng::Ref<eng::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetPlainText(value);
}

}  // namespace

// --- striker

void StrikerInfoView::Construct(eng::Resolver& resolver) {
    _skinInfo = resolver.TryGet<SkinInfo>();
    _itemDataProvider = resolver.TryGet<ItemDataProvider>();
    // The updater draws at its own injection, which may come before the bars' below this object.
    if (auto* properties = _propertiesView.Get(); properties && _itemDataProvider)
        properties->Construct(_itemDataProvider);
}

void StrikerInfoView::SetParts(eng::Image* image, eng::Image* powerImage, eng::Text* name, eng::Text* rarity) {
    _image = image;
    _powerImage = powerImage;
    _nameText = name;
    _rarityText = rarity;
}

void StrikerInfoView::SetProfile(const ProfileData& profileData) {
    const std::string& striker = profileData.strikerSkin.Value();
    if (auto* properties = _propertiesView.Get()) properties->SetupData(striker);
    // Without the skins the pictures stay as they were, while the texts below are still written.
    if (_skinInfo) {
        Show(_image, _skinInfo->GetStrikerSprite(striker));
        Show(_powerImage, _skinInfo->GetPowerSprite(profileData.powerSkin.Value()));
    }
    // An unknown striker, or no provider, gives null and so blank texts, rather than leaving the
    // previous striker's title under the new one.
    const StrikerInventoryItem* item = _itemDataProvider ? _itemDataProvider->GetStriker(striker) : nullptr;
    Write(_nameText, item ? item->Title : "");
    Write(_rarityText, item ? item->Rarity : "");
}

void StrikerInfoView::OnUpdate() {
    auto* power = _powerImage.Get();
    // A duration of zero or less stops the turning and also guards the division. At the default 10
    // seconds, a frame of 0.1 s turns the picture by 3.6 degrees.
    if (!power || _rotateDuration <= 0) return;
    // Clockwise and linear, wrapped so the angle never grows without bound.
    _angle = std::fmod(_angle - 360.0f * eng::Engine::Current().Time().deltaTime / _rotateDuration, 360.0f);
    power->GetObject().GetTransform().SetLocalEulerAngles({0, 0, _angle});
}

void StrikerInfoView::OnDisabled() {
    // The stored angle is reset with the picture; otherwise the next update would jump back to
    // where the turning stopped.
    _angle = 0;
    if (auto* power = _powerImage.Get()) power->GetObject().GetTransform().SetLocalEulerAngles({0, 0, 0});
}

// --- piece set

void PuckInfoView::Construct(eng::Resolver& resolver) {
    _skinInfo = resolver.TryGet<SkinInfo>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
}

void PuckInfoView::SetParts(std::vector<eng::Image*> images, eng::Text* name, eng::Text* rarity) {
    // A second call replaces the pictures instead of adding to them.
    _images.clear();
    for (auto* image : images) _images.emplace_back(image);
    _nameText = name;
    _rarityText = rarity;
}

void PuckInfoView::SetProfile(const ProfileData& profileData) {
    const std::string& puck = profileData.puckSkin.Value();
    if (_skinInfo)
        for (auto& image : _images) Show(image, _skinInfo->GetPuckSprite(puck));
    // No config and no entry for the set both end as an empty optional, which blanks the title and
    // rarity.
    auto data = _remoteGlobalConfig ? _remoteGlobalConfig->GetPuckData(puck) : std::nullopt;
    Write(_nameText, data ? data->Title : "");
    Write(_rarityText, data ? data->Rarity : "");
}

// --- level bar

void LevelInfoView::SetParts(eng::Slider* slider, eng::Text* levelXpText, std::string xpTextFormat) {
    _slider = slider;
    _levelXpText = levelXpText;
    _xpTextFormat = std::move(xpTextFormat);
}

void LevelInfoView::Setup(const LevelInfo& levelInfo) {
    if (auto* slider = _slider.Get()) {
        // The range is set before the value so that the value is measured against the new level's
        // span and not the old one's. WithoutNotify keeps this redraw from reaching the slider's
        // listeners as if it were input.
        slider->SetMinValue(0);
        slider->SetMaxValue(float(levelInfo.TotalXpOnLevel()));
        slider->SetValueWithoutNotify(float(levelInfo.CurrentXpOnLevel()));
    }
    Write(_levelXpText, Fill(_xpTextFormat, levelInfo.CurrentXpOnLevel(), levelInfo.TotalXpOnLevel()));
}

// --- updaters

static std::vector<const eng::ReactiveProperty<std::string>*> Watched(const ProfileData& profile,
                                                                      const StrikerInfoView*) {
    // The unnamed view pointer is never read; its type alone picks the overload. The addresses
    // point into the save file's profile, which the updater keeps alive by its shared pointer.
    return {&profile.strikerSkin, &profile.powerSkin};
}

static std::vector<const eng::ReactiveProperty<std::string>*> Watched(const ProfileData& profile, const PuckInfoView*) {
    return {&profile.puckSkin};
}

template <class TView>
void ProfileViewUpdater<TView>::Construct(eng::Resolver& resolver) {
    // Drops the subscriptions of an earlier injection, so that being constructed twice does not
    // redraw twice per change.
    OnDestroyed();
    _userSaveFile = resolver.Get<UserSaveFile>();
    eng::Ref<ProfileViewUpdater> self(this);
    auto redraw = [self] {
        if (auto* updater = self.Get()) updater->UpdateView();
    };
    // One redraw serves every watched property: it ignores which one changed and draws the whole
    // profile again.
    for (const auto* property : Watched(_userSaveFile->Profile(), static_cast<const TView*>(nullptr)))
        _subscriptions.push_back(ReactiveExtension::SubscribeOnValueChanged<std::string>(*property, redraw, this));
}

template <class TView>
void ProfileViewUpdater<TView>::UpdateView() {
    auto* view = GetObject().GetComponent<TView>();
    if (view && _userSaveFile) view->SetProfile(_userSaveFile->Profile());
}

template <class TView>
void ProfileViewUpdater<TView>::OnDestroyed() {
    for (auto& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
}

// The template's bodies are in this source file, so each view needs its instantiation here to
// link. A new view also needs its own Watched overload above.
template class ProfileViewUpdater<StrikerInfoView>;
template class ProfileViewUpdater<PuckInfoView>;

void LevelInfoUpdater::Construct(eng::Resolver& resolver) {
    OnDestroyed();
    // Fetched before the subscription is made, since UpdateView draws nothing without it.
    _levelConfig = resolver.TryGet<LevelConfig>();
    _userSaveFile = resolver.Get<UserSaveFile>();
    eng::Ref<LevelInfoUpdater> self(this);
    _subscription = ReactiveExtension::SubscribeOnValueChanged<int>(
        _userSaveFile->Data().xpAmount,
        [self](const int& xp) {
            if (auto* updater = self.Get()) updater->UpdateView(xp);
        },
        this);
}

void LevelInfoUpdater::UpdateView(int xp) {
    auto* view = GetObject().GetComponent<LevelInfoView>();
    // The amount is the player's total; the config turns it into the level and the progress within
    // it. Without a config the bar stays as it was.
    if (view && _levelConfig) view->Setup(_levelConfig->GetLevel(xp));
}

void LevelInfoUpdater::OnDestroyed() {
    _subscription.Dispose();
}

}  // namespace carrom
