#pragma once
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/ui/Text.h"
#include "framework/ui/PopupView.h"

namespace carrom {

// A one-line friend toast: shown, kept for two seconds, closed. Closing it earlier (the back key) also
// stops its own timer, so that timer never closes a later toast shown in the same popup.
class FriendsInfoPopup final : public PopupView<std::string> {
public:
    static constexpr double ShowMilliseconds = 2000;
    static std::string Key();
    static void RegisterTemplate(eng::AssetCatalog& catalog);

    void SetMessage(eng::Text* text) { message = text; }
    std::string Message() const { return message ? message->GetText() : std::string(); }
    void Initialize(const std::string& text) override;
    eng::Task<> ShowAsync(eng::CancellationToken ct) override;
    eng::Task<> CloseAsync() override;

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::Text> message;
    eng::CancellationTokenSource _timer;
};

}  // namespace carrom
