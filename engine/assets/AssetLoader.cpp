/*
 * Turns an asset file into a shared engine object, with one loader per asset type. Pictures, text
 * and JSON are read through ReadAssetText, which throws AssetLoadError when the file cannot be
 * read. Sounds and fonts are passed by path to their own classes, whose null result becomes the
 * same exception here. The sprite loader builds on the texture loader, so a picture's failure
 * passes through it unchanged.
 */
#include "engine/assets/AssetLoader.h"

#include <optional>
#include <string>

#include "engine/assets/FontFile.h"
#include "engine/core/RegularFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

std::string ReadAssetText(const AssetFile& file) {
    std::string why;
    std::optional<std::string> text = RegularFile::TryRead(file.path, FileCap::Media, why);
    if (!text) throw AssetLoadError("the file cannot be read: " + why);
    return std::move(*text);
}

// Each char converts to uint8_t modulo 256, so a char of -1 becomes 255 and binary data survives
// the trip through a string.
std::vector<uint8_t> ReadAssetBytes(const AssetFile& file) {
    std::string text = ReadAssetText(file);
    return std::vector<uint8_t>(text.begin(), text.end());
}

JsonDoc ReadAssetJson(const AssetFile& file) {
    return JsonDoc::parse(ReadAssetText(file));
}

std::shared_ptr<Texture> AssetLoader<Texture>::Load(const AssetFile& file) {
    auto bytes = ReadAssetBytes(file);
    // Only the last extension is dropped: "hero.idle.png" is named "hero.idle".
    std::string name = file.path.stem().string();
    std::shared_ptr<Texture> texture;
    if (file.path.extension() == ".svg")
        texture =
            Texture::FromSvg(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0, 0, name);
    else
        texture = Texture::FromImage(bytes, name);
    if (!texture) throw AssetLoadError("the picture cannot be decoded");
    return texture;
}

std::shared_ptr<Sprite> AssetLoader<Sprite>::Load(const AssetFile& file) {
    auto sprite = Sprite::Create(AssetLoader<Texture>::Load(file));
    sprite->SetName(file.path.stem().string());
    return sprite;
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::Load(const AssetFile& file) {
    auto clip = AudioClip::Load(file.path);
    if (!clip) throw AssetLoadError("the sound cannot be decoded");
    return clip;
}

std::shared_ptr<Font> AssetLoader<Font>::Load(const AssetFile& file) {
    auto font = Font::FromFile(file.path);
    if (!font) throw AssetLoadError("the font cannot be read");
    return font;
}

// Only stores the path and never opens the file, so a missing font does not fail here.
std::shared_ptr<FontFile> AssetLoader<FontFile>::Load(const AssetFile& file) {
    return std::make_shared<FontFile>(FontFile{file.path});
}

std::shared_ptr<JsonDoc> AssetLoader<JsonDoc>::Load(const AssetFile& file) {
    return std::make_shared<JsonDoc>(ReadAssetJson(file));
}

std::shared_ptr<std::string> AssetLoader<std::string>::Load(const AssetFile& file) {
    return std::make_shared<std::string>(ReadAssetText(file));
}

}  // namespace eng
