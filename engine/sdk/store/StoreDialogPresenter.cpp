/*
 * Builds the purchase dialog as a canvas of labels and buttons and turns what happens to it into
 * one answer for the caller. The callback given to Ask moves into a component on the canvas root;
 * a button click or the root's destruction reaches that component's Give, which spends the
 * callback. Three of the four answers have a button; Later has none.
 */
#include "engine/sdk/store/StoreDialogPresenter.h"

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/sdk/SdkOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::sdk {
namespace {

using namespace overlay;

// Answers once: from a button, or Cancel when the dialog goes without one.
class StoreDialogAnswerer final : public Component {
public:
    void Setup(std::function<void(StoreDialogAnswer)> answer) { _answer = std::move(answer); }
    void Give(StoreDialogAnswer answer) {
        // An empty callback means the answer was already given, so a second click, or OnDestroyed
        // after a button, does nothing.
        if (!_answer) return;
        // The callback moves to a local and the member is cleared before Destroy, so the Cancel
        // from OnDestroyed finds nothing to send and the call below needs no member of a destroyed
        // component.
        auto give = std::move(_answer);
        _answer = nullptr;
        GetObject().Destroy();
        give(answer);
    }

protected:
    void OnDestroyed() override { Give(StoreDialogAnswer::Cancel); }

private:
    std::function<void(StoreDialogAnswer)> _answer;
};

}  // namespace

void StoreDialogPresenter::Ask(const StoreProduct& product, std::function<void(StoreDialogAnswer)> answer) {
    SceneObject& root = overlay::Canvas("StoreDialog", SortOrder);
    auto& backdrop = Child(root, "Backdrop", {0, 0}, {1, 1}).GetObject().AddComponent<Image>();
    backdrop.SetColor({0.02f, 0.03f, 0.06f, 0.7f});
    auto& panelObject = Child(root, "Panel", {0.06f, 0.3f}, {0.94f, 0.72f}).GetObject();
    panelObject.AddComponent<Image>().SetColor(Panel);
    Label(panelObject, "StoreName", {0.05f, 0.86f}, {0.95f, 0.97f}, "Desktop Store", 40, Secondary);
    Label(panelObject, "Title", {0.05f, 0.68f}, {0.95f, 0.86f}, product.metadata.localizedTitle, 64, Color::White());
    Label(panelObject, "Description", {0.05f, 0.52f}, {0.95f, 0.68f}, product.metadata.localizedDescription, 44,
          Secondary);
    Label(panelObject, "Price", {0.05f, 0.34f}, {0.95f, 0.52f}, product.metadata.localizedPriceString, 72, Coins);

    // It sits on the root, not the panel, because Give destroys its own object and must take the
    // backdrop with it.
    auto& answerer = root.AddComponent<StoreDialogAnswerer>();
    answerer.Setup(std::move(answer));
    Ref<StoreDialogAnswerer> handle(answerer);
    // Listeners hold a Ref and test it, since a click may find the answerer gone.
    auto wire = [handle](Button& button, StoreDialogAnswer given) {
        button.OnClick().AddListener([handle, given] {
            if (handle) handle->Give(given);
        });
    };
    wire(LabelledButton(panelObject, "Buy", {0.06f, 0.06f}, {0.34f, 0.28f}, "Buy", Primary), StoreDialogAnswer::Buy);
    wire(LabelledButton(panelObject, "Cancel", {0.36f, 0.06f}, {0.64f, 0.28f}, "Cancel", SecondaryButton),
         StoreDialogAnswer::Cancel);
    wire(LabelledButton(panelObject, "Decline", {0.66f, 0.06f}, {0.94f, 0.28f}, "Decline", Danger),
         StoreDialogAnswer::Decline);
    _dialog = Ref<SceneObject>(root);
}

}  // namespace eng::sdk
