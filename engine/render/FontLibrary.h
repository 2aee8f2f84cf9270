#pragma once
#include <map>
#include <memory>
#include <string>

namespace eng {

class Engine;
class Font;

// The fonts of one run. The default font is the one shipped beside the binary
// (assets/fonts/DejaVuSans.ttf), else the system's copy of the same font.
class FontLibrary {
public:
    static constexpr const char* DefaultFontFile = "DejaVuSans.ttf";

    explicit FontLibrary(Engine& engine);

    // Null, with an engine error once, when no copy of the font can be found.
    std::shared_ptr<Font> Default();
    void SetDefault(std::shared_ptr<Font> font) { _default = std::move(font); }
    void Register(const std::string& name, std::shared_ptr<Font> font) { _fonts[name] = std::move(font); }
    std::shared_ptr<Font> Get(const std::string& name) const;

private:
    std::shared_ptr<Font> _default;
    bool _searched = false;
    std::map<std::string, std::shared_ptr<Font>> _fonts;
};

}  // namespace eng
