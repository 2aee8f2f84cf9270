/*
 * Wraps values of different types in one tagged type, so that the Format template can pass mixed
 * arguments on as a plain array. Overload resolution picks the constructor, the constructor picks
 * the variant alternative, and Get hands that variant to the reader. Text is kept as a view, so
 * its characters must outlive the argument.
 */
#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace eng::text {

// One argument of a composite format, held by value or by view for the length of one Format call.
class FormatArg {
public:
    struct Signed {
        int64_t value;
        int bits;  // for hexadecimal output of negative numbers
    };
    using Value =
        std::variant<std::monostate, bool, Signed, uint64_t, float, double, std::string_view, char, TimeSpan, DateTime>;

    FormatArg(bool value) : _value(value) {}
    FormatArg(char value) : _value(value) {}
    // An int16_t of -1 is held as a 64-bit -1 with bits 16, so the width it came with is not lost.
    template <std::signed_integral T>
    requires(!std::is_same_v<T, char>) FormatArg(T value) : _value(Signed{value, static_cast<int>(sizeof(T) * 8)}) {}
    template <std::unsigned_integral T>
    requires(!std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T value)
        : _value(static_cast<uint64_t>(value)) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(const char* value) : _value(value ? std::string_view(value) : std::string_view()) {}
    FormatArg(const std::string& value) : _value(std::string_view(value)) {}
    FormatArg(std::string_view value) : _value(value) {}
    FormatArg(TimeSpan value) : _value(value) {}
    FormatArg(DateTime value) : _value(value) {}
    // Leaves the variant at monostate, whereas a null const char* becomes empty text.
    FormatArg(std::nullptr_t) {}

    const Value& Get() const { return _value; }

private:
    Value _value;
};

}  // namespace eng::text
