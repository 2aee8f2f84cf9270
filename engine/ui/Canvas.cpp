/*
 * Sizes a UI tree to the screen, draws it and finds what lies under a screen point. The render
 * mode and the available camera decide how world points map to the screen, and drawing and hit
 * testing share that mapping. Both also run the same recursive walk, so they agree on order,
 * groups and masks. The root transform is a result of screen, camera and scale settings: most
 * setters only store their value, and it takes effect at the next UpdateRootTransform.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    _mode = mode;
    UpdateRootTransform();
}

Camera* Canvas::WorldCamera() const {
    // A chosen camera that is gone or inactive gives way to the main camera, which may be null
    // too.
    if (Camera* c = _camera.Get(); c && c->IsActiveAndEnabled()) return c;
    return Camera::Main();
}

float Canvas::ScaleFactor() const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _constantScale;
    float w = float(Screen::Width()), h = float(Screen::Height());
    // Sizes of zero would break the divisions and logarithms below, so the factor falls back to 1.
    if (w <= 0 || h <= 0 || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
    // The smaller fit wins: a 1080 x 2400 screen with a 1080 x 1920 reference gives min(1, 1.25) =
    // 1, and the canvas becomes 2400 units high.
    if (_screenMatch == CanvasScreenMatch::Expand) return std::min(w / _referenceResolution.x, h / _referenceResolution.y);
    // Blending in log space keeps the factor between the width and height fits for any aspect.
    float logW = std::log2(w / _referenceResolution.x), logH = std::log2(h / _referenceResolution.y);
    // With a width fit of 2, a height fit of 0.5 and match 0.5, the logs 1 and -1 average to 0 and
    // the factor is 1; a plain average would give 1.25.
    return std::exp2(Lerp(logW, logH, _match));
}

namespace {

// The object's canvas, found by its role: this runs for every canvas in every frame.
Canvas* CanvasOn(const SceneObject& object) {
    // The cast relies on the role, which Canvas sets in its constructor. A disabled canvas still
    // counts, but one about to be destroyed does not.
    for (const auto& c : object.Components())
        if (c->HasRole(ComponentRole::Canvas) && !c->IsDestroyPending()) return static_cast<Canvas*>(c.get());
    return nullptr;
}

}  // namespace

bool Canvas::IsRootCanvas() const {
    for (SceneObject* o = GetObject().Parent(); o; o = o->Parent())
        if (CanvasOn(*o)) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // Goes on to the top of the hierarchy, so the outermost canvas is the one left in `root`.
    for (SceneObject* o = GetObject().Parent(); o; o = o->Parent())
        if (auto* c = CanvasOn(*o)) root = c;
    return root;
}

Canvas* Canvas::Of(const SceneObject& element) {
    Canvas* root = nullptr;
    // Starts at the element itself, so an object that carries the root canvas finds it.
    for (const SceneObject* o = &element; o; o = o->Parent())
        if (auto* c = CanvasOn(*o)) root = c;
    return root;
}

bool Canvas::IsOverlay() const {
    if (!IsRootCanvas()) return false;
    // With no camera to follow, a camera canvas behaves as an overlay, and UpdateRootTransform
    // places it in pixels to match.
    return _mode == CanvasRenderMode::ScreenSpaceOverlay ||
           (_mode == CanvasRenderMode::ScreenSpaceCamera && !WorldCamera());
}

ViewMapping Canvas::View() const {
    float w = float(Screen::Width()), h = float(Screen::Height());
    if (IsOverlay()) return ViewMapping::Overlay(w, h);
    Camera* camera = WorldCamera();
    return camera ? camera->View() : ViewMapping::Overlay(w, h);
}

void Canvas::UpdateRootTransform() {
    // Nested and world-space canvases keep the transform they were given.
    if (!IsRootCanvas() || _mode == CanvasRenderMode::WorldSpace) return;
    float w = float(Screen::Width()), h = float(Screen::Height());
    float s = ScaleFactor();
    Transform& t = GetTransform();
    Camera* camera = _mode == CanvasRenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    if (camera) {
        Vec3 p = camera->GetTransform().Position();
        // Canvas units to pixels to world units: a factor of 0.5 at 0.01 units per pixel makes one
        // canvas unit 0.005 world units.
        float k = s * camera->UnitsPerPixel();
        t.SetPosition({p.x, p.y, p.z + _planeDistance});
        t.SetLocalScale({k, k, k});
    } else {
        // Overlay world units are pixels from the bottom left, so this is the middle of the
        // screen, where the centred pivot below belongs.
        t.SetPosition({w * 0.5f, h * 0.5f, 0});
        t.SetLocalScale({s, s, 1});
    }
    t.SetLocalEulerAngles({});
    RectTransform& rt = RectTransform::Of(GetObject());
    // The scale multiplies this back to the full screen: 540 x 960 pixels at factor 0.5 gives 1080
    // x 1920 units.
    Vec2 size{w / s, h / s};
    if (rt.Pivot() != Vec2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f});
    if (rt.SizeDelta() != size) rt.SetSizeDelta(size);
    rt.AnchoredPosition();  // takes the new place in
}

bool Canvas::ScreenToLocal(const Mat4& localToWorld, Vec2 screen, Vec2& local) const {
    Vec2 world = View().ScreenToWorld(screen);
    // The screen point is a ray along z; meet it with the element's plane (a card turned about y too).
    Mat4 inverse = localToWorld.Inverse();
    Vec3 origin = inverse.MultiplyPoint({world.x, world.y, 0});
    Vec3 direction = inverse.MultiplyVector({0, 0, 1});
    // The element is seen edge-on, so the ray runs along its plane and has no single meeting
    // point.
    if (std::abs(direction.z) < 1e-6f) return false;
    // Solves origin.z + direction.z * t = 0: with -4 and 2, t is 2.
    float t = -origin.z / direction.z;
    local = {origin.x + direction.x * t, origin.y + direction.y * t};
    return true;
}

bool Canvas::ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) {
    Canvas* canvas = Of(rect.GetObject());
    if (!canvas) return false;
    return canvas->ScreenToLocal(rect.GetTransform().LocalToWorldMatrix(), screen, local);
}

namespace {

// One pass over a canvas's tree. It draws when `context` is set; otherwise it collects into
// `hits`, which must then be set.
struct Walk {
    Canvas& canvas;
    DrawContext* context;
    std::vector<RaycastResult>* hits;
    Vec2 screen;
    int depth = 0;
    std::vector<SDL_Rect> clips;

    bool InsideClips() const {
        // The point must be inside every open clip. Right and bottom edges are outside: x 10 with
        // width 20 takes 10 up to, but not including, 30.
        for (auto& c : clips)
            if (screen.x < float(c.x) || screen.y < float(c.y) || screen.x >= float(c.x + c.w) ||
                screen.y >= float(c.y + c.h))
                return false;
        return true;
    }

    void Visit(SceneObject& object, const Mat4& parentWorld, float alpha, bool blocks, bool root) {
        if (!object.ActiveInHierarchy()) return;
        Mat4 world = parentWorld * object.GetTransform().LocalMatrix();
        RectMask2D* mask = nullptr;
        for (auto& c : object.Components()) {
            if (!root && c->HasRole(ComponentRole::Canvas) && !c->Enabled()) return;
            // The root's own group is skipped because the caller passes the starting alpha and
            // blocking in. Below it, groups multiply: 0.5 inside 0.5 gives 0.25, unless the inner
            // one ignores its parents.
            if (c->HasRole(ComponentRole::AlphaGroup) && c->Enabled() && !root) {
                auto* g = static_cast<AlphaGroup*>(c.get());
                alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
                blocks = g->IgnoreParentGroups() ? g->BlocksRaycasts() : blocks && g->BlocksRaycasts();
            }
            if (!mask && c->HasRole(ComponentRole::Mask) && !c->IsDestroyPending())
                mask = static_cast<RectMask2D*>(c.get());
        }
        // A second pass, so that group and mask are settled whatever the order of the components.
        for (auto& c : object.Components()) {
            if (!c->HasRole(ComponentRole::Graphic) || !c->Enabled()) continue;
            auto* graphic = static_cast<Graphic*>(c.get());
            if (context) {
                graphic->Draw(*context, world, alpha);
            } else if (blocks && graphic->RaycastTarget() && InsideClips()) {
                Vec2 local;
                if (canvas.ScreenToLocal(world, screen, local) && graphic->HitTest(local)) {
                    RaycastResult hit;
                    hit.object = &object;
                    hit.worldPosition = world.MultiplyPoint({local.x, local.y, 0});
                    hit.screenPosition = screen;
                    hit.sortGroup = canvas.IsOverlay() ? 1 : 0;
                    hit.sortingLayer = canvas.IsOverlay() ? 0 : canvas.SortingLayer();
                    hit.sortingOrder = canvas.SortingOrder();
                    hit.priority = 1;
                    hit.depth = depth;
                    hits->push_back(hit);
                }
            }
            // Counts enabled graphics in drawing order, including those that take no hits, so a
            // graphic drawn later has a higher depth.
            ++depth;
        }
        // The mask opens after the object's own graphics, so it clips only the children. The pops
        // below must match, or siblings would be clipped too.
        bool masked = mask && mask->Enabled();
        if (masked) {
            SDL_Rect clip = mask->ScreenClip(canvas, world);
            if (context) context->PushClip(clip);
            clips.push_back(clip);
        }
        for (auto& child : object.Children()) Visit(*child, world, alpha, blocks, false);
        if (masked) {
            if (context) context->PopClip();
            clips.pop_back();
        }
    }
};

Mat4 ParentWorld(const SceneObject& object) {
    // The walk multiplies local matrices on the way down, so it needs the world matrix above its
    // first object.
    SceneObject* parent = object.Parent();
    return parent ? parent->GetTransform().LocalToWorldMatrix() : Mat4::Identity();
}

}  // namespace

void Canvas::Draw(DrawContext& context, float alpha) {
    // The view is set before the walk, so the graphics draw with this canvas's mapping.
    context.SetView(View());
    Walk walk{*this, &context, nullptr, {}, 0, {}};
    walk.Visit(GetObject(), ParentWorld(GetObject()), alpha, true, true);
}

void Canvas::Raycast(Vec2 screen, std::vector<RaycastResult>& hits) {
    if (!IsActiveAndEnabled()) return;
    Walk walk{*this, nullptr, &hits, screen, 0, {}};
    // Blocking starts from the groups that apply to the canvas object, since the walk skips the
    // root's own group.
    walk.Visit(GetObject(), ParentWorld(GetObject()), 1, AlphaGroup::AllowsRaycasts(GetObject()), true);
}

void Canvas::OnEnabled() {
    RenderComponent::OnEnabled();
    Engine::Current().Service<UiSystem>().AddCanvas(*this);
    // Placed at once, so the canvas has its size before the UI system's next update.
    UpdateRootTransform();
}

void Canvas::OnDisabled() {
    // With no UI system found there is no list to leave, and nothing is done.
    if (auto* ui = Engine::Current().FindService<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace eng
