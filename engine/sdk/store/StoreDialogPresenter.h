#pragma once
#include "engine/core/Ref.h"
#include "engine/sdk/store/IStoreDialog.h"

namespace eng {
class SceneObject;
}

namespace eng::sdk {

// The desktop store's purchase dialog in the game window: the product, its price and three answers,
// Buy, Cancel and Decline (the payment is refused). A scene change under it counts as Cancel.
class StoreDialogPresenter final : public IStoreDialog {
public:
    static constexpr int SortOrder = 31000;

    void Ask(const StoreProduct& product, std::function<void(StoreDialogAnswer)> answer) override;
    SceneObject* Dialog() const { return _dialog.Get(); }

private:
    Ref<SceneObject> _dialog;
};

}  // namespace eng::sdk
