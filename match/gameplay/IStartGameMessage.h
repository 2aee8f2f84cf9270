#pragma once
#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace eng {
class Sprite;
}

namespace carrom {

// The message that opens a match: who begins, how the mode is won, and the human side's piece.
class IStartGameMessage {
public:
    virtual ~IStartGameMessage() = default;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetDescription(const std::string& description) = 0;
    // Without a sprite the piece icon is hidden.
    virtual void Setup(std::shared_ptr<eng::Sprite> puckSprite) = 0;
    // Activates the message and shows it; ends when it stands on screen.
    virtual eng::Task<> ShowAsync() = 0;
    virtual eng::Task<> CloseAsync() = 0;
};

}  // namespace carrom
