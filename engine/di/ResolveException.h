#pragma once
#include <stdexcept>
#include <string>
#include <typeindex>

namespace eng {

// A request the container cannot serve: no binding, more than one, a cycle, a destroyed component.
// The message names the requested type and id; Type() and Id() give them to code.
class ResolveException : public std::runtime_error {
public:
    ResolveException(const std::string& message, std::type_index type, std::string id)
        : std::runtime_error(message), _type(type), _id(std::move(id)) {}

    std::type_index Type() const { return _type; }
    const std::string& Id() const { return _id; }

private:
    std::type_index _type;
    std::string _id;
};

}  // namespace eng
