#pragma once

namespace carrom {

// Season points for the battle pass: `InstantChange` stores the new total at once, otherwise the pass
// counts it up on screen. The amount may be negative.
class AddSeasonPointsMessage {
public:
    AddSeasonPointsMessage(int amount, bool instantChange) : _amount(amount), _instantChange(instantChange) {}

    int Amount() const { return _amount; }
    bool InstantChange() const { return _instantChange; }

private:
    int _amount;
    bool _instantChange;
};

}  // namespace carrom
