#pragma once
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/JsonDoc.h"
#include "engine/json/PlainJson.h"

namespace eng {

class Texture;
class Sprite;
class Font;
class AudioClip;
struct FontFile;

// A file of the assets folder, as a loader sees it.
struct AssetFile {
    std::string key;
    std::filesystem::path path;
};

// A file that cannot be made into the asset asked for; the catalogue turns it into a failed load.
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<uint8_t> ReadAssetBytes(const AssetFile& file);
std::string ReadAssetText(const AssetFile& file);
JsonDoc ReadAssetJson(const AssetFile& file);

// How a type of asset is made from its file: `static std::shared_ptr<T> Load(const AssetFile&)`,
// throwing on failure. A type without a loader cannot be loaded (it does not compile).
template <class T>
struct AssetLoader;

// PNG or SVG (by extension).
template <>
struct AssetLoader<Texture> {
    static std::shared_ptr<Texture> Load(const AssetFile& file);
};
// The whole picture, pivot at the centre.
template <>
struct AssetLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const AssetFile& file);
};
template <>
struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const AssetFile& file);
};
template <>
struct AssetLoader<Font> {
    static std::shared_ptr<Font> Load(const AssetFile& file);
};
template <>
struct AssetLoader<FontFile> {
    static std::shared_ptr<FontFile> Load(const AssetFile& file);
};
// A JSON document, members in file order.
template <>
struct AssetLoader<JsonDoc> {
    static std::shared_ptr<JsonDoc> Load(const AssetFile& file);
};
// The file's text.
template <>
struct AssetLoader<std::string> {
    static std::shared_ptr<std::string> Load(const AssetFile& file);
};
// A configuration document read into a type that declares its fields (plain-data JSON).
template <class T>
concept ConfigDocument = HasJsonFields<T> && std::default_initializable<T>;

template <ConfigDocument T>
struct AssetLoader<T> {
    static std::shared_ptr<T> Load(const AssetFile& file) {
        auto value = std::make_shared<T>();
        PlainJson::Overwrite(*value, ReadAssetJson(file));
        return value;
    }
};

}  // namespace eng
