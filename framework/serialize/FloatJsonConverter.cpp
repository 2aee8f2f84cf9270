/*
 * Converts floating-point values to and from JSON text, writing through the invariant culture and
 * reading through std::from_chars, which ignores the locale. The public parse methods share one
 * template, and text that does not parse gives an empty optional, not an exception.
 */
#include "framework/serialize/FloatJsonConverter.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/text/Culture.h"
#include "engine/text/Format.h"

namespace carrom {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    // Without this, substr would throw std::out_of_range for a text of nothing but white space.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus, so it is cut off here; the check after it keeps "+-5" from
    // being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    // For "1.5x" ptr stops at the x, short of end, and the text is refused below. "NaN" and
    // "Infinity" are accepted.
    auto [ptr, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Out of range is a failure too: a float cannot hold 1e40.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string_view FloatJsonConverter::NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return {};
}

std::string FloatJsonConverter::FormatF4(float value) {
    return eng::text::FormatValue(eng::text::Culture::Invariant(), eng::text::FormatArg(value), "F4");
}

std::optional<float> FloatJsonConverter::ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> FloatJsonConverter::ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

// Digits past the fourth decimal are lost: 1.23456f goes out as "1.2346" and reads back as 1.2346.
eng::JsonDoc FloatJsonConverter::WriteJson(float value) {
    return eng::JsonDoc(FormatF4(value));
}

std::optional<float> FloatJsonConverter::ReadJson(const eng::JsonDoc& value) {
    if (value.is_string()) return ParseFloat(value.get_ref<const std::string&>());
    // A number goes through its text as well, so 0.1 reads as the float nearest to 0.1.
    if (value.is_number()) return ParseFloat(value.dump());
    return std::nullopt;
}

}  // namespace carrom
