/*
 * Puts each kind of hostile file in the place of a picture, a document, a sound and a font, then
 * loads all four and checks which loaders still give something. Pictures, sounds and fonts answer
 * failure with a null pointer, whereas reading text throws.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/RegularFile.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "tests/support/HostileFiles.h"

namespace {

namespace fs = std::filesystem;
using carrom::testing::Hostile;

class AssetFiles : public carrom::testing::PlantingTest {};

// Whatever stands in place of a shipped picture, sound, font or document, loading it neither blocks
// nor fills the memory: it gives nothing (a link to a sound picture or document is read like it).
TEST_F(AssetFiles, HostileFilesInTheAssetsPlaceGiveNothingWithoutBlocking) {
    auto png = eng::Texture::Blank(4, 4)->EncodePng();
    const std::string picture(png.begin(), png.end());
    const std::string document = R"({"title":"Carrom"})";
    for (Hostile kind : carrom::testing::EveryHostileFile()) {
        SCOPED_TRACE(carrom::testing::NameOf(kind));
        // Starts each kind from an empty folder, so nothing planted in the previous round remains.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // Well-formed files for the symlink kind to point at.
        std::ofstream(_dir / "sound.png", std::ios::binary) << picture;
        std::ofstream(_dir / "sound.json") << document;
        carrom::testing::Plant(kind, _dir / "art.png", picture, eng::FileCap::Picture, _dir / "sound.png");
        carrom::testing::Plant(kind, _dir / "doc.json", document, eng::FileCap::Media, _dir / "sound.json");
        carrom::testing::Plant(kind, _dir / "clip.wav", "", eng::FileCap::Media, _dir / "sound.json");
        carrom::testing::Plant(kind, _dir / "face.ttf", "", eng::FileCap::Media, _dir / "sound.json");

        const bool sound = kind == Hostile::Symlink;
        EXPECT_EQ(eng::Texture::FromFile(_dir / "art.png") != nullptr, sound);
        // Reading text does not parse it, so damaged or too deeply nested content still comes back
        // as text; the remaining kinds must throw.
        if (sound || kind == Hostile::Truncated || kind == Hostile::Garbage || kind == Hostile::TooDeep)
            EXPECT_NO_THROW(eng::ReadAssetText({"doc", _dir / "doc.json"}));
        else
            EXPECT_THROW(eng::ReadAssetText({"doc", _dir / "doc.json"}), eng::AssetLoadError);
        // Null even for the symlink kind, since its target here is a JSON document, neither a
        // sound nor a font.
        EXPECT_EQ(eng::AudioClip::Load(_dir / "clip.wav"), nullptr);
        EXPECT_EQ(eng::Font::FromFile(_dir / "face.ttf"), nullptr);
    }
}

}  // namespace
