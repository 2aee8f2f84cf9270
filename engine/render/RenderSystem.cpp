/*
 * Draws a frame by walking the active objects, sorting what they draw into world and overlay
 * items, recording them into a command list and replaying that list when it differs from the last
 * one. It also keeps two caches of ready pictures, turned quads and scaled parts of textures,
 * found by hash and then compared in full. Entries carry the texture's version, so changed pixels
 * are noticed, and the frame of their last use, so idle ones are swept at the end of RenderFrame.
 * Both caches hold device textures that must be destroyed before their entry goes.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// A four-byte format with alpha in the channel order of `format` (a window's may have no alpha).
uint32_t BlendableFormat(uint32_t format) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_FOURCC(format) ||
        !SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a))
        return SDL_PIXELFORMAT_ARGB8888;
    // The bits that no colour uses become alpha: with red, green and blue in 0x00ffffff the mask
    // is 0xff000000, which turns XRGB8888 into ARGB8888.
    if (a == 0) a = ~(r | g | b);
    const uint32_t found = SDL_MasksToPixelFormatEnum(32, r, g, b, a);
    // The copies are stretched and tinted a byte a channel.
    for (Uint32 mask : {r, g, b, a})
        if (mask != 0xffu && mask != 0xff00u && mask != 0xff0000u && mask != 0xff000000u)
            return SDL_PIXELFORMAT_ARGB8888;
    return found == SDL_PIXELFORMAT_UNKNOWN ? uint32_t(SDL_PIXELFORMAT_ARGB8888) : found;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : _engine(engine), _pictureFormat(SDL_PIXELFORMAT_ARGB8888) {
    // The hook captures this object, so the destructor has to remove it.
    _hook = engine.AddHook(FramePhase::Render, [this] { RenderFrame(); });
    if (Platform* platform = _engine.GetPlatform()) platform->SetFrameClearedByRenderer(true);
}

RenderSystem::~RenderSystem() {
    for (auto& [key, entry] : _scaled)
        if (entry.device) SDL_DestroyTexture(entry.device);
    _scaled.clear();
    DropTurned(nullptr, true);
    _engine.RemoveHook(_hook);
    if (Platform* platform = _engine.GetPlatform()) platform->SetFrameClearedByRenderer(false);
    // Walks a copy, so the loop holds even if a texture untracks itself while releasing its
    // device.
    auto textures = _textures;
    for (Texture* t : textures) t->ReleaseDevice(*this);
    _textures.clear();
}

// Both caches compare textures by address, so the copies must go with the texture: a new one
// allocated at the same address could otherwise match them.
void RenderSystem::UntrackTexture(Texture* texture) {
    _textures.erase(texture);
    DropScaled(texture);
    DropTurned(texture, false);
}

// Drops everything, one texture's entries, or with a null source those gone idle. RenderFrame
// advances the counter before it sweeps: an entry last used in frame 10 can still be found in
// frames 11 and 12, and goes at the end of frame 12, when the counter is 13.
void RenderSystem::DropTurned(Texture* source, bool all) {
    std::erase_if(_turned, [&](const auto& item) {
        const TurnedEntry& entry = item.second;
        bool drop = all || (source ? entry.quad.source == source : entry.lastFrame + 2 < _frame);
        if (drop && entry.picture) SDL_DestroyTexture(entry.picture);
        return drop;
    });
}

namespace {

bool SameQuad(const RenderSystem::TurnedQuad& a, const RenderSystem::TurnedQuad& b) {
    // Bit for bit: a quad a hair away is filled differently at its edges.
    return a.source == b.source && a.device == b.device && a.width == b.width && a.height == b.height &&
           std::memcmp(&a.color, &b.color, sizeof a.color) == 0 &&
           std::memcmp(a.corners, b.corners, sizeof a.corners) == 0 &&
           std::memcmp(a.exact, b.exact, sizeof a.exact) == 0 && std::memcmp(a.uvs, b.uvs, sizeof a.uvs) == 0;
}

// Hashes only some of the fields that SameQuad compares. Equal quads therefore share a hash, and
// different quads that collide are told apart by the full comparison.
uint64_t HashOf(const RenderSystem::TurnedQuad& quad) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    mix(&quad.source, sizeof quad.source);
    mix(quad.exact, sizeof quad.exact);
    mix(quad.uvs, sizeof quad.uvs);
    mix(&quad.color, sizeof quad.color);
    return hash;
}

}  // namespace

// Gives a ready picture of a quad, or an empty result when there is none. The first request only
// records the quad, a request in a later frame builds the picture, and further ones return it, so
// a quad that turns every frame never costs a picture.
RenderSystem::KeptPicture RenderSystem::TurnedCopy(const TurnedQuad& quad) {
    SDL_Renderer* renderer = Renderer();
    if (!_keepRepeated || !renderer || !quad.source || !quad.device || quad.width <= 0 || quad.height <= 0) return {};
    const uint64_t key = HashOf(quad);
    TurnedEntry* entry = nullptr;
    for (auto [it, end] = _turned.equal_range(key); it != end; ++it)
        if (SameQuad(it->second.quad, quad)) entry = &it->second;
    if (!entry) {
        _turned.emplace(key, TurnedEntry{quad, quad.source->Version(), nullptr, _frame, 0});
        TrackTexture(quad.source);
        return {};
    }
    // Must be read before the frame is overwritten below. The same quad drawn twice in one frame
    // does not count as repeated.
    const bool seenBefore = entry->lastFrame < _frame;
    entry->lastFrame = _frame;
    // Changed pixels discard the picture and start the wait again, so a texture rewritten every
    // frame is not copied every frame.
    if (entry->version != quad.source->Version()) {
        if (entry->picture) SDL_DestroyTexture(entry->picture);
        entry->picture = nullptr;
        entry->version = quad.source->Version();
        return {};
    }
    if (entry->picture) return {entry->picture, entry->serial};
    if (!seenBefore) return {};

    // Filled as the frame's own fill would: the texels with their colour, alpha and all, written over a
    // clear picture; copying it with blending then gives what blending the fill gave.
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, _pictureFormat, SDL_TEXTUREACCESS_TARGET, quad.width, quad.height);
    if (!picture) return {};
    // The target and the texture's blend mode are saved here and put back below, since the caller
    // may be in the middle of drawing with both.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(quad.device, &mode);
    bool ok = SDL_SetRenderTarget(renderer, picture) == 0;
    if (ok) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Blending here would apply alpha twice: white at alpha 128 would be stored as 128 grey,
        // and the later blended copy would halve it again to about 64.
        SDL_SetTextureBlendMode(quad.device, SDL_BLENDMODE_NONE);
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i)
            vertices[i] = {{quad.corners[i].x, quad.corners[i].y}, quad.color, {quad.uvs[i].x, quad.uvs[i].y}};
        // Two triangles that share the diagonal from corner 0 to corner 2, so the corners must
        // come in order around the quad.
        const int indices[] = {0, 1, 2, 0, 2, 3};
        ok = SDL_RenderGeometry(renderer, quad.device, vertices, 4, indices, 6) == 0;
        // Carries out the queued fill while the picture is still the target.
        SDL_RenderFlush(renderer);
        SDL_SetTextureBlendMode(quad.device, mode);
    }
    // Put back on failure too, or later drawing would land in the picture.
    SDL_SetRenderTarget(renderer, target);
    if (!ok) {
        SDL_DestroyTexture(picture);
        return {};
    }
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    entry->picture = picture;
    // Scaled copies draw from the same counter, so a serial names one picture across both caches,
    // even when SDL reuses a destroyed texture's address.
    entry->serial = ++_keptPictures;
    return {picture, entry->serial};
}

void RenderSystem::DropScaled(Texture* source) {
    // Kept for two frames, so pictures that change size every frame do not pile up.
    std::erase_if(_scaled, [&](const auto& item) {
        const ScaledEntry& entry = item.second;
        bool drop = source ? entry.source == source : entry.lastFrame + 2 < _frame;
        if (drop && entry.device) SDL_DestroyTexture(entry.device);
        return drop;
    });
}

namespace {

bool IsWhite(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

}  // namespace

// Gives a picture of `part` at the drawn size with the tint already applied, or an empty result
// for a texture without a surface, an empty size or a failed SDL call. An untinted copy is made at
// the first request; a tinted one has to be asked for in a later frame as well.
RenderSystem::KeptPicture RenderSystem::ScaledCopy(Texture& source, const SDL_Rect& part, int width, int height,
                                                   SDL_Color tint) {
    SDL_Renderer* renderer = Renderer();
    SDL_Surface* pixels = source.Surface();
    if (!renderer || !pixels || width <= 0 || height <= 0 || part.w <= 0 || part.h <= 0) return {};
    const bool tinted = !IsWhite(tint);
    if (tinted && !_keepRepeated) return {};
    // The version stays out of the key, so a changed texture finds its old entry and refreshes it
    // instead of leaving a stale one beside a new one.
    uint64_t key = reinterpret_cast<uintptr_t>(&source);
    for (int value :
         {part.x, part.y, part.w, part.h, width, height, int(tint.r), int(tint.g), int(tint.b), int(tint.a)})
        key = (key ^ uint64_t(uint32_t(value))) * 1099511628211ull;
    ScaledEntry* entry = nullptr;
    for (auto [it, end] = _scaled.equal_range(key); it != end; ++it) {
        ScaledEntry& e = it->second;
        if (e.source == &source && e.width == width && e.height == height && e.part.x == part.x && e.part.y == part.y &&
            e.part.w == part.w && e.part.h == part.h && std::memcmp(&e.tint, &tint, sizeof tint) == 0)
            entry = &e;
    }
    // Only the picture goes. The entry keeps its last frame, so a tinted copy used in an earlier
    // frame is rebuilt in this same call.
    if (entry && entry->version != source.Version()) {
        if (entry->device) SDL_DestroyTexture(entry->device);
        entry->device = nullptr;
        entry->version = source.Version();
    }
    if (entry && entry->device) {
        entry->lastFrame = _frame;
        return {entry->device, entry->serial};
    }
    // A tinted copy is made only for a tint drawn in two frames running: a fade would make one a frame.
    if (tinted) {
        if (!entry) {
            _scaled.emplace(key, ScaledEntry{&source, source.Version(), part, width, height, tint, nullptr, _frame, 0});
            TrackTexture(&source);
            return {};
        }
        // As with turned quads, only use in an earlier frame counts, so many sprites sharing a
        // tint in one frame do not trigger a copy.
        const bool seenBefore = entry->lastFrame < _frame;
        entry->lastFrame = _frame;
        if (!seenBefore) return {};
    }
    // As the software renderer scales a part of a picture for a copy: the part taken as it is, then
    // stretched smoothly into a picture of the drawn size (channel by channel, so in any order of
    // them). A part drawn at its own size is copied unstretched, as the renderer does.
    const bool stretched = width != part.w || height != part.h;
    SDL_Surface* taken = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, _pictureFormat);
    // Without a stretch both names refer to one surface, which is why the clean-up below compares
    // them before freeing.
    SDL_Surface* scaled = stretched ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, _pictureFormat) : taken;
    SDL_Texture* device = nullptr;
    if (taken && scaled) {
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(pixels, &mode);
        // Copies the texels raw, alpha included, instead of blending them into the empty surface.
        // The mode belongs to the texture's own surface, so it is restored after the copy.
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        SDL_Rect from = part;
        SDL_Rect to{0, 0, part.w, part.h};
        // The linear stretch needs two 32-bit surfaces of the same format, so the part is first
        // converted into `taken`.
        bool ok = SDL_BlitSurface(pixels, &from, taken, &to) == 0 &&
                  (!stretched || SDL_SoftStretchLinear(taken, nullptr, scaled, nullptr) == 0);
        SDL_SetSurfaceBlendMode(pixels, mode);
        // The tint multiplied in as the renderer's colour and alpha modulation does it, so the copy is
        // then blended unmodulated: the renderer's modulated blend runs pixel by pixel at a crawl.
        if (ok && tinted) {
            const SDL_PixelFormat* f = scaled->format;
            // Scales one channel in place and rounds down: 200 with a tint of 128 gives 25600 /
            // 255 = 100. A tint of 255 leaves the channel as it was.
            auto times = [](uint32_t p, int shift, Uint8 by) { return (((p >> shift) & 0xffu) * by / 255) << shift; };
            for (int y = 0; y < height; ++y) {
                // Rows may be padded, so the step is the pitch in bytes, taken before the cast to
                // pixels.
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(scaled->pixels) + y * scaled->pitch);
                for (int x = 0; x < width; ++x) {
                    const uint32_t p = row[x];
                    row[x] = times(p, f->Ashift, tint.a) | times(p, f->Rshift, tint.r) | times(p, f->Gshift, tint.g) |
                             times(p, f->Bshift, tint.b);
                }
            }
        }
        if (ok) device = SDL_CreateTexture(renderer, _pictureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
        // A texture whose upload failed has no usable content, so it is destroyed and the call
        // ends with an empty result.
        if (device && SDL_UpdateTexture(device, nullptr, scaled->pixels, scaled->pitch) != 0) {
            SDL_DestroyTexture(device);
            device = nullptr;
        }
        if (device) SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    }
    if (scaled != taken) SDL_FreeSurface(scaled);
    SDL_FreeSurface(taken);
    if (!device) return {};
    const uint64_t serial = ++_keptPictures;
    if (entry) {
        entry->device = device;
        entry->lastFrame = _frame;
        entry->serial = serial;
    } else {
        // Reached only for an untinted copy, and only after success: a failure leaves no entry,
        // and the next request tries again.
        _scaled.emplace(key, ScaledEntry{&source, source.Version(), part, width, height, tint, device, _frame, serial});
    }
    TrackTexture(&source);
    return {device, serial};
}

SDL_Renderer* RenderSystem::Renderer() const {
    Platform* p = _engine.GetPlatform();
    return p ? p->Renderer() : nullptr;
}

// Adding a camera twice has no effect. The list keeps the order of registration, which MainCamera
// relies on.
void RenderSystem::AddCamera(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase(_cameras, &camera);
}

// The first camera with the main tag wins, otherwise the one registered first; null when there are
// none.
Camera* RenderSystem::MainCamera() const {
    for (Camera* c : _cameras)
        if (c->GetObject().Tag() == Camera::MainCameraTag) return c;
    return _cameras.empty() ? nullptr : _cameras.front();
}

// Walks depth first and numbers the items as it meets them, which gives the hierarchy order.
// `alpha` is passed by value, so a group affects this object and its descendants but not its
// siblings; `index` is shared by the whole walk. An inactive object cuts off its entire subtree.
void RenderSystem::Collect(SceneObject& object, float alpha, int& index) {
    if (!object.ActiveInHierarchy()) return;
    // Groups are read in a pass of their own, so they also apply to drawn components listed before
    // them on the same object.
    for (auto& c : object.Components()) {
        if (!c->HasRole(ComponentRole::AlphaGroup)) continue;
        if (auto* g = static_cast<AlphaGroup*>(c.get()); g->Enabled()) {
            // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores its
            // parents.
            alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
        }
    }
    for (auto& c : object.Components()) {
        if (!c->HasRole(ComponentRole::Drawn)) continue;
        auto* r = static_cast<RenderComponent*>(c.get());
        if (!r->Enabled() || r->IsDrawnByParent()) continue;
        Item item{r->SortingLayer(), r->SortingOrder(), index++, r, alpha};
        (r->IsOverlay() ? _overlay : _world).push_back(item);
    }
    for (auto& child : object.Children()) Collect(*child, alpha, index);
}

// Makes one frame: collect, sort, record, compare with the last list, replay if needed, then age
// the caches. Without a renderer it returns at once and the frame counter stands still.
void RenderSystem::RenderFrame() {
    SDL_Renderer* renderer = Renderer();
    if (!renderer) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (Platform* platform = _engine.GetPlatform()) {
        // Pictures made for another format (the window moved to another screen) are made again.
        const uint32_t format = BlendableFormat(platform->PixelFormat());
        if (format != _pictureFormat) {
            for (auto& [key, entry] : _scaled)
                if (entry.device) SDL_DestroyTexture(entry.device);
            _scaled.clear();
            DropTurned(nullptr, true);
            _pictureFormat = format;
            NotePictureChange();
        }
    }

    _world.clear();
    _overlay.clear();
    int index = 0;
    for (auto& scene : _engine.Scenes().LoadedScenes())
        for (auto& root : scene->RootObjects()) Collect(*root, 1, index);
    // Persistent objects are numbered last, so at equal layer and order they are drawn over those
    // of the loaded scenes.
    for (auto& root : _engine.Scenes().PersistentScene().RootObjects()) Collect(*root, 1, index);

    // The index is unique, so no two items compare equal and the order is the same each frame
    // although std::sort is not stable. A changing order would make the recorded list differ for
    // no visible reason.
    auto byKey = [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    };
    std::sort(_world.begin(), _world.end(), byKey);
    // Overlay items ignore the sorting layer.
    std::sort(_overlay.begin(), _overlay.end(),
              [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.index < b.index; });

    // The one full clear of the frame: the camera's background, black without a camera.
    if (Platform* platform = _engine.GetPlatform()) platform->SetFrameClearedByRenderer(true);
    Camera* camera = MainCamera();
    Color bg = camera ? camera->BackgroundColor() : Color::Black();
    // Clamps first, so the rounded value fits a byte: 0.5 becomes 128 and 1.7 becomes 255.
    auto b = [](float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); };
    _list.Reset();
    _list.Clear({b(bg.r), b(bg.g), b(bg.b), b(bg.a)});

    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    {
        DrawContext context(*this, _list, software, width, height);
        // Without a camera the world items are skipped, but overlays are still drawn.
        if (camera) {
            ViewMapping view = camera->View();
            for (auto& item : _world) {
                // Set again for each item, so a view changed by the previous item does not carry
                // over.
                context.SetView(view);
                item.component->Draw(context, item.alpha);
            }
        }
        for (auto& item : _overlay) {
            context.SetView(ViewMapping::Overlay(float(width), float(height)));
            item.component->Draw(context, item.alpha);
        }
        // Has to come before the comparison and the replay below, so that nothing the context
        // still holds is left out of the list.
        context.Flush();
        _lastStats = context.Stats();
    }
    // A window may lose what it showed (uncovered, resized), and a screenshot of one reads the picture
    // being made, not the one shown; a headless target keeps its pixels.
    Platform* platform = _engine.GetPlatform();
    bool pictureKept =
        platform && platform->TakePictureKept() && (platform->IsHeadless() || !_engine.ScreenshotPending());
    // Equal lists are not enough: a texture's pixels can change while the commands that draw it
    // stay the same, which is what the change counter is compared for. A new output size also
    // rules out reuse.
    const bool lastStands = _keepUnchanged && pictureKept && _lastDrawn && width == _lastWidth &&
                            height == _lastHeight && _pictureChanges == _pictureChangesDrawn;
    const bool unchanged = lastStands && _list == _lastList;
    _lastStats.unchanged = unchanged;
    if (platform) platform->SetFrameUnchanged(unchanged);
    if (!unchanged) {
        // Headless, the target holds the last picture, so only where this one differs is drawn again;
        // a window's next buffer holds no such thing.
        SDL_Rect changed;
        // `platform` cannot be null here, since `lastStands` requires `pictureKept`, which checks
        // it.
        if (lastStands && platform->IsHeadless() && _list.Changes(_lastList, width, height, changed)) {
            _list.Replay(renderer, &changed);
            _lastStats.redrawnPixels = changed.w * changed.h;
        } else {
            _list.Replay(renderer);
            _lastStats.redrawnPixels = width * height;
        }
        // Swapping keeps this list for the next comparison and for RedrawLastFrame. An unchanged
        // frame skips this, as the stored list already equals the new one.
        std::swap(_list, _lastList);
        _lastDrawn = true;
        _lastWidth = width;
        _lastHeight = height;
        _pictureChangesDrawn = _pictureChanges;
    }
    ++_frame;
    DropScaled(nullptr);
    DropTurned(nullptr, false);
}

// Replays the stored list without visiting the scene, and does nothing before the first frame has
// been drawn.
void RenderSystem::RedrawLastFrame() {
    if (SDL_Renderer* renderer = Renderer(); renderer && _lastDrawn) _lastList.Replay(renderer);
}

// Built at the first request and shared afterwards. The texels are white throughout and only alpha
// shapes the disc, so a tint gives its colour unaltered.
const std::shared_ptr<Sprite>& RenderSystem::DotSprite() {
    if (_dot) return _dot;
    const int size = 32;
    auto texture = Texture::Blank(size, size, "dot");
    SDL_Surface* s = texture->Surface();
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres in a range of -1 to 1: column 0 lies at -0.96875 and column 16
            // at 0.03125, so the disc is symmetrical.
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // The radius is 16 pixels, so a distance of 0.9375, one pixel inside the rim, gives 1
            // and the rim itself gives 0.
            float a = Clamp01((1.0f - d) * size * 0.5f);  // one pixel of soft edge
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = Uint8(std::lround(a * 255));
        }
    }
    _dot = Sprite::Create(texture, {0, 0, float(size), float(size)}, {0.5f, 0.5f}, float(size));
    return _dot;
}

}  // namespace eng
