/*
 * Records a frame's SDL calls as flat commands, compares the record with an earlier frame's, and
 * plays it back whole or inside one rectangle. The recording methods append through Add; geometry
 * also copies its vertices and indices into two shared buffers and keeps offsets into them, not
 * pointers, since the buffers move as they grow. Changes uses Bounds and ExactWhenClipped to work
 * out an area that can be redrawn alone, in the form Replay takes as its limit. Textures are held
 * as bare pointers, so they must live until the last replay.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

// The reference points into the vector and holds only until the next Add, so callers fill it in at
// once.
DrawList::Command& DrawList::Add(Kind kind) {
    Command& command = _commands.emplace_back();
    // This clears the padding between fields too; leftover bytes there would make equal commands
    // compare as different.
    std::memset(&command, 0, sizeof command);
    command.kind = kind;
    return command;
}

void DrawList::Clear(SDL_Color color) {
    Add(Kind::Clear).color = color;
}

void DrawList::Clip(const SDL_Rect* rect) {
    if (rect)
        Add(Kind::Clip).rect = *rect;
    else
        Add(Kind::NoClip);
}

// Indices stay relative to the batch's own first vertex, because Replay hands SDL a pointer to
// that vertex. After a batch of 4 vertices and 6 indices, the next one gets firstVertex 4 and
// firstIndex 6, while its indices still count from 0.
void DrawList::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                        const std::vector<int>& indices) {
    Command& command = Add(Kind::Geometry);
    command.texture = texture;
    // Both offsets are the buffer sizes before the append; read after the inserts, they would
    // point past this batch.
    command.firstVertex = static_cast<int>(_vertices.size());
    command.vertexCount = static_cast<int>(vertices.size());
    command.firstIndex = static_cast<int>(_indices.size());
    command.indexCount = static_cast<int>(indices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
}

void DrawList::Fill(SDL_Color color, const SDL_FRect& rect) {
    Command& command = Add(Kind::Fill);
    command.color = color;
    command.frect = rect;
}

// `picture` is not used by Replay: it takes part in comparison alone, so a new picture at a reused
// address makes the commands differ.
void DrawList::Copy(SDL_Texture* texture, uint64_t picture, SDL_Color modulation, const SDL_FRect& to,
                    bool resetAfter) {
    Command& command = Add(Kind::Copy);
    command.texture = texture;
    command.picture = picture;
    command.color = modulation;
    command.frect = to;
    command.resetAfter = resetAfter;
}

void DrawList::CopyPart(SDL_Texture* texture, SDL_Color modulation, const SDL_Rect& from, const SDL_FRect& to, int flip,
                        bool resetAfter) {
    Command& command = Add(Kind::CopyPart);
    command.texture = texture;
    command.color = modulation;
    command.rect = from;
    command.frect = to;
    command.flip = flip;
    command.resetAfter = resetAfter;
}

// No modulation is recorded, so Replay draws the texture with whatever modulation it carries at
// that moment.
void DrawList::CopyWhole(SDL_Texture* texture, uint64_t picture, const SDL_Rect& to) {
    Command& command = Add(Kind::CopyWhole);
    command.texture = texture;
    command.picture = picture;
    command.rect = to;
}

// Clearing keeps the vectors' capacity, so a reused list need not allocate until a frame outgrows
// it.
void DrawList::Reset() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
}

bool DrawList::operator==(const DrawList& other) const {
    auto same = [](const auto& a, const auto& b) {
        // Sizes come first so that memcmp stays within both buffers; empty ones are settled before
        // it, as their data() may be null.
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    };
    return same(_commands, other._commands) && same(_vertices, other._vertices) && same(_indices, other._indices);
}

// The clip in force is not considered, so the result can be larger than what the call really
// draws.
SDL_Rect DrawList::Bounds(const Command& c, int width, int height) const {
    auto around = [](float x0, float y0, float x1, float y1) {
        // A pixel of margin: edges are blended into the pixels they touch.
        int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
        // An edge pair of 10.2 and 19.5 gives left 9 and right 21, so a width of 12.
        int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
        return SDL_Rect{left, top, right - left, bottom - top};
    };
    switch (c.kind) {
        case Kind::Geometry: {
            // The first vertex is read unconditionally below, so an empty batch has to leave here;
            // Changes ignores its zero-sized rectangle.
            if (c.vertexCount == 0) return {0, 0, 0, 0};
            const SDL_Vertex* v = _vertices.data() + c.firstVertex;
            float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
            for (int i = 1; i < c.vertexCount; ++i) {
                x0 = std::min(x0, v[i].position.x);
                x1 = std::max(x1, v[i].position.x);
                y0 = std::min(y0, v[i].position.y);
                y1 = std::max(y1, v[i].position.y);
            }
            return around(x0, y0, x1, y1);
        }
        case Kind::Fill:
        case Kind::Copy:
        case Kind::CopyPart:
            return around(c.frect.x, c.frect.y, c.frect.x + c.frect.w, c.frect.y + c.frect.h);
        case Kind::CopyWhole:
            return c.rect;
        default:
            return {0, 0, width, height};
    }
}

bool DrawList::ExactWhenClipped(const Command& c) {
    auto whole = [](float v) { return v == std::floor(v); };
    switch (c.kind) {
        case Kind::Fill:
        case Kind::CopyWhole:
            return true;
        case Kind::Copy:
            // A place at x 10 with width 32 passes; at x 10.5 it does not, and Changes then takes
            // in the whole call once the area cuts it.
            return whole(c.frect.x) && whole(c.frect.y) && whole(c.frect.w) && whole(c.frect.h);
        case Kind::CopyPart:
            // Unscaled and unflipped, a part is copied pixel for pixel, so a clip only leaves some out.
            return c.flip == 0 && whole(c.frect.x) && whole(c.frect.y) && c.frect.w == float(c.rect.w) &&
                   c.frect.h == float(c.rect.h);
        default:
            return false;
    }
}

// Commands are paired by position, the places of differing pairs are joined, and the result is
// widened until no inexact call is cut. True with an empty `changed` means nothing on the target
// differs; on false `changed` is left as it was.
bool DrawList::Changes(const DrawList& last, int width, int height, SDL_Rect& changed) const {
    if (_commands.size() != last._commands.size()) return false;
    SDL_Rect area{0, 0, 0, 0};
    auto add = [&](const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        if (area.w <= 0 || area.h <= 0)
            area = r;
        else
            SDL_UnionRect(&area, &r, &area);
    };
    for (size_t i = 0; i < _commands.size(); ++i) {
        const Command& now = _commands[i];
        const Command& before = last._commands[i];
        // Geometry is compared by its vertices, wherever they sit in the buffers.
        Command a = now, b = before;
        // If an earlier batch gains one quad, the later ones move by 4 vertices and 6 indices
        // though their own content is the same.
        a.firstVertex = a.firstIndex = b.firstVertex = b.firstIndex = 0;
        // The command bytes are compared first, so the counts are known to match before `now`'s
        // counts are used to read from the other list's buffers.
        const bool same = std::memcmp(&a, &b, sizeof a) == 0 &&
                          (now.kind != Kind::Geometry ||
                           (std::memcmp(_vertices.data() + now.firstVertex, last._vertices.data() + before.firstVertex,
                                        sizeof(SDL_Vertex) * static_cast<size_t>(now.vertexCount)) == 0 &&
                            std::memcmp(_indices.data() + now.firstIndex, last._indices.data() + before.firstIndex,
                                        sizeof(int) * static_cast<size_t>(now.indexCount)) == 0));
        if (same) continue;
        // A drawing call may give way to another kind of one in its place (a turned quad filled, then
        // copied from its kept picture): both places are redrawn. A clear or a clip changes the whole.
        auto structural = [](Kind kind) { return kind == Kind::Clear || kind == Kind::Clip || kind == Kind::NoClip; };
        // A changed clip alters the calls after it without those calls differing themselves, so
        // their places would go unnoticed.
        if (structural(now.kind) || structural(before.kind)) return false;
        add(Bounds(now, width, height));
        // Geometry bounds are read from the vertices of the list they are asked of, so the old
        // command has to go to `last`.
        add(last.Bounds(before, width, height));
    }
    const SDL_Rect screen{0, 0, width, height};
    // An empty area fails this test as well, so lists without differences and lists that differ
    // only off the target both end here.
    if (!SDL_IntersectRect(&area, &screen, &area)) {
        changed = {0, 0, 0, 0};
        return true;
    }
    // A call that a clip would cut differently takes its whole place into the redrawn area.
    for (bool grew = true; grew;) {
        // Widening for one call may cut another that was already passed, so the passes repeat.
        // With the area at x 0 to 50, a call at 40 to 80 widens it to 80, which now cuts a call at
        // 70 to 90 seen earlier in the pass. The area stays within the screen, so the growth comes
        // to an end.
        grew = false;
        for (const Command& c : _commands) {
            if (c.kind == Kind::Clear || c.kind == Kind::Clip || c.kind == Kind::NoClip || ExactWhenClipped(c))
                continue;
            // Only its part on the target counts, or a call reaching past an edge would grow it forever.
            SDL_Rect bounds = Bounds(c, width, height);
            SDL_Rect overlap;
            if (!SDL_IntersectRect(&bounds, &screen, &bounds) || !SDL_IntersectRect(&bounds, &area, &overlap)) continue;
            // A call wholly inside is not cut. Without this test it would set `grew` on each pass
            // and the loop would not end.
            if (overlap.x == bounds.x && overlap.y == bounds.y && overlap.w == bounds.w && overlap.h == bounds.h)
                continue;
            SDL_UnionRect(&area, &bounds, &area);
            grew = true;
        }
    }
    changed = area;
    return true;
}

void DrawList::Replay(SDL_Renderer* renderer, const SDL_Rect* only) const {
    auto modulate = [](SDL_Texture* texture, SDL_Color c) {
        // SDL keeps modulation in the texture, not in the renderer, so it lasts into later draws
        // of that texture until it is set again.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
    };
    const SDL_Color white{255, 255, 255, 255};
    auto clip = [&](const SDL_Rect* rect) {
        if (!only) {
            SDL_RenderSetClipRect(renderer, rect);
            return;
        }
        SDL_Rect cut = *only;
        // With `only` 50 pixels wide from x 0 and a clip starting at x 60 nothing is shared, and
        // the cut becomes empty. A null `rect` leaves the cut at `only`.
        if (rect && !SDL_IntersectRect(rect, only, &cut)) cut = {only->x, only->y, 0, 0};
        // An empty clip would switch clipping off: a rectangle outside the target stands for it.
        if (cut.w <= 0 || cut.h <= 0) cut = {-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer, &cut);
    };
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The limit has to stand before the first command, since a recorded clip may come late or not
    // at all.
    if (only) clip(nullptr);
    for (const Command& c : _commands) {
        switch (c.kind) {
            case Kind::Clear:
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                if (only) {
                    // A clear ignores the clip: the area is filled with the colour as it is instead.
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(renderer, only);
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                } else {
                    SDL_RenderClear(renderer);
                }
                break;
            case Kind::Clip:
                clip(&c.rect);
                break;
            case Kind::NoClip:
                clip(nullptr);
                break;
            case Kind::Geometry:
                SDL_RenderGeometry(renderer, c.texture, _vertices.data() + c.firstVertex, c.vertexCount,
                                   _indices.data() + c.firstIndex, c.indexCount);
                break;
            case Kind::Fill:
                // An opaque colour blended over anything gives the colour itself, alpha and all: it is
                // filled unblended, which the software renderer does a row at a time, not pixel by pixel.
                SDL_SetRenderDrawBlendMode(renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.frect);
                // The draw blend mode also governs geometry without a texture, so blending is
                // restored before the next command.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                break;
            case Kind::Copy:
                modulate(c.texture, c.color);
                SDL_RenderCopyF(renderer, c.texture, nullptr, &c.frect);
                if (c.resetAfter) modulate(c.texture, white);
                break;
            case Kind::CopyPart:
                modulate(c.texture, c.color);
                // The angle is 0, so the null centre has no effect and only the flip flags matter.
                SDL_RenderCopyExF(renderer, c.texture, &c.rect, &c.frect, 0, nullptr, SDL_RendererFlip(c.flip));
                if (c.resetAfter) modulate(c.texture, white);
                break;
            case Kind::CopyWhole:
                SDL_RenderCopy(renderer, c.texture, nullptr, &c.rect);
                break;
        }
    }
    // Clipping is renderer state and would otherwise carry over into whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace eng
