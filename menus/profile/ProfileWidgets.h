#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/game/ProfileData.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "season/levels/LevelInfo.h"

namespace carrom {

class ItemDataProvider;
class LevelConfig;
class RemoteGlobalConfig;
class SkinInfo;
class UserSaveFile;

// The equipped striker with its power: pictures, the striker's title, rarity and bars. The power's picture
// turns a full circle every `RotateDuration` seconds while the widget is enabled.
class StrikerInfoView final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetParts(eng::Image* image, eng::Image* powerImage, eng::Text* name, eng::Text* rarity);
    void SetPropertiesView(StrikerPropertiesView* propertiesView) { _propertiesView = propertiesView; }
    void SetRotateDuration(float seconds) { _rotateDuration = seconds; }
    void SetProfile(const ProfileData& profileData);
    eng::Image* PowerImage() const { return _powerImage.Get(); }

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    eng::Ref<eng::Image> _image, _powerImage;
    eng::Ref<eng::Text> _nameText, _rarityText;
    eng::Ref<StrikerPropertiesView> _propertiesView;
    float _rotateDuration = 10;
    float _angle = 0;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<ItemDataProvider> _itemDataProvider;
};

// The equipped piece set: its pictures, title and rarity.
class PuckInfoView final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void SetParts(std::vector<eng::Image*> images, eng::Text* name, eng::Text* rarity);
    void SetProfile(const ProfileData& profileData);

private:
    std::vector<eng::Ref<eng::Image>> _images;
    eng::Ref<eng::Text> _nameText, _rarityText;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
};

// The level bar: the experience reached within the level against the level's span.
class LevelInfoView final : public eng::Component {
public:
    void SetParts(eng::Slider* slider, eng::Text* levelXpText, std::string xpTextFormat);
    void Setup(const LevelInfo& levelInfo);

private:
    eng::Ref<eng::Slider> _slider;
    eng::Ref<eng::Text> _levelXpText;
    std::string _xpTextFormat = "{0}/{1}";
};

// Each updater keeps the widget on its object showing the player's own profile, from its injection
// until the object goes: the striker's on the striker and the power, the piece set's on the set.
template <class TView>
class ProfileViewUpdater : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void UpdateView();

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<UserSaveFile> _userSaveFile;
    std::vector<eng::Subscription> _subscriptions;
};

class StrikerInfoUpdater final : public ProfileViewUpdater<StrikerInfoView> {};
class PuckInfoUpdater final : public ProfileViewUpdater<PuckInfoView> {};

class LevelInfoUpdater final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void UpdateView(int xp);

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<LevelConfig> _levelConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    eng::Subscription _subscription;
};

}  // namespace carrom
