/*
 * Builds a mail link from the invitation and gives it to the opener, letting one share run at a
 * time. _isProcessing is the gate: it is set when a share starts and cleared when the opening
 * fails or the game has the focus.
 */
#include "social/share/ShareService.h"

#include "engine/core/Ref.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"

#include <cctype>

namespace carrom {

void ShareService::Construct(eng::Resolver& resolver) {
    // With nothing bound, the default desktop opener stays.
    if (auto opener = resolver.TryGet<eng::IUrlOpener>()) _opener = std::move(opener);
}

std::string ShareService::ShareUrl(const std::string& subject, const std::string& message) {
    auto encode = [](const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += char(c);
            } else {
                out += '%';
                // The high and low four bits become two hex digits: a space, 0x20, gives "%20". An
                // "&", 0x26, gives "%26" and so cannot end the subject early.
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
        return out;
    };
    return "mailto:?subject=" + encode(subject) + "&body=" + encode(message);
}

void ShareService::ShareText(const std::string& subject, const std::string& message,
                             std::function<void()> onNotShared) {
    if (_isProcessing) {
        eng::EngineLog::Message("[Share Service] Another native share is running currently.");
        return;
    }
    eng::Forget(ShareAsync(subject, message, std::move(onNotShared)));
}

eng::Task<> ShareService::ShareAsync(std::string subject, std::string message, std::function<void()> onNotShared) {
    _isProcessing = true;
    eng::Ref<ShareService> self(this);
    bool shared = false;
    // The local copy keeps the opener alive through the wait, even if SetOpener replaces it.
    if (auto opener = _opener) {
        auto open = opener->OpenAsync(ShareUrl(subject, message));
        shared = co_await std::move(open);
    }
    if (!shared) {
        eng::EngineLog::Message("[Share Service] The share sheet could not be opened");
        // Cleared before the callback, so that the callback may start another share.
        if (self) _isProcessing = false;
        if (onNotShared) onNotShared();
        co_return;
    }
    while (self && !self->_isFocus) {
        auto frame = eng::NextFrameAsync();
        co_await std::move(frame);
    }
    if (self) _isProcessing = false;
}

}  // namespace carrom
