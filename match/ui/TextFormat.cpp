/*
 * Fills numbered placeholders in a text in a single pass: "{0} wins" with the value "Red" gives
 * "Red wins".
 */
#include "match/ui/TextFormat.h"

#include <cctype>

namespace carrom {

std::string TextFormat::Apply(std::string_view format, const std::vector<std::string>& values) {
    std::string result;
    result.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            // At least one and at most three characters may stand between the braces, so "{}" is
            // not a placeholder and the index stays at 999 or below.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (!std::isdigit(static_cast<unsigned char>(format[k]))) {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(format[k] - '0');
                }
                if (digits && index < values.size()) {
                    // Inserted values are not scanned again, so braces inside them stay as they
                    // are.
                    result += values[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Plain characters land here, and so does the brace of a placeholder that is malformed or
        // has no value, which leaves it visible in the result.
        result += format[i];
        ++i;
    }
    return result;
}

}  // namespace carrom
