#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// A piece of one axis: local positions t0..t1 (0..1 of the target rectangle) show the sprite
// fractions f0..f1. A texture offset that wraps splits an axis into two pieces.
struct Piece {
    float t0, t1, f0, f1;
};

int Pieces(float a, float b, float offset, Piece (&out)[2]) {
    float length = b - a;
    if (offset == 0 || length <= 0) {
        out[0] = {0, 1, a, b};
        return 1;
    }
    float start = a + offset;
    start -= std::floor(start);
    if (start + length <= 1.0f + 1e-6f) {
        out[0] = {0, 1, start, start + length};
        return 1;
    }
    float split = (1.0f - start) / length;
    out[0] = {0, split, start, 1};
    out[1] = {split, 1, 0, start + length - 1};
    return 2;
}

}  // namespace

DrawContext::DrawContext(RenderSystem& system, DrawList& list, bool software, int width, int height)
    : _system(system), _list(list), _width(width), _height(height), _software(software) {
    _view = ViewMapping::Overlay(float(width), float(height));
    _list.Clip(nullptr);
}

DrawContext::~DrawContext() {
    Flush();
    _list.Clip(nullptr);
}

void DrawContext::PushClip(const SDL_Rect& rect) {
    SDL_Rect clip = rect;
    if (!_clips.empty()) {
        SDL_Rect result;
        if (!SDL_IntersectRect(&_clips.back(), &rect, &result)) result = {0, 0, 0, 0};
        clip = result;
    }
    Flush();
    _clips.push_back(clip);
    ApplyClip();
}

void DrawContext::PopClip() {
    if (_clips.empty()) return;
    Flush();
    _clips.pop_back();
    ApplyClip();
}

void DrawContext::ApplyClip() {
    // An empty rectangle would switch SDL's clipping off; drawing is skipped instead while it stands.
    if (_clips.empty() || _clips.back().w <= 0 || _clips.back().h <= 0)
        _list.Clip(nullptr);
    else
        _list.Clip(&_clips.back());
}

void DrawContext::DrawQuad(SDL_Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color) {
    if (color.a == 0) return;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    float left = 0, top = 0, right = float(_width), bottom = float(_height);
    if (!_clips.empty()) {
        const SDL_Rect& c = _clips.back();
        if (c.w <= 0 || c.h <= 0) return;
        left = float(c.x), top = float(c.y), right = float(c.x + c.w), bottom = float(c.y + c.h);
    }
    if (maxX <= left || minX >= right || maxY <= top || minY >= bottom) return;

    if (_software && (CopyRect(texture, corners, uvs, color) || CopyTurned(texture, corners, uvs, color))) return;
    if (texture != _batchTexture) Flush();
    _batchTexture = texture;
    int base = int(_vertices.size());
    for (int i = 0; i < 4; ++i) _vertices.push_back({{corners[i].x, corners[i].y}, color, {uvs[i].x, uvs[i].y}});
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
    _stats.quads++;
}

