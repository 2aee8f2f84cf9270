/*
 * Builds the object that carries the large screens: a canvas, a loading overlay as its child, and
 * the loader, which is given the overlay's controller.
 */
#include "menus/heavy/HeavyFeatureLayer.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "menus/heavy/LoadingScreen.h"
#include "menus/look/MenuLook.h"

namespace carrom {

using namespace menu_look;

HeavyFeatureLoader& PlaceHeavyFeatureLoader(eng::Scene& scene) {
    auto& loaderObject = eng::SceneObject::Create("HeavyFeatures", scene);
    loaderObject.AddComponent<eng::Canvas>().SetSortOrder(5);
    auto& overlay = Element(loaderObject, "LoadingScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    overlay.AddComponent<eng::Image>().SetColor(Backdrop);
    Label(overlay, "Text", "Loading...", 64, TextOnDark, {0, 0}, {600, 100});
    auto& controller = overlay.AddComponent<LoadingScreenController>();
    // Starts hidden; the loader's requests activate it through the controller on this same object.
    overlay.SetActive(false);
    // The loader sits on the overlay's parent, so the screens it makes become the overlay's
    // siblings and can be ordered behind it.
    auto& loader = loaderObject.AddComponent<HeavyFeatureLoader>();
    loader.SetLoadingScreen(&controller);
    return loader;
}

}  // namespace carrom
