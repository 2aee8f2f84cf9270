#pragma once
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"
#include "engine/text/FormatArg.h"

namespace eng::text {

// A format string that cannot be applied: an unmatched brace, a missing argument, a format that does not
// fit the argument's type.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string FormatComposite(const Culture& culture, std::string_view format, std::span<const FormatArg> args);

// Composite formatting as format strings in the game's data are written: "{0}", "{1,-8}", "{0:0.00} {1}",
// "{0:P}", "{0:F4}", "{0:n3}", "{0:G}", "{0:hh}:{0:mm}" of a time span, "{0:dd/MM/yyyy HH:mm:ss}" of a date,
// "{{" and "}}" for braces.
// Numbers: standard formats D, E, F, G, N, P, X (with an optional precision) and custom patterns with 0, #,
// ".", ",", "%", quoted literals and up to three ";" sections. Ties round away from zero; a value that
// shows only zeros shows no minus sign. Plain "{0}" of a float gives 7 significant digits, of a double 15.
// Time spans: "c", "g", "G" and custom d, h, m, s, f, F. Dates: d, D, f, F, g, G, M, o, s, t, T, u, Y and
// custom y, M, d, H, h, m, s, f, F, t, K, with "/" and ":" taken from the culture.
// Throws FormatError for a broken format string.
template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
    std::initializer_list<FormatArg> list{FormatArg(args)...};
    return FormatComposite(culture, format, std::span<const FormatArg>(list.begin(), list.size()));
}

// One value with one format string, as "{0:format}" would show it.
std::string FormatValue(const Culture& culture, const FormatArg& value, std::string_view format = {});

}  // namespace eng::text
