#pragma once
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>
#include <vector>

namespace eng {

// One frame's SDL submissions, written down before any of them is made: a frame whose list equals the
// last one's (and whose pictures have not changed since) would put the same pixels on the screen, so
// it need not be drawn again. Replaying makes the same calls in the same order the frame asked for.
class DrawList {
public:
    void Clear(SDL_Color color);
    // Null for no clip.
    void Clip(const SDL_Rect* rect);
    void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    void Fill(SDL_Color color, const SDL_FRect& rect);
    // A copy with the texture's colour and alpha modulation set first; `resetAfter` sets them back to white.
    // `picture` tells apart pictures that came back at one address (0 for none).
    void Copy(SDL_Texture* texture, uint64_t picture, SDL_Color modulation, const SDL_FRect& to, bool resetAfter);
    void CopyPart(SDL_Texture* texture, SDL_Color modulation, const SDL_Rect& from, const SDL_FRect& to, int flip,
                  bool resetAfter);
    void CopyWhole(SDL_Texture* texture, uint64_t picture, const SDL_Rect& to);

    void Reset();
    bool Empty() const { return _commands.empty(); }
    bool operator==(const DrawList& other) const;
    // Replays every call; with `only`, just what falls in that rectangle, the rest of the target left
    // as it is.
    void Replay(SDL_Renderer* renderer, const SDL_Rect* only = nullptr) const;
    // Where this list's picture can differ from the one `last` drew on a `width` x `height` target: the
    // places of the calls that differ, old and new, widened by every call that would not put exactly
    // the same pixels there when cut by a clip (filled triangles, scaled copies). False when the whole
    // picture must be drawn (another number of calls, a changed clip or clear).
    bool Changes(const DrawList& last, int width, int height, SDL_Rect& changed) const;

private:
    enum class Kind : uint8_t { Clear, Clip, NoClip, Geometry, Fill, Copy, CopyPart, CopyWhole };
    // Compared byte for byte, so every command is zeroed whole before its fields are set.
    struct Command {
        Kind kind;
        uint8_t resetAfter;
        SDL_Color color;
        int flip;
        SDL_Texture* texture;
        SDL_Rect rect;
        SDL_FRect frect;
        int firstVertex, vertexCount, firstIndex, indexCount;
        uint64_t picture;
    };
    Command& Add(Kind kind);
    SDL_Rect Bounds(const Command& command, int width, int height) const;
    static bool ExactWhenClipped(const Command& command);

    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace eng
