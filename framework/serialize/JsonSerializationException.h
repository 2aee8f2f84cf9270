#pragma once
#include <stdexcept>

namespace carrom {

// A JSON value that does not fit the member it is read into; the message says which member.
class JsonSerializationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace carrom
