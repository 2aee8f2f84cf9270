#include "menus/notifications/ReminderBanner.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "menus/notifications/CarromNotificator.h"

namespace carrom {

void ReminderBanner::Construct(eng::Resolver& resolver) {
    _notificator = resolver.TryGet<CarromNotificator>();
}

void ReminderBanner::SetParts(eng::SceneObject* banner, eng::Text* title, eng::Text* text) {
    _banner = banner;
    _title = title;
    _text = text;
    if (banner) banner->SetActive(false);
}

void ReminderBanner::OnUpdate() {
    // Real time: a paused game still shows and ends its banner.
    const float step = eng::Engine::Current().Time().unscaledDeltaTime;
    if ((_untilPoll -= step) <= 0) {
        _untilPoll = PollSeconds;
        if (_notificator && _notificator->Notifier()) {
            const int64_t now = eng::Clock::UtcNow().ToUnixMilliseconds() / 1000;
            auto due = _notificator->Notifier()->TakeDue(now);
            // The notifier keeps its entries in the order they were scheduled, not the order they fire.
            std::stable_sort(due.begin(), due.end(),
                             [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
            for (auto& entry : due) _queue.push_back(std::move(entry));
        }
    }
    if (_showing > 0 && (_showing -= step) > 0) return;
    ShowNext();
}

void ReminderBanner::ShowNext() {
    auto* banner = _banner.Get();
    if (_queue.empty()) {
        _showing = 0;
        if (banner && banner->ActiveSelf()) banner->SetActive(false);
        return;
    }
    const auto entry = std::move(_queue.front());
    _queue.pop_front();
    // The texts are the game's own, yet shown as written, never read as markup.
    if (auto* title = _title.Get()) title->SetPlainText(entry.title);
    if (auto* text = _text.Get()) text->SetPlainText(entry.text);
    if (banner) banner->SetActive(true);
    _showing = ShowSeconds;
}

}  // namespace carrom
