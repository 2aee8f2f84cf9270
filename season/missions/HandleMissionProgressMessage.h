#pragma once
#include <string>
#include <utility>

namespace carrom {

// One step of mission progress: the slots of `Type` (and, unless the description is "Undefined", of
// that text parameter) advance by `Count`; a count of 0 or less breaks unfinished streaks.
class HandleMissionProgressMessage {
public:
    HandleMissionProgressMessage(std::string type, int count, std::string description)
        : _type(std::move(type)), _count(count), _description(std::move(description)) {}

    const std::string& Type() const { return _type; }
    int Count() const { return _count; }
    const std::string& Description() const { return _description; }

private:
    std::string _type;
    int _count;
    std::string _description;
};

}  // namespace carrom
