/*
 * Sends a press of the back key to the newest actor on a stack, or asks whether to quit when the
 * stack is empty in the main scene. Bus messages put actors on and take them off, and a per-frame
 * check looks for the key. Dead actors are dropped before the stack is changed or used, so a press
 * reaches the next living one. The callbacks hold a bare this, so Dispose has to end them before
 * the listener goes.
 */
#include "framework/ui/BackButtonListener.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/di/Resolver.h"
#include "engine/input/Input.h"
#include "engine/reactive/FrameWatch.h"

namespace carrom {

bool BackButtonListener::Entry::IsAlive() const {
    // An actor that is not an engine object has no liveness and counts as alive until it is
    // removed, so it must send its remove message before it dies.
    return !liveness || liveness->alive;
}

BackButtonListener::BackButtonListener(std::shared_ptr<IEventBus> eventBus,
                                       std::shared_ptr<PopupController> popupController)
    : _eventBus(std::move(eventBus)), _popupController(popupController.get()) {
    _addSubscription = _eventBus->Subscribe<AddBackButtonActorMessage>(
        [this](const AddBackButtonActorMessage& message) { OnAdd(message); });
    _removeSubscription = _eventBus->Subscribe<RemoveBackButtonActorMessage>(
        [this](const RemoveBackButtonActorMessage& message) { OnRemove(message); });
    _disposables.Add(eng::EveryFrame(eng::FramePhase::Update, [this] {
        if (eng::Input::GetKeyDown(eng::Key::Back)) eng::Forget(OnBackButtonAsync());
    }));
}

std::shared_ptr<BackButtonListener> BackButtonListener::Create(eng::Resolver& resolver) {
    return std::make_shared<BackButtonListener>(resolver.Get<IEventBus>(), resolver.Get<PopupController>());
}

BackButtonListener::~BackButtonListener() {
    Dispose();
}

void BackButtonListener::Dispose() {
    // The destructor calls this again after an explicit Dispose, and the second call must not
    // unsubscribe twice.
    if (_disposed) return;
    _disposed = true;
    _disposables.Dispose();
    _eventBus->Unsubscribe<AddBackButtonActorMessage>(_addSubscription);
    _eventBus->Unsubscribe<RemoveBackButtonActorMessage>(_removeSubscription);
}

std::vector<IBackButtonActor*> BackButtonListener::Actors() const {
    std::vector<IBackButtonActor*> actors;
    for (const Entry& entry : _backButtonActors)
        if (entry.IsAlive()) actors.push_back(entry.actor);
    return actors;
}

void BackButtonListener::DropDead() {
    std::erase_if(_backButtonActors, [](const Entry& entry) { return !entry.IsAlive(); });
}

void BackButtonListener::OnAdd(const AddBackButtonActorMessage& message) {
    // A new actor could sit at a dead one's address and be taken for a duplicate.
    DropDead();
    IBackButtonActor* actor = message.Actor();
    auto found = std::find_if(_backButtonActors.begin(), _backButtonActors.end(),
                              [actor](const Entry& entry) { return entry.actor == actor; });
    // A repeated add keeps the old place: with B above A, adding A again leaves B on top.
    if (found != _backButtonActors.end()) return;
    Entry entry{actor, nullptr};
    if (auto* object = dynamic_cast<eng::EngineObject*>(actor)) entry.liveness = object->GetLiveness();
    _backButtonActors.insert(_backButtonActors.begin(), std::move(entry));
}

void BackButtonListener::OnRemove(const RemoveBackButtonActorMessage& message) {
    DropDead();
    IBackButtonActor* actor = message.Actor();
    auto found = std::find_if(_backButtonActors.begin(), _backButtonActors.end(),
                              [actor](const Entry& entry) { return entry.actor == actor; });
    // An actor may leave from anywhere in the stack, not just the top; an unknown one is ignored.
    if (found != _backButtonActors.end()) _backButtonActors.erase(found);
}

eng::Task<> BackButtonListener::OnBackButtonAsync() {
    DropDead();
    if (!_backButtonActors.empty()) {
        // Actors leave the stack themselves, by the remove message.
        _backButtonActors.front().actor->DoOnBackButton();
        co_return;
    }
    if (eng::Engine::Current().Scenes().ActiveScene().Name() != MainSceneName) co_return;
    co_await AskToQuitAsync(_popupController);
}

// The popup controller comes by value, so the coroutine has its own reference and needs nothing of
// the listener while the popup is open. Any answer but Yes leaves the game running.
eng::Task<> BackButtonListener::AskToQuitAsync(eng::Ref<PopupController> popupController) {
    if (!popupController) co_return;
    PopupResult answer = co_await popupController->ShowPopUpWithResultAsync(std::string(QuitPopupClassName),
                                                                            eng::CancellationToken::None());
    if (answer == PopupResult::Yes) eng::Engine::Current().Quit();
}

}  // namespace carrom
