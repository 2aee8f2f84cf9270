/*
 * Holds shared fonts: a default looked up on the first request, and others kept by name. The
 * search runs at most once, and its flag outlasts a failure, so later calls return null without
 * touching the disk or logging again.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Font.h"

namespace eng {

FontLibrary::FontLibrary(Engine&) {}

std::shared_ptr<Font> FontLibrary::Default() {
    // A font set beforehand through SetDefault is returned without a search.
    if (_default || _searched) return _default;
    _searched = true;
    std::vector<std::filesystem::path> candidates;
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back(std::filesystem::path(base) / "assets" / "fonts" / DefaultFontFile);
        SDL_free(base);
    }
    candidates.push_back(std::filesystem::path("/usr/share/fonts/truetype/dejavu") / DefaultFontFile);
    for (auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        // A file that exists but does not load gives null, and the next candidate is tried.
        if ((_default = Font::FromFile(path))) return _default;
    }
    EngineLog::Error(std::string("The default font was not found: ") + DefaultFontFile);
    return nullptr;
}

std::shared_ptr<Font> FontLibrary::Get(const std::string& name) const {
    auto it = _fonts.find(name);
    return it == _fonts.end() ? nullptr : it->second;
}

}  // namespace eng
