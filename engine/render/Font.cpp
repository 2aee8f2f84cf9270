/*
 * Turns font bytes into a Font and opens one SDL_ttf face per pixel size on demand. FromFile reads
 * the file and hands over to FromMemory, which starts SDL_ttf and opens a trial face before it
 * lets the font out. Open faces read from the font's own buffer, so `_data` must not change while
 * any of them exists.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <optional>
#include <string>

#include "engine/core/RegularFile.h"
#include "engine/log/Log.h"
#include "engine/render/FontFace.h"

namespace eng {

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::string> text = RegularFile::TryRead(file, FileCap::Media, why);
    if (!text) {
        EngineLog::Error("Font file cannot be read: " + why);
        return nullptr;
    }
    std::vector<uint8_t> data(text->begin(), text->end());
    return FromMemory(std::move(data), file.stem().string());
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> data, std::string name) {
    if (data.empty()) return nullptr;
    // SDL_ttf counts its initialisations; each font holds one for its lifetime.
    if (TTF_Init() != 0) {
        EngineLog::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
        return nullptr;
    }
    // From here on the destructor's TTF_Quit answers the TTF_Init above, also when the trial face
    // fails.
    auto font = std::shared_ptr<Font>(new Font(std::move(data), std::move(name)));
    if (!font->Face(16)) return nullptr;
    return font;
}

Font::Font(std::vector<uint8_t> data, std::string name) : _data(std::move(data)), _name(std::move(name)) {}

Font::~Font() {
    // Faces must close their fonts while SDL_ttf still runs; left to member destruction, they
    // would go after TTF_Quit.
    _faces.clear();
    TTF_Quit();
}

FontFace* Font::Face(int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    auto it = _faces.find(pixelSize);
    if (it != _faces.end()) return it->second.get();
    SDL_RWops* rw = SDL_RWFromConstMem(_data.data(), int(_data.size()));
    // The 1 makes SDL_ttf close the stream itself, so it is not freed here.
    TTF_Font* ttf = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!ttf) {
        EngineLog::Error("Font could not be opened: " + _name + " " + TTF_GetError());
        return nullptr;
    }
    auto face = std::make_unique<FontFace>(ttf, pixelSize);
    FontFace* raw = face.get();
    _faces.emplace(pixelSize, std::move(face));
    return raw;
}

}  // namespace eng
