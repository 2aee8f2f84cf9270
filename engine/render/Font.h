#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class FontFace;

// A TrueType font kept in memory; glyphs are rasterised by SDL_ttf into one atlas per pixel size.
class Font {
public:
    // Null, with an engine error, when the file cannot be read or is not a font.
    static std::shared_ptr<Font> FromFile(const std::filesystem::path& file);
    static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> data, std::string name);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    // The face at `pixelSize` pixels, opened on first use; null when SDL_ttf refuses the font.
    FontFace* Face(int pixelSize);

private:
    Font(std::vector<uint8_t> data, std::string name);

    std::vector<uint8_t> _data;
    std::string _name;
    std::map<int, std::unique_ptr<FontFace>> _faces;
};

}  // namespace eng
