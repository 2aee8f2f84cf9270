#pragma once
#include <stdexcept>

namespace carrom {

// Misuse of an object in its current state, such as a shot judged out of turn.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace carrom
