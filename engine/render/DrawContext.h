#pragma once
#include <SDL_rect.h>
#include <SDL_render.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/ViewMapping.h"

namespace eng {

class Material;
class RenderSystem;
class Sprite;
class Texture;

// Counts of one frame's drawing.
struct RenderStats {
    int drawCalls = 0;        // SDL submissions: geometry batches plus rectangle copies
    int geometryBatches = 0;  // SDL_RenderGeometry calls, each for a run of quads of one texture
    int copies = 0;           // upright rectangles copied on a software renderer
    int turnedCopies = 0;     // turned quads drawn again from the picture kept of an earlier frame
    int tintedCopies = 0;     // copies drawn from a picture with their tint multiplied in
    int quads = 0;
    bool unchanged = false;  // the frame's picture was the last one's, so it was not drawn again
    int redrawnPixels = 0;   // the area drawn again where the picture changed; all of it for a full frame
};

// Texture coordinates of a rectangle's edges: u at its left and right, v at its bottom and top (v runs
// down the texture, so for an upright picture vBottom > vTop).
struct UvRect {
    float uLeft = 0, uRight = 1, vBottom = 1, vTop = 0;
};

// One frame's drawing: quads go into a batch that is submitted as one SDL_RenderGeometry call for as
// long as the texture and the clip rectangle stay the same. On a software renderer (headless) upright
// rectangles are copied instead, which SDL does many times faster than filling two triangles. The
// submissions are written to `list`, which the render system then replays or, unchanged, skips.
class DrawContext {
public:
    DrawContext(RenderSystem& system, DrawList& list, bool software, int width, int height);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    RenderSystem& System() const { return _system; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    void SetView(const ViewMapping& view) { _view = view; }
    const ViewMapping& View() const { return _view; }

    // Clip rectangles in screen pixels; a pushed one is intersected with the current one.
    void PushClip(const SDL_Rect& rect);
    void PopClip();
    bool HasClip() const { return !_clips.empty(); }
    const SDL_Rect& CurrentClip() const { return _clips.back(); }

    // A quad given by its four corners in screen pixels (bottom-left, top-left, top-right, bottom-right).
    void DrawQuad(SDL_Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color);
    // A rectangle of an object's local space (y up) through `localToWorld` and the current view.
    void DrawRect(SDL_Texture* texture, const Mat4& localToWorld, Rect local, UvRect uv, Color color);
    // A part of a picture that is no sprite (a glyph of a font's atlas), as DrawRect; the picture known,
    // a software renderer copies it as it copies sprites.
    void DrawPicture(Texture& picture, const Mat4& localToWorld, Rect local, UvRect uv, Color color);
    // A part of a sprite: `local` is where it goes, `part` the fraction of the sprite shown there (0..1
    // from the sprite's bottom-left). The material's grey-scale ratio, gradient map and texture offset
    // apply; flips mirror the picture inside `local`. A null sprite draws a solid rectangle.
    void DrawSprite(const Sprite* sprite, const Mat4& localToWorld, Rect local, Rect part, Color color,
                    const Material* material, bool flipX = false, bool flipY = false);

    void Flush();
    const RenderStats& Stats() const { return _stats; }

private:
    void ApplyClip();
    bool CopyRect(SDL_Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color);
    bool CopyTurned(SDL_Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], SDL_Color color);

    static constexpr int MaxTurnedPicturePixels = 512 * 512;

    RenderSystem& _system;
    DrawList& _list;
    int _width, _height;
    ViewMapping _view;
    std::vector<SDL_Rect> _clips;
    bool _software = false;
    SDL_Texture* _batchTexture = nullptr;
    Texture* _source = nullptr;  // the picture of the sprite part being drawn, when it is one
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    RenderStats _stats;
};

}  // namespace eng
