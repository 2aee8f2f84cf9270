#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"

struct SDL_Renderer;

namespace eng {

class Camera;
class RenderComponent;
class SceneObject;
class Sprite;
class Texture;

// The per-engine renderer: draws every frame in FramePhase::Render. World items (sprites, particles,
// canvases in camera or world space) go through the main camera, sorted by sorting layer, order in the
// layer, then hierarchy order; overlay canvases follow, by their sort order. Device textures made for
// this engine's SDL renderer are tracked here and released when the engine goes.
class RenderSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    Engine& GetEngine() const { return _engine; }
    // Null without a platform (logic tests).
    SDL_Renderer* Renderer() const;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    Camera* MainCamera() const;

    // Draws the frame now; the Render hook calls it once per frame. A frame that would make the same SDL
    // calls as the last one drawn, with none of the pictures they use changed since, is not drawn again:
    // the target still shows it.
    void RenderFrame();
    // On by default; off, every frame is drawn anew (to measure against).
    void SetKeepUnchangedFrames(bool keep) { _keepUnchanged = keep; }
    // Draws the calls of the picture now shown again, whole: what a kept or partly redrawn picture must
    // equal.
    void RedrawLastFrame();
    // A device picture was made or its pixels changed: the next frame is drawn even if its calls are the
    // last frame's, since an SDL texture may come back at the address of one freed.
    void NotePictureChange() { ++_pictureChanges; }
    const RenderStats& LastFrameStats() const { return _lastStats; }

    // A soft round dot, the default picture of particles.
    const std::shared_ptr<Sprite>& DotSprite();

    void TrackTexture(Texture* texture) { _textures.insert(texture); }
    void UntrackTexture(Texture* texture);
    // The pixel format the pictures made for drawing (scaled, tinted and turned copies) take: the target's
    // own channel order with alpha, so the software renderer blends them with its fast same-format loop
    // rather than converting every pixel on the way.
    uint32_t PictureFormat() const { return _pictureFormat; }

    // A picture kept for drawing, with the number it was made under: a picture made later may come back
    // at the address of one freed, so a frame's calls name their kept pictures by both and a new picture
    // tells apart the calls that draw it without forcing the whole frame to be drawn again.
    struct KeptPicture {
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0;
        explicit operator bool() const { return texture != nullptr; }
    };

    // The software renderer scales, turns and blends a copy into temporary pictures on every draw; an
    // upright, unflipped draw of the same part at the same size reuses one scaled the same way instead,
    // drawn unscaled. Null when it cannot be made.
    // With a tint other than white the copy has the tint multiplied in (to be drawn unmodulated), once
    // the same tint has been asked for in two frames running; null before that.
    KeptPicture ScaledCopy(Texture& source, const SDL_Rect& part, int width, int height,
                           SDL_Color tint = {255, 255, 255, 255});

    // A turned quad of a sprite's picture, as the software renderer fills it, cut out at whole pixels:
    // `corners` are relative to the `width` x `height` box the quad is drawn in, and `exact` are the
    // corners as drawn, relative to the same box. The same quad in two frames running is filled once
    // into a picture kept for it, which is then only copied; a quad seen for the first time (or one
    // that moves or turns every frame, even by a fraction of a pixel) gets null and is filled as
    // before, so a quad in motion does not flip from frame to frame between being filled and copied.
    struct TurnedQuad {
        Texture* source;
        SDL_Texture* device;
        Vec2 corners[4];
        Vec2 exact[4];
        Vec2 uvs[4];
        SDL_Color color;
        int width, height;
    };
    KeptPicture TurnedCopy(const TurnedQuad& quad);
    // The pictures kept of turned quads and of tinted copies drawn the same in frames running: on by
    // default; off, turned quads are filled and tinted copies modulated anew every frame.
    void SetKeepRepeatedPictures(bool keep) { _keepRepeated = keep; }

private:
    struct Item {
        int layer;
        int order;
        int index;
        RenderComponent* component;
        float alpha;
    };
    void Collect(SceneObject& object, float alpha, int& index);

    Engine& _engine;
    HookId _hook;
    std::vector<Camera*> _cameras;
    std::vector<Item> _world;
    std::vector<Item> _overlay;
    RenderStats _lastStats;
    std::shared_ptr<Sprite> _dot;
    std::unordered_set<Texture*> _textures;
    struct ScaledEntry {
        Texture* source;
        uint64_t version;
        SDL_Rect part;
        int width, height;
        SDL_Color tint;
        SDL_Texture* device;  // null while a tint has been seen once only
        uint64_t lastFrame;
        uint64_t serial;
    };
    std::unordered_multimap<uint64_t, ScaledEntry> _scaled;
    struct TurnedEntry {
        TurnedQuad quad;
        uint64_t version;
        SDL_Texture* picture;  // null while the quad has been seen once only
        uint64_t lastFrame;
        uint64_t serial;
    };
    std::unordered_multimap<uint64_t, TurnedEntry> _turned;
    bool _keepRepeated = true;
    bool _keepUnchanged = true;
    DrawList _list;      // this frame's calls
    DrawList _lastList;  // the ones of the last frame drawn
    bool _lastDrawn = false;
    uint64_t _pictureChanges = 0;
    uint64_t _pictureChangesDrawn = 0;
    int _lastWidth = 0, _lastHeight = 0;
    // All of one source, or the ones not drawn lately for null; all of them when told.
    void DropTurned(Texture* source, bool all);
    uint64_t _frame = 0;
    uint32_t _pictureFormat;
    uint64_t _keptPictures = 0;        // the serial of the last picture kept
    void DropScaled(Texture* source);  // all of one source, or the ones not drawn lately for null
};

}  // namespace eng
