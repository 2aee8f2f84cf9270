#include "engine/render/DrawList.h"

#include <cstring>

namespace eng {

DrawList::Command& DrawList::Add(Kind kind) {
    Command& command = _commands.emplace_back();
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

void DrawList::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    Command& command = Add(Kind::Geometry);
    command.texture = texture;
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

void DrawList::Copy(SDL_Texture* texture, SDL_Color modulation, const SDL_FRect& to, bool resetAfter) {
    Command& command = Add(Kind::Copy);
    command.texture = texture;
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

void DrawList::CopyWhole(SDL_Texture* texture, const SDL_Rect& to) {
    Command& command = Add(Kind::CopyWhole);
    command.texture = texture;
    command.rect = to;
}

void DrawList::Reset() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
}

bool DrawList::operator==(const DrawList& other) const {
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    };
    return same(_commands, other._commands) && same(_vertices, other._vertices) && same(_indices, other._indices);
}

void DrawList::Replay(SDL_Renderer* renderer) const {
    auto modulate = [](SDL_Texture* texture, SDL_Color c) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
    };
    const SDL_Color white{255, 255, 255, 255};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const Command& c : _commands) {
        switch (c.kind) {
            case Kind::Clear:
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(renderer);
                break;
            case Kind::Clip:
                SDL_RenderSetClipRect(renderer, &c.rect);
                break;
            case Kind::NoClip:
                SDL_RenderSetClipRect(renderer, nullptr);
                break;
            case Kind::Geometry:
                SDL_RenderGeometry(renderer, c.texture, _vertices.data() + c.firstVertex, c.vertexCount,
                                   _indices.data() + c.firstIndex, c.indexCount);
                break;
            case Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.frect);
                break;
            case Kind::Copy:
                modulate(c.texture, c.color);
                SDL_RenderCopyF(renderer, c.texture, nullptr, &c.frect);
                if (c.resetAfter) modulate(c.texture, white);
                break;
            case Kind::CopyPart:
                modulate(c.texture, c.color);
                SDL_RenderCopyExF(renderer, c.texture, &c.rect, &c.frect, 0, nullptr, SDL_RendererFlip(c.flip));
                if (c.resetAfter) modulate(c.texture, white);
                break;
            case Kind::CopyWhole:
                SDL_RenderCopy(renderer, c.texture, nullptr, &c.rect);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace eng
