#pragma once
#include <string>
#include <utility>

namespace carrom {

// A picture could not be downloaded.
class LoadTextureErrorMessage {
public:
    explicit LoadTextureErrorMessage(std::string error) : _error(std::move(error)) {}
    const std::string& Error() const { return _error; }

private:
    std::string _error;
};

}  // namespace carrom
