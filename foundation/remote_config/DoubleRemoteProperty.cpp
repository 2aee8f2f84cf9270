/*
 * Turns a whole remote text into a number, ignoring white space around it.
 */
#include "foundation/remote_config/DoubleRemoteProperty.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace carrom {

double DoubleRemoteProperty::Parse(const std::string& value) {
    const char* begin = value.data();
    const char* end = begin + value.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    // std::from_chars does not accept a leading plus sign.
    if (begin < end && *begin == '+') ++begin;
    double result = 0;
    auto [stop, error] = std::from_chars(begin, end, result);
    // The number must use up the text: "1,5" stops at the comma and is refused.
    if (begin == end || error != std::errc() || stop != end)
        throw std::invalid_argument("\"" + value + "\" is not a number");
    return result;
}

}  // namespace carrom