bool DrawContext::CopyRect(SDL_Texture* texture, const Vec2 (&c)[4], const Vec2 (&uv)[4], SDL_Color color) {
    // The software renderer fills triangles pixel by pixel but blits upright rectangles fast: labels,
    // panels and unturned sprites go that way. Corners: bottom-left, top-left, top-right, bottom-right.
    auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    if (!same(c[0].x, c[1].x) || !same(c[2].x, c[3].x) || !same(c[1].y, c[2].y) || !same(c[0].y, c[3].y)) return false;
    if (!same(uv[0].x, uv[1].x) || !same(uv[2].x, uv[3].x) || !same(uv[1].y, uv[2].y) || !same(uv[0].y, uv[3].y))
        return false;
    float left = std::min(c[0].x, c[2].x), right = std::max(c[0].x, c[2].x);
    float top = std::min(c[0].y, c[1].y), bottom = std::max(c[0].y, c[1].y);
    SDL_FRect dst{left, top, right - left, bottom - top};
    if (dst.w <= 0 || dst.h <= 0) return true;
    Flush();
    _stats.quads++;
    _stats.drawCalls++;
    _stats.copies++;
    if (!texture) {
        _list.Fill(color, dst);
        return true;
    }
    int tw = 0, th = 0;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, &tw, &th);
    // Which texture edge lands on which screen edge decides the flips.
    bool flipX = (c[0].x > c[2].x) != (uv[0].x > uv[2].x);
    bool flipY = (c[1].y > c[0].y) != (uv[1].y > uv[0].y);
    float u0 = std::min(uv[0].x, uv[2].x), u1 = std::max(uv[0].x, uv[2].x);
    float v0 = std::min(uv[0].y, uv[1].y), v1 = std::max(uv[0].y, uv[1].y);
    SDL_Rect src{int(std::lround(u0 * float(tw))), int(std::lround(v0 * float(th))), 0, 0};
    src.w = std::max(1, int(std::lround(u1 * float(tw))) - src.x);
    src.h = std::max(1, int(std::lround(v1 * float(th))) - src.y);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The copy covers whole pixels: from the pixel its left (top) edge falls in up to the one its right
    // (bottom) edge falls in. Both edges are placed alike, so the slices of a stretched panel, which
    // share their edges, meet without a seam of pixels left between them at any scale.
    const int x0 = int(std::floor(dst.x)), y0 = int(std::floor(dst.y));
    const int width = int(std::floor(dst.x + dst.w)) - x0, height = int(std::floor(dst.y + dst.h)) - y0;
    if (_source && flip == 0) {
        if (width <= 0 || height <= 0) return true;  // within one pixel, which its neighbour fills
        const SDL_Color white{255, 255, 255, 255};
        const bool plain = std::memcmp(&color, &white, sizeof color) == 0;
        const SDL_FRect at{float(x0), float(y0), float(width), float(height)};
        if (RenderSystem::KeptPicture tinted =
                plain ? RenderSystem::KeptPicture{} : _system.ScaledCopy(*_source, src, width, height, color)) {
            _stats.tintedCopies++;
            _list.Copy(tinted.texture, tinted.serial, white, at, false);
            return true;
        }
        // At its own size and already in the format copies are blended fastest in, the part is copied
        // straight from the picture: a copy of it would hold the same pixels.
        if (width == src.w && height == src.h && format == _system.PictureFormat()) {
            _list.CopyPart(texture, color, src, at, 0, !plain);
            return true;
        }
        if (RenderSystem::KeptPicture scaled = _system.ScaledCopy(*_source, src, width, height)) {
            _list.Copy(scaled.texture, scaled.serial, color, at, false);
            return true;
        }
    }
    _list.CopyPart(texture, color, src, dst, flip, true);
    return true;
}

bool DrawContext::CopyTurned(SDL_Texture* texture, const Vec2 (&c)[4], const Vec2 (&uv)[4], SDL_Color color) {
    // Only outside clips and of a modest size: clips change between draws.
    if (!texture || !_source || !_clips.empty()) return false;
    // The software renderer fills a triangle from its corners cut to whole pixels towards zero, and
    // fills the same pixels of it wherever those whole corners are moved by whole pixels. So the quad
    // is filled from those whole corners, moved to the corner of its own picture: then its picture
    // holds what filling it on the screen gives, there and also where the screen's edge cuts it.
    for (const Vec2& p : c)
        if (!(std::abs(p.x) < 1e6f && std::abs(p.y) < 1e6f)) return false;
    int whole[4][2];
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        whole[i][0] = int(c[i].x);
        whole[i][1] = int(c[i].y);
        x0 = i ? std::min(x0, whole[i][0]) : whole[i][0];
        y0 = i ? std::min(y0, whole[i][1]) : whole[i][1];
        x1 = i ? std::max(x1, whole[i][0]) : whole[i][0];
        y1 = i ? std::max(y1, whole[i][1]) : whole[i][1];
    }
    RenderSystem::TurnedQuad quad{_source, texture, {}, {}, {}, color, x1 - x0 + 1, y1 - y0 + 1};
    if (quad.width * quad.height > MaxTurnedPicturePixels) return false;
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = {float(whole[i][0] - x0), float(whole[i][1] - y0)};
        quad.exact[i] = {c[i].x - float(x0), c[i].y - float(y0)};
        quad.uvs[i] = uv[i];
    }
    RenderSystem::KeptPicture picture = _system.TurnedCopy(quad);
    if (!picture) return false;
    Flush();
    _stats.quads++;
    _stats.drawCalls++;
    _stats.turnedCopies++;
    _list.CopyWhole(picture.texture, picture.serial, {x0, y0, quad.width, quad.height});
    return true;
}

