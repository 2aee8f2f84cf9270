/*
 * Declares the plain text toast, whose template hands over the label once through SetMessage and
 * whose Initialize replaces the words at each showing.
 */
#pragma once
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "social/notifications/ToastPopup.h"

namespace carrom {

// A one-line friend toast, kept for two seconds.
class FriendsInfoPopup final : public ToastPopup<std::string> {
public:
    static std::string Key();
    static void RegisterTemplate(eng::AssetCatalog& catalog);

    void SetMessage(eng::Text* text) { message = text; }
    // Empty when no label was set or the label has been destroyed.
    std::string Message() const { return message ? message->GetText() : std::string(); }
    void Initialize(const std::string& text) override;

protected:
    double ShowMilliseconds() const override { return 2000; }

private:
    eng::Ref<eng::Text> message;
};

}  // namespace carrom
