/*
 * Turns the skins folder into one SkinInfo. Fixed tables pair a name with a picture file,
 * LoadModels makes a named model of each picture that loads, and Load gathers the lists and the
 * default pictures. Everything is read through LoadSprite, which answers an unreadable picture
 * with a warning and null, so a missing file costs one item and not the whole set. A new skin
 * needs a row in its table and a file in the folder.
 */
#include "menus/skins/SkinArt.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/RegularFile.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace carrom {
namespace {

// Both point at string literals, so an entry owns nothing. The file is relative to the skins
// folder.
struct Entry {
    const char* name;
    const char* file;
};

// Names are the save's and the configuration's, exactly; each list keeps this order on screen.
const std::vector<Entry> AvatarFiles{
    {"AvatarDefault", "avatars/default.svg"},
    {"MaleAvatar 0", "avatars/male-0.svg"},
    {"MaleAvatar 1", "avatars/male-1.svg"},
    {"MaleAvatar 2", "avatars/male-2.svg"},
    {"FemaleAvatar 0", "avatars/female-0.svg"},
    {"FemaleAvatar 1", "avatars/female-1.svg"},
    // Won on the season pass: nobody owns them at first.
    {"MaleAvatar 3", "avatars/male-3.svg"},
    {"FemaleAvatar 2", "avatars/female-2.svg"},
    {"MaleAvatar 4", "avatars/male-4.svg"},
    {"FemaleAvatar 3", "avatars/female-3.svg"},
};
// The default frame is not a row here: Load reads it from its own file into a separate field, so
// it does not appear among the frames.
const std::vector<Entry> FrameFiles{
    {"FrameGold", "frames/gold.svg"}, {"FrameSilver", "frames/silver.svg"}, {"FrameBronze", "frames/bronze.svg"}};
// The default striker is an ordinary row, as are the default pucks and power below; Load sets no
// separate default for these lists.
const std::vector<Entry> StrikerFiles{
    {"StrikerDefault", "strikers/default.svg"}, {"StrikerOak", "strikers/oak.svg"},
    {"StrikerMarble", "strikers/marble.svg"},   {"StrikerGold", "strikers/gold.svg"},
    {"StrikerJade", "strikers/jade.svg"},       {"StrikerEbony", "strikers/ebony.svg"}};
const std::vector<Entry> PuckFiles{{"PuckDefaultWhite", "pucks/default-white.svg"},
                                   {"PuckDefaultBlack", "pucks/default-black.svg"},
                                   {"PuckWood", "pucks/wood.svg"},
                                   {"PuckJade", "pucks/jade.svg"},
                                   {"PuckRuby", "pucks/ruby.svg"},
                                   {"PuckCoral", "pucks/coral.svg"},
                                   {"PuckSapphire", "pucks/sapphire.svg"}};
const std::vector<Entry> PowerFiles{{"PowerDefault", "powers/default.svg"},
                                    {"Power0", "powers/power-0.svg"},
                                    {"Power1", "powers/power-1.svg"},
                                    {"Power2", "powers/power-2.svg"},
                                    {"Power3", "powers/power-3.svg"}};
// Cups are named after the leagues.
const std::vector<Entry> CupFiles{{"Rookie", "cups/rookie.svg"},
                                  {"Amateur", "cups/amateur.svg"},
                                  {"Pro", "cups/pro.svg"},
                                  {"Master", "cups/master.svg"}};
// Unlike the other tables, this one becomes plain named sprites and not models. The default flag
// is again read apart from the list.
const std::vector<Entry> FlagFiles{{"IN", "flags/IN.svg"},
                                   {"FR", "flags/FR.svg"},
                                   {"IT", "flags/IT.svg"},
                                   {"DE", "flags/DE.svg"},
                                   {"NG", "flags/NG.svg"}};

// A picture that fails is left out and the rest close up: without the silver frame the list is
// FrameGold, FrameBronze. A position in the result may therefore differ from the row in the table;
// the name is what identifies a skin.
SkinInfo::Models LoadModels(const std::filesystem::path& folder, const std::vector<Entry>& entries) {
    SkinInfo::Models models;
    for (const auto& entry : entries) {
        // The same number is the raster size and the pixels per unit, so a square picture measures
        // RasterSize / RasterSize = 1 unit a side, and changing RasterSize alters sharpness but
        // not size.
        auto sprite = SkinArt::LoadSprite(folder / entry.file, SkinArt::RasterSize, SkinArt::RasterSize);
        if (!sprite) continue;
        auto model = std::make_shared<SkinModel>();
        model->SetSprite(std::move(sprite), entry.name);
        model->SetName(entry.name);
        models.push_back(std::move(model));
    }
    return models;
}

}  // namespace

