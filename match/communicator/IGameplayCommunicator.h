#pragma once
#include <functional>

#include "engine/reactive/Event.h"
#include "match/communicator/ChatData.h"
#include "match/communicator/StrikerMoveData.h"
#include "match/communicator/TurnData.h"

namespace carrom {

// The match's only channel to its opponent: what the opponent does arrives as events, what the human
// side does goes out through the send operations. Events are raised on the main thread and reach their
// handlers in the order they were added; a subscription is ended by disposing it.
class IGameplayCommunicator {
public:
    using StrikerMoveDelegate = std::function<void(const StrikerMoveData&)>;
    using TurnDelegate = std::function<void(const TurnData&)>;
    using ChatDelegate = std::function<void(const ChatData&)>;

    using StrikerMoveEvent = eng::Event<const StrikerMoveData&>;
    using TurnEvent = eng::Event<const TurnData&>;
    using ChatEvent = eng::Event<const ChatData&>;
    using NoticeEvent = eng::Event<>;

    virtual ~IGameplayCommunicator() = default;

    virtual StrikerMoveEvent& OnOpponentStrikerMove() = 0;
    virtual TurnEvent& OnOpponentShot() = 0;
    virtual ChatEvent& OnOpponentChatMessage() = 0;
    virtual NoticeEvent& OnOpponentLeave() = 0;
    virtual NoticeEvent& OnGameFinished() = 0;
    virtual NoticeEvent& OnConnectionRestoring() = 0;
    virtual NoticeEvent& OnConnectionLost() = 0;
    virtual NoticeEvent& OnConnectionRestored() = 0;

    virtual void Connect() = 0;
    virtual void SendStrikerMove(const StrikerMoveData& strikerMoveData) = 0;
    virtual void SendShot(const TurnData& turnData) = 0;
    virtual void SendChatMessage(const ChatData& chatData) = 0;
    virtual void Leave() = 0;
};

}  // namespace carrom
