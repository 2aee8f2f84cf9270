#pragma once
#include <string>

#include "engine/tasks/Task.h"

namespace carrom {

enum class GameMessageColor { Default = 0, Alert = 1 };

// A message shown over the board during the match: the foul notice and the result.
class IGameMessagePopup {
public:
    virtual ~IGameMessagePopup() = default;

    virtual void Setup(const std::string& title, const std::string& description, GameMessageColor color) = 0;
    virtual void SetActive(bool active) = 0;
    // Ends once the popup has finished appearing.
    virtual eng::Task<> ShowAsync() = 0;
    virtual eng::Task<> CloseAsync() = 0;
};

}  // namespace carrom
