#pragma once
#include <optional>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "match/communicator/ChatData.h"
#include "match/communicator/ILocalChatController.h"
#include "match/gameplay/TurnInfo.h"
#include "match/rules/PlayerType.h"

namespace carrom {

// The built-in opponent's chat: after one turn in five, a moment later, an emoji or a line about the
// shot that was just judged, the player's or its own.
class LocalChatController final : public ILocalChatController {
public:
    static constexpr int ReactionChance = 20;  // in 100
    static constexpr int MinDelayMs = 500;
    static constexpr int MaxDelayMs = 1000;  // excluded

    eng::Task<std::optional<ChatData>> GetChatReactionAsync(TurnInfo turnInfo, eng::CancellationToken token) override;

    // What the opponent may say after `turnPlayer`'s turn; nothing for a turn it has no line for.
    static std::vector<ChatData> GetCandidates(PlayerType turnPlayer, const TurnInfo& turnInfo);
};

}  // namespace carrom
