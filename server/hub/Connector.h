#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "server/hub/SignalRCommunicator.h"

namespace eng {
class Button;
class Engine;
class InputField;
class MainThreadQueue;
class Scene;
class Text;
}  // namespace eng

namespace carrom::sample {

// The hub test screen: a communicator of its own (not the game's), driven by three buttons, with what
// the hub says in its status line. The hub is the server field's address followed by "/chatHub".
class Connector final : public eng::Component {
public:
    static constexpr const char* SceneName = "Connector";
    static constexpr const char* HubPath = "/chatHub";

    static void Register(eng::Engine& engine);
    static void Build(eng::Scene& scene);

    // Borrowed: the scene's own widgets, which live as long as this screen.
    void SetParts(eng::Text* status, eng::InputField* server, eng::Button* connect, eng::Button* disconnect,
                  eng::Button* send);
    // Before the screen starts: how its communicator connects (a test hub's certificate, say).
    void SetOptions(SignalRCommunicator::Options options) { _options = std::move(options); }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    // From any thread: written to the console and shown, on the main thread.
    void ShowStatus(std::string status);
    eng::Task<> ConnectAsync();
    eng::Task<> DisconnectAsync();

    SignalRCommunicator::Options _options;
    std::shared_ptr<SignalRCommunicator> _communicator;
    eng::Ref<eng::Text> _status;
    eng::Ref<eng::InputField> _server;
    eng::Ref<eng::Button> _connect;
    eng::Ref<eng::Button> _disconnect;
    eng::Ref<eng::Button> _send;
    eng::ListenerId _connectClick = 0, _disconnectClick = 0, _sendClick = 0;
    eng::Subscription _reconnected, _reconnecting, _received;
    // Read on the main thread only, by the statuses posted there.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    eng::MainThreadQueue* _mainThread = nullptr;
    eng::CancellationTokenSource _lifetime;
};

}  // namespace carrom::sample
