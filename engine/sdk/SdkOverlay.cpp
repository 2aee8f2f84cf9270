/*
 * Builds small UI trees in code: a canvas at the root, stretched rectangles below it, and texts or
 * buttons on those. Label and LabelledButton both go through Child, so placement is given by
 * anchors alone and follows the parent's size.
 */
#include "engine/sdk/SdkOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::sdk::overlay {

SceneObject& Canvas(const char* name, int sortOrder) {
    auto& object = SceneObject::Create(name, Engine::Current().Scenes().PersistentScene());
    auto& canvas = object.AddComponent<eng::Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
    canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    // A portrait reference size; font sizes passed to Label are measured against it, not in screen
    // pixels.
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetSortOrder(sortOrder);
    return object;
}

RectTransform& Child(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    auto& object = SceneObject::Create(name, &parent);
    auto& rect = RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    // Zero offsets put the edges exactly on the anchors, with no margin.
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

Text& Label(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, const std::string& value, float size,
            Color color) {
    auto& text = Child(parent, name, anchorMin, anchorMax).GetObject().AddComponent<Text>();
    text.SetPlainText(value);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(TextAlignment::Center);
    text.SetWrapping(true);
    // The text takes no pointer hits, so a caption does not get in the way of the button beneath
    // it.
    text.SetRaycastTarget(false);
    return text;
}

Button& LabelledButton(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                       const std::string& caption, Color color) {
    auto& object = Child(parent, name, anchorMin, anchorMax).GetObject();
    object.AddComponent<Image>().SetColor(color);
    // The caption fills the whole button and wraps inside it.
    Label(object, "Caption", {0, 0}, {1, 1}, caption, 52, Color::White());
    return object.AddComponent<Button>();
}

}  // namespace eng::sdk::overlay
