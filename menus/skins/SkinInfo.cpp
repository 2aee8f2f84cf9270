/*
 * Looks up skin pictures by exact name in the lists held in _content. Names are compared in list
 * order and the first match wins, with null entries skipped. A name that is missing gives either a
 * stored default or null with one warning, depending on the kind of skin. Signing in and out
 * changes the avatar list through AddAvatar and RemoveAvatar.
 */
#include "menus/skins/SkinInfo.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace carrom {

std::shared_ptr<SkinModel> SkinInfo::GetSpriteModel(const Models& models, const std::string& name) {
    for (const auto& model : models)
        if (model && model->Name() == name) return model;
    return nullptr;
}

std::shared_ptr<eng::Sprite> SkinInfo::GetSprite(const Models& models, const std::string& name) {
    auto model = GetSpriteModel(models, name);
    return model ? model->Sprite() : nullptr;
}

std::shared_ptr<eng::Sprite> SkinInfo::Lookup(const Models& models, const std::string& name, const char* list) const {
    // A model that is listed but has no picture returns null here without a warning; only a
    // missing name is reported.
    if (auto model = GetSpriteModel(models, name)) return model->Sprite();
    // The key holds the list as well as the name, so "puck/Gold" and "striker/Gold" are each
    // reported once. insert gives true only for a new key.
    if (_reportedMisses.insert(std::string(list) + '/' + name).second)
        eng::EngineLog::Warning(std::string("The sprite catalogue has no ") + list + " \"" + name + "\"");
    return nullptr;
}

std::shared_ptr<eng::Sprite> SkinInfo::GetAvatarSprite(const std::string& name) const {
    auto sprite = GetSprite(_content.avatars, name);
    // The default covers both an unknown name and a known avatar without a picture.
    return sprite ? sprite : _content.defaultAvatar;
}

std::shared_ptr<eng::Sprite> SkinInfo::GetFrameSprite(const std::string& name) const {
    auto sprite = GetSprite(_content.frames, name);
    return sprite ? sprite : _content.defaultFrame;
}

std::shared_ptr<eng::Sprite> SkinInfo::GetStrikerSprite(const std::string& name) const {
    return Lookup(_content.strikers, name, "striker");
}

std::shared_ptr<eng::Sprite> SkinInfo::GetPuckSprite(const std::string& name) const {
    return Lookup(_content.pucks, name, "puck");
}

std::shared_ptr<eng::Sprite> SkinInfo::GetPowerSprite(const std::string& name) const {
    return Lookup(_content.powers, name, "power");
}

std::shared_ptr<eng::Sprite> SkinInfo::GetCupSprite(const std::string& name) const {
    return Lookup(_content.cups, name, "cup");
}

std::shared_ptr<eng::Sprite> SkinInfo::GetFlagSprite(const std::string& countryName) const {
    for (const auto& flag : _content.flags)
        if (flag && flag->Name() == countryName) return flag;
    return _content.defaultFlag;
}

void SkinInfo::AddAvatar(std::shared_ptr<eng::Texture> texture) {
    if (!texture) return;
    auto sprite = eng::Sprite::Create(std::move(texture), {0, 0, float(IdentityAvatarSize), float(IdentityAvatarSize)},
                                      {0.5f, 0.5f});
    auto model = std::make_shared<SkinModel>();
    model->SetSprite(std::move(sprite), IdentityAvatarName);
    model->SetName(IdentityAvatarName);
    // Lookups stop at the first match, so a new picture shows only once RemoveAvatar has taken out
    // an older one.
    _content.avatars.push_back(std::move(model));
}

void SkinInfo::RemoveAvatar() {
    std::erase_if(_content.avatars, [](const auto& model) { return model && model->Name() == IdentityAvatarName; });
}

}  // namespace carrom
