#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonDoc.h"

namespace carrom {

// 32-bit floats on the wire: written as a string with exactly four decimals ("1.5000"), read from a
// number or a string. Both ways ignore the device's language and region: the point is always ".".
class FloatJsonConverter {
public:
    static eng::JsonDoc WriteJson(float value);
    // Empty when the value is null or its text is not a float.
    static std::optional<float> ReadJson(const eng::JsonDoc& value);

    // "F4" of the invariant culture: fixed point, four decimals, no minus sign on a value that shows only
    // zeros; "NaN", "Infinity" and "-Infinity" for the values that have no digits.
    static std::string FormatF4(float value);
    // Surrounding white space and a leading "+" are allowed; the whole rest must be the number.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // The text of a double that is not finite, or empty for a finite one.
    static std::string_view NonFiniteText(double value);
};

}  // namespace carrom
