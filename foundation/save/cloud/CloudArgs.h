/*
 * Holds one cloud request: a user id set by the constructor, the save's name, and the text to
 * store, which starts empty.
 */
#pragma once
#include <string>

namespace carrom {

struct CloudArgs {
    explicit CloudArgs(std::string userId) : _userId(std::move(userId)) {}
    CloudArgs(std::string userId, std::string saveName) : saveName(std::move(saveName)), _userId(std::move(userId)) {}

    const std::string& UserId() const { return _userId; }

    std::string saveName = "default";
    std::string content;  // the enciphered dump to save

private:
    std::string _userId;
};

}  // namespace carrom