void DrawContext::DrawRect(SDL_Texture* texture, const Mat4& m, Rect local, UvRect uv, Color color) {
    Vec3 points[4] = {
        {local.x, local.y, 0}, {local.x, local.YMax(), 0}, {local.XMax(), local.YMax(), 0}, {local.XMax(), local.y, 0}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = _view.WorldToScreen(m.MultiplyPoint(points[i]));
    Vec2 uvs[4] = {{uv.uLeft, uv.vBottom}, {uv.uLeft, uv.vTop}, {uv.uRight, uv.vTop}, {uv.uRight, uv.vBottom}};
    DrawQuad(texture, corners, uvs, ToSdl(color));
}

void DrawContext::DrawPicture(Texture& picture, const Mat4& m, Rect local, UvRect uv, Color color) {
    SDL_Texture* device = picture.DeviceTexture(_system);
    if (!device) return;
    _source = &picture;
    DrawRect(device, m, local, uv, color);
    _source = nullptr;
}

void DrawContext::DrawSprite(const Sprite* sprite, const Mat4& m, Rect local, Rect part, Color color,
                             const Material* material, bool flipX, bool flipY) {
    if (!sprite || !sprite->GetTexture()) {
        DrawRect(nullptr, m, local, {}, color);
        return;
    }
    Texture* texture = sprite->GetTexture().get();
    std::shared_ptr<Texture> mapped;
    float grey = 0;
    Vec2 offset;
    if (material) {
        if (material->HasGradientMap()) {
            mapped = texture->GradientCopy(material->GradientBottom(), material->GradientTop());
            texture = mapped.get();
        }
        grey = material->GreyScaleRatio();
        offset = material->UvOffset();
    }

    const float uL = sprite->U0(), uR = sprite->U1(), vB = sprite->V1(), vT = sprite->V0();
    Piece xs[2], ys[2];
    int nx = Pieces(part.x, part.XMax(), offset.x, xs);
    int ny = Pieces(part.y, part.YMax(), offset.y, ys);

    auto pass = [&](Texture* source, Color c) {
        SDL_Texture* device = source->DeviceTexture(_system);
        if (!device) return;
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                Piece px = xs[i], py = ys[j];
                float t0x = flipX ? 1 - px.t1 : px.t0, t1x = flipX ? 1 - px.t0 : px.t1;
                float t0y = flipY ? 1 - py.t1 : py.t0, t1y = flipY ? 1 - py.t0 : py.t1;
                Rect r{local.x + local.width * t0x, local.y + local.height * t0y, local.width * (t1x - t0x),
                       local.height * (t1y - t0y)};
                float fl = flipX ? px.f1 : px.f0, fr = flipX ? px.f0 : px.f1;
                float fb = flipY ? py.f1 : py.f0, ft = flipY ? py.f0 : py.f1;
                UvRect uv{Lerp(uL, uR, fl), Lerp(uL, uR, fr), Lerp(vB, vT, fb), Lerp(vB, vT, ft)};
                _source = source;
                DrawRect(device, m, r, uv, c);
                _source = nullptr;
            }
        }
    };
    // Grey-scale without shaders: the grey copy drawn over the colour picture with alpha = ratio.
    if (grey < 1) pass(texture, color);
    if (grey > 0) {
        Color g = color;
        if (grey < 1) g.a *= grey;
        pass(texture->GreyCopy().get(), g);
    }
}

void DrawContext::Flush() {
    if (_vertices.empty()) return;
    _list.Geometry(_batchTexture, _vertices, _indices);
    _stats.drawCalls++;
    _stats.geometryBatches++;
    _vertices.clear();
    _indices.clear();
}

}  // namespace eng
