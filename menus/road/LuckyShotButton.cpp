/*
 * Builds the lucky-shot button and keeps its texts, alert dot and countdown in step with the
 * shared shot state. Build wires the objects once; after that each refresh goes through
 * UpdateButton, which reads the status anew. Creation, the bus message, the timer's finish and the
 * per-frame check all lead there. Construct has to run before OnCreated, because the first refresh
 * uses the shot state without a null check.
 */
#include "menus/road/LuckyShotButton.h"

#include "chests/luckyshot/LuckyShotInfo.h"
#include "chests/luckyshot/UpdateLuckyShotMessage.h"
#include "engine/di/Resolver.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "menus/look/MenuLook.h"
#include "menus/timers/TimerListeners.h"

namespace carrom {

using namespace menu_look;

eng::Button& LuckyShotButton::Build(eng::SceneObject& parent, eng::Vec2 position, eng::Vec2 size) {
    auto& image = Panel(parent, "LuckyShot", MenuArt::Current().Button(ButtonStyle::Secondary), position, size);
    auto& root = image.GetObject();
    auto& click = root.AddComponent<eng::Button>();
    // Leaves 30 units free on either side: a button 400 wide gets texts 340 wide.
    const float width = size.x - 60;
    auto& title = Label(root, "Title", "Lucky shot", 44, TextOnDark, {0, size.y * 0.2f}, {width, 58});
    title.SetWrapping(false);
    auto& description = Label(root, "Description", "", 32, TextOnDarkSecondary, {0, -size.y * 0.22f}, {width, 44});
    description.SetWrapping(false);
    // The alert dot in the top right corner, as on the other home buttons that wait for the player.
    auto& indicator = Centered(root, "Indicator", {size.x / 2 - 26, size.y / 2 - 26}, {36, 36}).GetObject();
    auto& dot = indicator.AddComponent<eng::Image>();
    dot.SetSprite(MenuArt::Current().Get("season/indicator.svg", 0, 64));
    dot.SetRaycastTarget(false);

    auto& timer = root.AddComponent<TimerObject>();
    timer.SetTimerType(TimerType::RealTime);
    auto& countdown = description.GetObject().AddComponent<TimerTextView>();
    countdown.SetLabelText(&description);
    countdown.SetFormat(CountdownFormat);
    timer.AddListener(countdown);

    // The parts are matched by position, and the first two have the same type, so swapping them
    // would still compile.
    root.AddComponent<LuckyShotButton>().SetParts({&title, &description, &timer, &indicator});
    return click;
}

void LuckyShotButton::Construct(eng::Resolver& resolver) {
    _luckyShotInfo = resolver.Get<LuckyShotInfo>();
    // The bus is optional; without it the button still refreshes through the timer and the
    // per-frame check.
    _eventBus = resolver.TryGet<IEventBus>();
}

void LuckyShotButton::SetParts(Parts parts) {
    _titleText = parts.titleText;
    _timerText = parts.timerText;
    _timer = parts.timer;
    _indicatorRoot = parts.indicatorRoot;
}

void LuckyShotButton::OnCreated() {
    UpdateButton();
    if (_eventBus) {
        _updateToken = _eventBus->Subscribe<UpdateLuckyShotMessage>([this] { UpdateButton(); });
        _subscribed = true;
    }
}

void LuckyShotButton::OnUpdate() {
    // The flag holds the status as of the last refresh, the call the status now. UpdateButton
    // clears the flag once a shot is available, so this fires once per change.
    if (_countingDown && _luckyShotInfo->Status() != LuckyShotStatus::NotAvailable) UpdateButton();
}

void LuckyShotButton::OnDestroyed() {
    // Both callbacks capture this component, so both are released here.
    _timerFinish.Dispose();
    if (_subscribed) _eventBus->Unsubscribe<UpdateLuckyShotMessage>(_updateToken);
    _subscribed = false;
}

void LuckyShotButton::UpdateButton() {
    auto* timer = _timer.Get();
    // The countdown shares the description line with the offer texts, so it is stopped before
    // either is set.
    if (timer) timer->Pause();
    // A refresh during a countdown ends that countdown's hold on the button: one finish handler at most.
    _timerFinish.Dispose();
    const LuckyShotStatus status = _luckyShotInfo->Status();
    _countingDown = status == LuckyShotStatus::NotAvailable;
    if (auto* indicator = _indicatorRoot.Get()) indicator->SetActive(status != LuckyShotStatus::NotAvailable);
    auto* title = _titleText.Get();
    auto* description = _timerText.Get();
    switch (status) {
        case LuckyShotStatus::NotAvailable:
            // The countdown's text view writes the time left into the description line.
            if (timer) {
                // Subscribed before Setup starts the countdown, so that no finish can be missed.
                // If the status is still NotAvailable by then, the refresh subscribes again and
                // counts the time that remains.
                _timerFinish = timer->onFinish.Subscribe([this] {
                    _timerFinish.Dispose();
                    UpdateButton();
                });
                timer->Setup(_luckyShotInfo->FreeShotTimeLeft());
            }
            break;
        case LuckyShotStatus::AvailableFree:
            if (title) title->SetPlainText(_defaultText.titleText);
            if (description) description->SetPlainText(_defaultText.descriptionText);
            break;
        case LuckyShotStatus::AvailablePremium:
            if (title) title->SetPlainText(_premiumText.titleText);
            // With the default text "{0} left" and 3 golden shots, the line reads "3 left".
            if (description)
                description->SetPlainText(eng::text::Format(eng::text::Culture::Current(), _premiumText.descriptionText,
                                                            _luckyShotInfo->PremiumShotsAmount()));
            break;
    }
}

}  // namespace carrom
