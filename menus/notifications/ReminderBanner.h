#pragma once
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/sdk/notify/DesktopNotifier.h"
#include "engine/ui/Text.h"

namespace carrom {

class CarromNotificator;

// The player's local reminders that came due, shown in the game while it runs: a banner at the top of
// the screen, one reminder at a time for `ShowSeconds` each, in the order they came due. Reminders due
// while the game was closed are shown at the next start. The notifier is asked once a second.
class ReminderBanner final : public eng::Component, public eng::IInjectable {
public:
    static constexpr float ShowSeconds = 4;
    static constexpr float PollSeconds = 1;

    void Construct(eng::Resolver& resolver) override;
    void SetParts(eng::SceneObject* banner, eng::Text* title, eng::Text* text);
    bool IsShowing() const { return _showing > 0; }

protected:
    void OnUpdate() override;

private:
    void ShowNext();

    std::shared_ptr<CarromNotificator> _notificator;
    eng::Ref<eng::SceneObject> _banner;
    eng::Ref<eng::Text> _title, _text;
    std::deque<eng::sdk::DesktopNotifier::Entry> _queue;
    float _untilPoll = 0;
    float _showing = 0;
};

}  // namespace carrom
