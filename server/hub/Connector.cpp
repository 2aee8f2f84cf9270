/*
 * Builds a screen for trying out a hub by hand and runs its connection. Build lays out the widgets
 * and gives them to the component, which on start creates a communicator and ties the buttons and
 * the hub's events to it. Button presses start coroutines that nobody waits for. Their progress
 * and the hub's events meet in ShowStatus, which passes each text to the main thread. Destruction
 * unhooks everything before it lets the communicator go.
 */
#include "server/hub/Connector.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menus/look/MenuLook.h"
#include "menus/road/RoadKit.h"

namespace carrom::sample {

void Connector::Register(eng::Engine& engine) {
    engine.Scenes().Register(SceneName, &Connector::Build);
}

void Connector::Build(eng::Scene& scene) {
    using namespace menu_look;
    auto& canvas = road_kit::Canvas(scene);
    auto& status = Label(canvas, "Status", "", 44, TextOnDark, {0, 400}, {1000, 200});
    auto& box = Panel(canvas, "Server", MenuArt::Current().DarkPanel(), {0, 150}, {900, 120});
    auto& text = Label(box.GetObject(), "Text", "", 40, TextOnDark, {0, 0}, {860, 100});
    auto& field = box.GetObject().AddComponent<eng::InputField>();
    field.SetTextComponent(&text);
    auto& connect = TextButton(canvas, "Connect", "Connect", ButtonStyle::Primary, {-330, -100});
    auto& disconnect = TextButton(canvas, "Disconnect", "Disconnect", ButtonStyle::Secondary, {0, -100});
    auto& send = TextButton(canvas, "Send", "Send", ButtonStyle::Primary, {330, -100});
    // The parts must be set before OnStart runs, because that is where listeners are attached, and
    // a button missing then gets none.
    canvas.AddComponent<Connector>().SetParts(&status, &field, &connect, &disconnect, &send);
}

void Connector::SetParts(eng::Text* status, eng::InputField* server, eng::Button* connect, eng::Button* disconnect,
                         eng::Button* send) {
    _status = status;
    _server = server;
    _connect = connect;
    _disconnect = disconnect;
    _send = send;
}

void Connector::OnStart() {
    // Comes first because ShowStatus uses the queue without a null check, and the subscriptions
    // below may call it as soon as they exist.
    _mainThread = &eng::Engine::Current().MainThread();
    // The options are read once here; setting them later does not alter this communicator.
    _communicator = std::make_shared<SignalRCommunicator>(_options);
    _reconnected = _communicator->Reconnected().Subscribe([this] { ShowStatus("Reconnected"); });
    _reconnecting = _communicator->Reconnecting().Subscribe([this] { ShowStatus("Reconnecting"); });
    _received = _communicator->ReceivedMessage().Subscribe(
        [this](const std::string& type, const std::string& message) { ShowStatus("Got event " + type + " " + message); });
    if (auto* button = _connect.Get())
        _connectClick = button->OnClick().AddListener([this] { eng::Forget(ConnectAsync()); });
    if (auto* button = _disconnect.Get())
        _disconnectClick = button->OnClick().AddListener([this] { eng::Forget(DisconnectAsync()); });
    if (auto* button = _send.Get())
        _sendClick = button->OnClick().AddListener([this] {
            // Shows no status of its own: a reply appears only if the hub sends an event back.
            eng::Forget(_communicator->SendAsync("HiMessageType", "HiMessage", _lifetime.Token()));
        });
    ShowStatus("Ready for tests");
}

void Connector::OnDestroyed() {
    *_alive = false;
    // A button may be destroyed before this component, in which case its reference gives null and
    // there is nothing to unhook.
    if (auto* button = _connect.Get()) button->OnClick().RemoveListener(_connectClick);
    if (auto* button = _disconnect.Get()) button->OnClick().RemoveListener(_disconnectClick);
    if (auto* button = _send.Get()) button->OnClick().RemoveListener(_sendClick);
    _reconnected.Dispose();
    _reconnecting.Dispose();
    _received.Dispose();
    // A connect still trying ends here, before its communicator goes.
    _lifetime.Cancel();
    // Takes an empty token, since the screen's own was canceled just above and would count as
    // canceled from the start.
    if (_communicator) eng::Forget(_communicator->DisconnectAsync({}));
    _communicator.reset();
}

void Connector::ShowStatus(std::string status) {
    // The queued text may run after the screen is destroyed. It therefore holds its own share of
    // the flag and tests it before touching any member; both the flag's clearing and this test
    // belong to the main thread.
    _mainThread->Post([this, alive = _alive, status = std::move(status)] {
        if (!*alive) return;
        eng::EngineLog::Message(status);
        if (auto* text = _status.Get()) text->SetPlainText(status);
    });
}

eng::Task<> Connector::ConnectAsync() {
    ShowStatus("Connecting...");
    // Without a field the address is just the path; with "host" typed in, it becomes
    // "host/chatHub".
    std::string server = _server ? _server->GetText() : std::string();
    // A share of its own keeps the communicator alive across the wait, as OnDestroyed resets the
    // member meanwhile.
    auto communicator = _communicator;
    eng::Task<> connect = communicator->ConnectAsync(server + HubPath, _lifetime.Token());
    co_await connect;
    ShowStatus("Connected...");
}

eng::Task<> Connector::DisconnectAsync() {
    ShowStatus("Disconnecting...");
    auto communicator = _communicator;
    // Not tied to the screen's lifetime token, so leaving the screen does not cancel a disconnect
    // under way.
    eng::Task<> disconnect = communicator->DisconnectAsync({});
    co_await disconnect;
    ShowStatus("Disconnected");
}

}  // namespace carrom::sample
