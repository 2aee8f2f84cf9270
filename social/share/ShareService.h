#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/sdk/desktop/DesktopOpener.h"
#include "engine/tasks/Task.h"

namespace carrom {

// Hands an invitation to the device's share sheet, one at a time: a share stays under way until the
// game has the focus again. On a desktop the sheet is the desktop's opener with a mail to write: the
// game's bound opener when there is one.
class ShareService final : public eng::Component, public eng::IInjectable {
public:
    static constexpr const char* ChooserTitle = "Invite friends";

    void Construct(eng::Resolver& resolver) override;

    void SetOpener(std::shared_ptr<eng::IUrlOpener> opener) { _opener = std::move(opener); }
    bool IsProcessing() const { return _isProcessing; }
    bool IsFocus() const { return _isFocus; }

    // `onNotShared` hears, on the main thread, that nothing took the share (no mail program either), so
    // that the caller can say so on screen.
    void ShareText(const std::string& subject, const std::string& message, std::function<void()> onNotShared = {});
    // What the opener is given: a mail with the subject and the text, both percent-encoded.
    static std::string ShareUrl(const std::string& subject, const std::string& message);

protected:
    void OnApplicationFocus(bool focused) override { _isFocus = focused; }

private:
    eng::Task<> ShareAsync(std::string subject, std::string message, std::function<void()> onNotShared);

    std::shared_ptr<eng::IUrlOpener> _opener = std::make_shared<eng::DesktopOpener>();
    bool _isFocus = false;
    bool _isProcessing = false;
};

}  // namespace carrom
