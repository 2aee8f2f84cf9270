#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class RenderSystem;

// An image kept on the CPU as RGBA pixels, with a device texture made lazily for each renderer that
// draws it. Effects that would need shaders elsewhere come from derived copies made once on the CPU:
// a grey copy for grey-scale and a recoloured copy per gradient.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Takes a copy of `surface` in RGBA; null when there is none.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
    // RGBA pixels, row by row from the top.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const uint8_t> rgba,
                                               std::string name = {});
    static std::shared_ptr<Texture> Blank(int width, int height, std::string name = {});
    // PNG, JPEG, GIF, BMP or WebP. Null, with an engine error, when it cannot be decoded or declares more
    // pixels than ImageSize allows (checked before decoding).
    static std::shared_ptr<Texture> FromImage(std::span<const uint8_t> bytes, std::string name = {});
    // SVG rasterised at its own size, or at width x height when both are given.
    static std::shared_ptr<Texture> FromSvg(std::string_view svg, int width = 0, int height = 0, std::string name = {});
    // By extension: ".svg" through the SVG rasteriser, anything else as an image.
    static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Width() const;
    int Height() const;
    // The CPU pixels (RGBA32). Call MarkDirty after changing them so the device copies follow.
    SDL_Surface* Surface() const { return _surface; }
    void MarkDirty();
    uint64_t Version() const { return _version; }
    Color GetPixel(int x, int y) const;

    std::vector<uint8_t> EncodePng() const;
    bool SavePng(const std::filesystem::path& file) const;

    // The same picture in grey (luminance), made once and kept.
    const std::shared_ptr<Texture>& GreyCopy();
    // Luminance mapped from `bottom` (dark) to `top` (light), alpha kept; the last few are kept.
    std::shared_ptr<Texture> GradientCopy(Color bottom, Color top);

    // The device texture for `system`'s renderer, created or refreshed on first use after a change.
    SDL_Texture* DeviceTexture(RenderSystem& system);
    // Drops the device texture of `system` (the renderer is going away).
    void ReleaseDevice(RenderSystem& system);

private:
    Texture(SDL_Surface* surface, std::string name);

    struct DeviceEntry {
        RenderSystem* system;
        SDL_Texture* texture;
        uint64_t version;
    };
    struct GradientEntry {
        Color bottom, top;
        std::shared_ptr<Texture> texture;
    };

    SDL_Surface* _surface;
    std::string _name;
    uint64_t _version = 1;
    std::vector<DeviceEntry> _devices;
    std::shared_ptr<Texture> _grey;
    uint64_t _greyVersion = 0;
    std::vector<GradientEntry> _gradients;
    uint64_t _gradientVersion = 0;
};

}  // namespace eng
