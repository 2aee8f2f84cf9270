/*
 * Keeps each picture as an RGBA surface on the CPU and derives everything else from it: device
 * textures, a grey copy, gradient copies and PNG bytes. The factory functions end in a private
 * constructor that takes over a surface already in RGBA32, so the pixel loops can count on four
 * bytes per pixel. A version number ties the parts together: MarkDirty raises it, and GreyCopy,
 * GradientCopy and DeviceTexture compare it with the version they last worked from. Pixels changed
 * without MarkDirty leave those results stale.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/AtomicFile.h"
#include "engine/core/RegularFile.h"
#include "engine/log/Log.h"
#include "engine/render/ImageSize.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

// A write-only SDL stream that appends to a byte vector, for encoding PNG into memory.
struct VectorStream {
    std::vector<uint8_t>* out;
    // Where the next write lands; a seek can move it back into the stored bytes or past their end.
    Sint64 position = 0;
};

Sint64 StreamSize(SDL_RWops* rw) {
    return Sint64(static_cast<VectorStream*>(rw->hidden.unknown.data1)->out->size());
}

// A target before the start is clamped to 0, while one past the end is kept and StreamWrite fills
// the gap. With 10 bytes stored, an offset of -4 from the end gives position 6.
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->position : Sint64(s->out->size());
    s->position = std::max<Sint64>(0, base + offset);
    return s->position;
}

// Returning 0 tells SDL that nothing was read, since the stream only takes output.
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    size_t bytes = size * count;
    // Grows only when the write reaches past the end, so a write after seeking back overwrites in
    // place. With 10 bytes stored and position 8, writing 4 bytes resizes the vector to 12.
    if (size_t(s->position) + bytes > s->out->size()) s->out->resize(size_t(s->position) + bytes);
    std::memcpy(s->out->data() + s->position, data, bytes);
    s->position += Sint64(bytes);
    return count;
}

// Frees only the SDL handle; the VectorStream and its vector belong to the caller, who still needs
// the bytes.
int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Clamps before scaling so that a value outside 0 to 1 cannot wrap in the byte, then rounds to the
// nearest: 0.5 becomes 127.5 and then 128.
uint8_t ToByte(float v) {
    return uint8_t(std::lround(Clamp01(v) * 255.0f));
}

// Alpha is ignored. The weights add up to 1, so the result stays within 0 to 1; pure red gives
// 0.299, which ToByte turns into 76.
float Luminance(const uint8_t* p) {
    return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
}

// Makes a new surface even when the format already matches, so the caller owns the result and must
// still free the one it passed in. RGBA32 puts the bytes in memory as R, G, B, A on either byte
// order, which the p[0] to p[3] accesses rely on.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
}

}  // namespace

// Takes over `surface`, which the destructor frees. It must be non-null and RGBA32, because the
// methods use it without checking again.
Texture::Texture(SDL_Surface* surface, std::string name) : _surface(surface), _name(std::move(name)) {}

Texture::~Texture() {
    // The entry's system is called here, so a RenderSystem that goes away before the texture must
    // first have its entry removed through ReleaseDevice.
    for (auto& entry : _devices) {
        entry.system->UntrackTexture(this);
        SDL_DestroyTexture(entry.texture);
    }
    SDL_FreeSurface(_surface);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    SDL_Surface* copy = ToRgba(surface);
    if (!copy) return nullptr;
    return std::shared_ptr<Texture>(new Texture(copy, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba, std::string name) {
    auto texture = Blank(width, height, std::move(name));
    if (!texture) return nullptr;
    SDL_Surface* s = texture->_surface;
    size_t row = size_t(width) * 4;
    // Copies whole rows and stops when the input runs short, leaving the rest transparent: with
    // width 2 a row is 8 bytes, so 20 bytes fill two rows. Going row by row allows for a surface
    // pitch wider than width * 4.
    for (int y = 0; y < height && (y + 1) * row <= rgba.size(); ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + y * row, row);
    return texture;
}

std::shared_ptr<Texture> Texture::Blank(int width, int height, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Zero in all four channels is transparent black; counting by pitch covers padding at the row
    // ends too.
    SDL_memset(s->pixels, 0, size_t(s->pitch) * height);
    return std::shared_ptr<Texture>(new Texture(s, std::move(name)));
}

std::shared_ptr<Texture> Texture::FromImage(std::span<const uint8_t> bytes, std::string name) {
    // Measured before decoding: a few bytes can declare a picture of gigabytes.
    std::optional<ImageSize> size = ImageSize::Of(bytes);
    if (!size) {
        EngineLog::Error("Image could not be decoded: " + name + " is no PNG, JPEG, GIF, BMP or WebP picture");
        return nullptr;
    }
    if (!size->IsDecodable()) {
        EngineLog::Error("Image is not decoded: " + name + " declares " + std::to_string(size->width) + "x" +
                         std::to_string(size->height) + " pixels, more than a picture may have");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        EngineLog::Error("Image could not be decoded: " + name + " " + IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(loaded, std::move(name));
    // FromSurface made its own copy, so the decoded surface is freed here even when that copy
    // failed.
    SDL_FreeSurface(loaded);
    return texture;
}

std::shared_ptr<Texture> Texture::FromSvg(std::string_view svg, int width, int height, std::string name) {
    // SDL_image leaks its copy of the document when parsing fails, so text that is plainly not a
    // whole SVG document (a cut-off download, the wrong file) is refused before it gets there.
    size_t open = svg.find("<svg");
    // A root element that closes itself counts as well as one with a separate closing tag.
    if (open == std::string_view::npos ||
        (svg.find("</svg>", open) == std::string_view::npos && svg.find("/>", open) == std::string_view::npos)) {
        EngineLog::Error("SVG could not be rasterised: " + name + " is not an SVG document");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* loaded = nullptr;
    // The requested size holds only when both sides are positive; 64 x 0 falls back to the
    // document's own size.
    if (rw) loaded = width > 0 && height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    // These SVG loaders leave the stream open, unlike the IMG_Load_RW call in FromImage, so it is
    // closed here on success and failure alike.
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        EngineLog::Error("SVG could not be rasterised: " + name + " " + IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(loaded, std::move(name));
    SDL_FreeSurface(loaded);
    return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::string> text = RegularFile::TryRead(file, FileCap::Picture, why);
    if (!text) {
        EngineLog::Error("Image file cannot be read: " + why);
        return nullptr;
    }
    std::vector<uint8_t> bytes(text->begin(), text->end());
    std::string name = file.stem().string();
    if (file.extension() == ".svg")
        return FromSvg(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0, 0, name);
    return FromImage(bytes, name);
}

int Texture::Width() const {
    return _surface->w;
}
int Texture::Height() const {
    return _surface->h;
}

void Texture::MarkDirty() {
    ++_version;
}

Color Texture::GetPixel(int x, int y) const {
    // Row 0 is the top. A point outside the picture reads as clear, so callers may sample past the
    // edges.
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return Color::Clear();
    const uint8_t* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::vector<uint8_t> Texture::EncodePng() const {
    std::vector<uint8_t> out;
    VectorStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = &stream;
    // The 1 makes SDL_image close the handle, which ends in StreamClose; `stream` and `out` are
    // locals that outlive the call.
    if (IMG_SavePNG_RW(_surface, rw, 1) != 0) {
        EngineLog::Error(std::string("PNG encoding failed: ") + IMG_GetError());
        // Some bytes may already have been written. Clearing them leaves an empty vector as the
        // one sign of failure, which SavePng tests.
        out.clear();
    }
    return out;
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::vector<uint8_t> png = EncodePng();
    if (png.empty()) return false;
    try {
        // Replaced whole, never written through a link at the name.
        AtomicFile::Write(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        return true;
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("PNG could not be saved: ") + e.what());
        return false;
    }
}

const std::shared_ptr<Texture>& Texture::GreyCopy() {
    // _greyVersion starts at 0 and _version at 1, so the first call always builds the copy.
    if (_grey && _greyVersion == _version) return _grey;
    if (!_grey) _grey = Blank(Width(), Height(), _name + "#grey");
    for (int y = 0; y < Height(); ++y) {
        auto* src = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
        auto* dst = static_cast<uint8_t*>(_grey->_surface->pixels) + y * _grey->_surface->pitch;
        for (int x = 0; x < Width(); ++x, src += 4, dst += 4) {
            uint8_t l = ToByte(Luminance(src));
            dst[0] = dst[1] = dst[2] = l;
            dst[3] = src[3];
        }
    }
    // The same grey texture is refilled after a change, so holders of the earlier pointer see the
    // new picture, and its device textures need the raised version to follow.
    _grey->MarkDirty();
    _greyVersion = _version;
    return _grey;
}

std::shared_ptr<Texture> Texture::GradientCopy(Color bottom, Color top) {
    // Copies made from older pixels are dropped from the list; a caller still holding one keeps it
    // alive through its shared_ptr.
    if (_gradientVersion != _version) _gradients.clear();
    _gradientVersion = _version;
    for (auto& g : _gradients)
        if (g.bottom == bottom && g.top == top) return g.texture;
    // An aiming arrow recolours as the pull changes; a short list keeps the recent ones without growing.
    if (_gradients.size() >= 4) _gradients.erase(_gradients.begin());
    auto copy = Blank(Width(), Height(), _name + "#gradient");
    for (int y = 0; y < Height(); ++y) {
        auto* src = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
        auto* dst = static_cast<uint8_t*>(copy->_surface->pixels) + y * copy->_surface->pitch;
        for (int x = 0; x < Width(); ++x, src += 4, dst += 4) {
            Color c = Color::Lerp(bottom, top, Luminance(src));
            dst[0] = ToByte(c.r);
            dst[1] = ToByte(c.g);
            dst[2] = ToByte(c.b);
            // The gradient's alpha scales the picture's own: 0.5 over a source alpha of 128 gives
            // 64.
            dst[3] = ToByte(c.a * (src[3] / 255.0f));
        }
    }
    _gradients.push_back({bottom, top, copy});
    return copy;
}

SDL_Texture* Texture::DeviceTexture(RenderSystem& system) {
    SDL_Renderer* renderer = system.Renderer();
    if (!renderer) return nullptr;
    // One entry per render system, since an SDL texture belongs to the renderer that made it.
    auto it = std::find_if(_devices.begin(), _devices.end(), [&](const DeviceEntry& e) { return e.system == &system; });
    if (it == _devices.end()) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, Width(), Height());
        if (!t) {
            EngineLog::Error(std::string("Texture could not be created: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_UpdateTexture(t, nullptr, _surface->pixels, _surface->pitch);
        // Storing the current version lets the next call return the texture without uploading
        // again.
        _devices.push_back({&system, t, _version});
        system.TrackTexture(this);
        system.NotePictureChange();
        return t;
    }
    // Uploads the whole picture once per change, however many times MarkDirty was called in
    // between.
    if (it->version != _version) {
        SDL_UpdateTexture(it->texture, nullptr, _surface->pixels, _surface->pitch);
        it->version = _version;
        system.NotePictureChange();
    }
    return it->texture;
}

// The CPU pixels stay, so a later DeviceTexture call for the same system builds a new texture.
// Tracking is not touched here; only the destructor calls UntrackTexture.
void Texture::ReleaseDevice(RenderSystem& system) {
    for (auto it = _devices.begin(); it != _devices.end();) {
        if (it->system == &system) {
            SDL_DestroyTexture(it->texture);
            it = _devices.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