// An SVG is drawn at the asked size, square unless a positive height is given. Other formats keep
// their own pixel size, and size and height are ignored. The result is null on failure, so callers
// must check it.
std::shared_ptr<eng::Sprite> SkinArt::LoadSprite(const std::filesystem::path& file, int size, float pixelsPerUnit,
                                                 int height) {
    try {
        std::shared_ptr<eng::Texture> texture;
        // The comparison is exact: only a lower-case ".svg" is drawn as a vector picture, and any
        // other ending goes to FromFile.
        if (file.extension() == ".svg") {
            if (auto svg = eng::RegularFile::Read(file, eng::FileCap::Picture))
                texture = eng::Texture::FromSvg(*svg, size, height > 0 ? height : size, file.stem().string());
        } else {
            texture = eng::Texture::FromFile(file);
        }
        if (texture) {
            // Zero or less means the caller has no scale of its own, and the sprite takes the
            // defaults of Create.
            if (pixelsPerUnit <= 0) return eng::Sprite::Create(texture);
            // The sprite covers the whole texture with its pivot in the centre. A texture 256
            // pixels wide at 128 pixels per unit is 2 units wide.
            return eng::Sprite::Create(texture, {0, 0, float(texture->Width()), float(texture->Height())}, {0.5f, 0.5f},
                                       pixelsPerUnit);
        }
    } catch (const std::exception& e) {
        eng::EngineLog::Warning("The picture " + file.string() + " cannot be read: " + e.what());
        return nullptr;
    }
    // Reached without an exception, when the file gave no content or no texture came of it.
    eng::EngineLog::Warning("The picture " + file.string() + " cannot be read");
    return nullptr;
}

std::shared_ptr<SkinInfo> SkinArt::Load(const std::filesystem::path& artFolder) {
    const auto folder = artFolder / "skins";
    SkinInfo::Content content;
    // Must come before the default avatar, which is looked up in this list by name and not loaded
    // a second time.
    content.avatars = LoadModels(folder, AvatarFiles);
    // An unknown avatar shows the same picture as the default one.
    content.defaultAvatar = SkinInfo::GetSprite(content.avatars, "AvatarDefault");
    // Stored even when loading fails, so this field can be null, as can the default flag; the
    // lists hold no null pictures.
    content.defaultFrame = LoadSprite(folder / "frames/default.svg", RasterSize, RasterSize);
    content.frames = LoadModels(folder, FrameFiles);
    content.strikers = LoadModels(folder, StrikerFiles);
    content.pucks = LoadModels(folder, PuckFiles);
    content.powers = LoadModels(folder, PowerFiles);
    content.cups = LoadModels(folder, CupFiles);
    content.defaultFlag = LoadSprite(folder / "flags/default.svg", RasterSize, RasterSize);
    for (const auto& entry : FlagFiles)
        if (auto flag = LoadSprite(folder / entry.file, RasterSize, RasterSize)) {
            // There is no model to carry the name, so the sprite itself takes it.
            flag->SetName(entry.name);
            content.flags.push_back(std::move(flag));
        }
    return std::make_shared<SkinInfo>(std::move(content));
}

}  // namespace carrom
