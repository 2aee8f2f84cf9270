/*
 * Turns typed arguments into text by a composite format string such as "{0,6:F1}". FormatComposite
 * splits the string into items and sends each argument through FormatValue, which picks a
 * formatter by type; Align then pads the result. Numbers first become a Decimal, a digit string
 * with a movable point, and FormatNumber renders it by a standard letter or a custom pattern. Time
 * spans and dates walk their patterns letter by letter. The Culture supplies separators and signs,
 * while month and day names are fixed. Malformed items and unknown number or date letters raise a
 * FormatError.
 */
#include "engine/text/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

namespace eng::text {
namespace {

// ---------------------------------------------------------------------------------------------------
// Numbers as decimal digit strings, so rounding and scaling are exact and the same for every type.

struct Decimal {
    bool negative = false;
    // 12.5 is held as "125" with point 2, and 0.05 as "5" with point -1. Scaling by a power of ten
    // only moves the point.
    std::string digits;  // significant digits, no leading zeros; empty for zero
    int point = 0;       // value = 0.digits x 10^point

    bool IsZero() const { return digits.empty(); }

    // Restores the canonical form after digits were set or cut. "00120" with point 3 loses two
    // leading zeros and becomes "12" with point 1, still 1.2. Trailing zeros carry no value, so
    // they go without moving the point.
    void Trim() {
        size_t first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, first);
        point -= static_cast<int>(first);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps `keep` leading digits, rounding half away from zero.
    void RoundToDigits(int keep) {
        if (IsZero() || keep >= static_cast<int>(digits.size())) return;
        // The first digit to drop lies beyond the digit that decides the rounding, so the value is
        // less than a tenth of the last kept place. 0.09 to zero decimals has point -1, so keep is
        // -1 and the result is zero.
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        // Looking at one digit is enough for half away from zero, because the sign is held apart
        // and the digits are a magnitude.
        bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            // Carries through trailing nines. "996" with point 1 kept to 2 digits becomes "00"
            // with the carry left over, so a '1' goes in front and the point moves: "100" with
            // point 2, which is 10.
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
            // Also reached with keep 0, where no digit is left to raise: 0.5 to zero decimals
            // becomes "1" with point 1.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[static_cast<size_t>(i)];
            }
        }
        Trim();
    }
    // The point counts the digits before the decimal separator, so "12345" with point 2 and two
    // decimals keeps 4 digits and gives "1235", or 12.35.
    void RoundToDecimals(int decimals) { RoundToDigits(point + decimals); }

    // Digits before the point, without leading zeros ("" for values below 1).
    std::string IntegerDigits() const {
        if (point <= 0) return "";
        // Trimmed zeros are put back here: "12" with point 4 takes both digits and gains two
        // zeros, giving "1200".
        std::string text = digits.substr(0, std::min(digits.size(), static_cast<size_t>(point)));
        text.append(static_cast<size_t>(point) - text.size(), '0');
        return text;
    }
    // The first `count` digits after the point.
    std::string FractionDigits(int count) const {
        std::string text;
        for (int i = 0; i < count; ++i) {
            // The index is negative for the zeros between the separator and the first digit. With
            // "5" and point -1, the indexes -1 and 0 give "05".
            int index = point + i;
            text += index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
        }
        return text;
    }
};

// The magnitude is unsigned so that the most negative 64-bit integer fits too. The point is set
// before trimming, so 1200 ends as "12" with point 4 and zero ends with no digits.
Decimal FromInteger(bool negative, uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

// Expects a finite value, since the text of NaN or an infinity has no exponent to parse.
Decimal FromDouble(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    // 40 significant digits hold every tie a double can have exactly, so rounding them is exact.
    std::string text = fmt::format("{:.39e}", std::fabs(value));
    size_t e = text.find('e');
    // Leaves out the '.' after the first digit. The point is one more than the printed exponent
    // because a Decimal starts with "0.": 1.5 prints as 1.500...e+00 and becomes "15" with point
    // 1.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.point = std::stoi(text.substr(e + 1)) + 1;
    d.Trim();
    return d;
}

// The index must lie inside the format. The result is then at least 1, which the callers rely on
// when they step forward by run - 1.
size_t RunLength(std::string_view format, size_t i) {
    size_t end = i;
    while (end < format.size() && format[end] == format[i]) ++end;
    return end - i;
}

// Takes bare digits without a sign, as every character counts towards the groups of three. With 7
// digits a separator goes before indexes 1 and 4: "1234567" becomes "1,234,567".
std::string Group(const std::string& integer, const std::string& separator) {
    std::string out;
    size_t n = integer.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += integer[i];
    }
    return out;
}

// Zero shows no sign. Callers that round do so first, so that a value rounded away to nothing
// loses its minus.
std::string Sign(const Decimal& d, const Culture& culture) {
    return d.negative && !d.IsZero() ? culture.NegativeSign() : "";
}

std::string Fixed(Decimal d, int decimals, bool grouped, const Culture& culture) {
    // Rounding comes before the sign and the integer part are read: -0.004 with two decimals gives
    // "0.00" without a minus, and 9.996 carries over into "10.00".
    d.RoundToDecimals(decimals);
    std::string integer = d.IntegerDigits();
    if (integer.empty()) integer = "0";
    if (grouped) integer = Group(integer, culture.GroupSeparator());
    std::string text = Sign(d, culture) + integer;
    if (decimals > 0) text += culture.DecimalSeparator() + d.FractionDigits(decimals);
    return text;
}

std::string Exponent(int exponent, int minDigits, bool alwaysSign) {
    std::string digits = std::to_string(std::abs(exponent));
    // Padding counts digits only, so the sign comes on top: 5 with three digits and a forced sign
    // is "+005".
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return (exponent < 0 ? "-" : (alwaysSign ? "+" : "")) + digits;
}

std::string Scientific(Decimal d, int decimals, char e, const Culture& culture) {
    // One digit stands before the separator, hence decimals + 1. The exponent is read after
    // rounding, as a carry can raise it: 9.99 with one decimal becomes "1.0E+001".
    d.RoundToDigits(decimals + 1);
    int exponent = d.IsZero() ? 0 : d.point - 1;
    std::string mantissa = d.IsZero() ? std::string(static_cast<size_t>(decimals) + 1, '0') : d.digits;
    // Rounding trims trailing zeros, so the mantissa is filled up again to the requested length.
    mantissa.resize(static_cast<size_t>(decimals) + 1, '0');
    std::string text = Sign(d, culture) + mantissa.substr(0, 1);
    if (decimals > 0) text += culture.DecimalSeparator() + mantissa.substr(1);
    return text + e + Exponent(exponent, 3, true);
}

// Chooses between plain and scientific notation. A precision of 0 means all digits, without
// rounding.
std::string General(Decimal d, int precision, char e, const Culture& culture) {
    if (precision > 0) d.RoundToDigits(precision);
    if (d.IsZero()) return "0";
    int exponent = d.point - 1;
    // With precision 0 the limit is at least the point, so large values stay in plain notation.
    // With precision 3, 1234567 rounds to "123" with point 7; its exponent 6 is not below 3, so it
    // prints as "1.23E+06".
    int limit = precision > 0 ? precision : std::max(static_cast<int>(d.digits.size()), d.point);
    // Small values stay plain down to exponent -4: 0.0001 prints in full, while 0.00001 becomes
    // "1E-05".
    if (exponent > -5 && exponent < limit) {
        // Asks Fixed for exactly the digits that exist after the point, so it neither rounds again
        // nor adds zeros.
        int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
        return Fixed(d, decimals, false, culture);
    }
    std::string text = Sign(d, culture) + d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += culture.DecimalSeparator() + d.digits.substr(1);
    return text + e + Exponent(exponent, 2, true);
}

std::string Percent(Decimal d, int decimals, const Culture& culture) {
    // Multiplies by 100. Zero must keep its point at 0, or IntegerDigits would fill it up to "00".
    if (!d.IsZero()) d.point += 2;
    return Fixed(d, decimals, true, culture) + (culture.SpaceBeforePercent() ? " " : "") + culture.PercentSymbol();
}

// A custom numeric pattern such as "0.00", "#,##0.0 'pts'" or "0%".
std::string Custom(Decimal d, std::string_view pattern, const Culture& culture) {
    // Sections: positive;negative;zero. The negative section shows no sign of its own.
    std::vector<std::string_view> sections;
    {
        // Quotes and escapes are followed here as well, so that a ';' inside literal text does not
        // split the pattern.
        size_t start = 0;
        char quote = 0;
        for (size_t i = 0; i < pattern.size(); ++i) {
            char c = pattern[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\\') {
                ++i;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == ';') {
                sections.push_back(pattern.substr(start, i - start));
                start = i + 1;
            }
        }
        // The last section is added even when empty, so sections[0] exists for any pattern.
        sections.push_back(pattern.substr(start));
    }
    std::string_view section = sections[0];
    bool autoSign = true;
    // An empty second section counts as missing, and the first then serves negatives with an
    // automatic sign. With "#;(#)", -5 becomes "(5)".
    if (d.negative && !d.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        autoSign = false;
    }

    std::string prefix, suffix;
    int minInteger = 0, fractionPlaces = 0, minFraction = 0, scaleDown = 0, percent = 0;
    bool seenPoint = false, seenDigit = false, grouping = false;
    // Literal text goes in front of the number until the first placeholder or point has been seen,
    // and behind it from then on.
    auto literal = [&](std::string_view text) { (seenDigit ? suffix : prefix) += text; };
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '0' || c == '#') {
            seenDigit = true;
            if (seenPoint) {
                ++fractionPlaces;
                // The last '0' after the point sets how many decimals always show. "0.0#" allows
                // two and requires one, so 1.5 stays "1.5" and 1.25 stays "1.25".
                if (c == '0') minFraction = fractionPlaces;
            } else if (c == '0' || minInteger > 0) {
                ++minInteger;  // placeholders from the first '0' to the point always show
            }
        } else if (c == ',' && seenDigit && !seenPoint) {
            // Between placeholders a comma turns on grouping; before the point or the end, each comma
            // divides by 1000.
            size_t run = RunLength(section, i);
            // What follows the whole run of commas decides its meaning: "#,##0" groups, while
            // "0,," divides by a million, so 1234567 prints as "1".
            char next = i + run < section.size() ? section[i + run] : '\0';
            if (next == '0' || next == '#')
                grouping = true;
            else
                scaleDown += static_cast<int>(run);
            i += run - 1;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            // A pattern may start with its point, and text after it still belongs behind the
            // number.
            seenDigit = true;
        } else if (c == '%') {
            // Each sign multiplies by 100 and its symbol stays on the side where it was written.
            // With "0%", 0.5 moves from point 0 to point 2 and prints "50%".
            ++percent;
            literal(culture.PercentSymbol());
        } else if (c == '\\' && i + 1 < section.size()) {
            literal(section.substr(++i, 1));
        } else if (c == '\'' || c == '"') {
            size_t end = section.find(c, i + 1);
            // A quote left open takes the rest of the section as text; it is not an error here,
            // unlike in Literal.
            if (end == std::string_view::npos) end = section.size();
            literal(section.substr(i + 1, end - i - 1));
            i = end;
        } else {
            literal(section.substr(i, 1));
        }
    }

    if (!d.IsZero()) d.point += 2 * percent - 3 * scaleDown;
    // Rounding follows the scaling and precedes the zero test, so the zero section also serves
    // values that only round to zero: 0.4 with "0;-0;'none'" prints "none".
    d.RoundToDecimals(fractionPlaces);
    // The recursion goes one level deep: a section holds no further separators, so the inner call
    // sees a single section.
    if (d.IsZero() && sections.size() >= 3 && !sections[2].empty() && section != sections[2])
        return Custom(Decimal{}, sections[2], culture);

    std::string integer = d.IntegerDigits();
    // Zeros are added before grouping so that they are grouped too: 7 with "0,000" becomes "0007"
    // and then "0,007".
    if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, minInteger - integer.size(), '0');
    if (grouping) integer = Group(integer, culture.GroupSeparator());
    // Taken at full length and then cut back to the required decimals. With "#.##", 0.5 gives
    // "50", then "5", and prints ".5" because no integer digit is required.
    std::string fraction = d.FractionDigits(fractionPlaces);
    while (static_cast<int>(fraction.size()) > minFraction && fraction.back() == '0') fraction.pop_back();

    std::string text = (autoSign ? Sign(d, culture) : "") + prefix + integer;
    if (!fraction.empty()) text += culture.DecimalSeparator() + fraction;
    return text + suffix;
}

// A standard numeric format: one letter and an optional precision ("F4", "n3", "P").
struct Standard {
    char letter;
    std::optional<int> precision;
};

std::optional<Standard> ParseStandard(std::string_view format) {
    // No result means the format is a custom pattern. At most two digits may follow the letter, so
    // "F4" is standard, while "F123" and "pts" go to Custom.
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return std::nullopt;
    if (format.size() > 3) return std::nullopt;
    int precision = 0;
    for (char c : format.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        precision = precision * 10 + (c - '0');
    }
    // Keeps a missing precision apart from a written 0, as "F" means two decimals and "F0" none.
    return Standard{format[0], format.size() > 1 ? std::optional<int>(precision) : std::nullopt};
}

std::string Hex(uint64_t bits, int precision, bool upper) {
    std::string text = upper ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
    if (static_cast<int>(text.size()) < precision) text.insert(0, precision - text.size(), '0');
    return text;
}

// For whole numbers, one of signedValue and unsignedValue must be set, because "X" works on the
// original bits and not on the Decimal. Fractional values pass null for both.
std::string FormatNumber(const Decimal& value, bool isInteger, int generalDigits, std::string_view format,
                         const Culture& culture, const FormatArg::Signed* signedValue, const uint64_t* unsignedValue) {
    if (format.empty()) return General(value, isInteger ? 0 : generalDigits, 'E', culture);
    auto standard = ParseStandard(format);
    if (!standard) return Custom(value, format, culture);
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(standard->letter)));
    bool lower = std::islower(static_cast<unsigned char>(standard->letter));
    int p = standard->precision.value_or(-1);
    switch (letter) {
        case 'D': {
            if (!isInteger) throw FormatError("format \"D\" is for whole numbers");
            std::string digits = value.IntegerDigits();
            if (digits.empty()) digits = "0";
            // Zeros are added before the sign, which does not count towards the width: -42 with
            // "D5" becomes "-00042".
            if (static_cast<int>(digits.size()) < p) digits.insert(0, p - digits.size(), '0');
            return Sign(value, culture) + digits;
        }
        case 'X': {
            if (!isInteger) throw FormatError("format \"X\" is for whole numbers");
            uint64_t bits = unsignedValue ? *unsignedValue : static_cast<uint64_t>(signedValue->value);
            // Cuts the sign extension back to the width of the argument, so an 8-bit -1 prints
            // "FF" and not sixteen digits. Full 64-bit values skip the mask, since shifting by 64
            // is undefined.
            if (signedValue && signedValue->bits < 64) bits &= (uint64_t{1} << signedValue->bits) - 1;
            return Hex(bits, std::max(p, 0), !lower);
        }
        case 'F':
            return Fixed(value, p >= 0 ? p : 2, false, culture);
        case 'N':
            return Fixed(value, p >= 0 ? p : 2, true, culture);
        case 'P':
            return Percent(value, p >= 0 ? p : 2, culture);
        case 'E':
            return Scientific(value, p >= 0 ? p : 6, lower ? 'e' : 'E', culture);
        case 'G':
            // "G0" is the same as "G": whole numbers show all digits, fractional ones the default
            // of their type.
            return General(value, p > 0 ? p : (isInteger ? 0 : generalDigits), lower ? 'e' : 'E', culture);
        case 'R':
            // A default of 7 digits marks a float. 9 significant digits identify any float and 17
            // any double, so the text reads back as the same value; a double 0.1 prints as
            // 0.10000000000000001.
            return General(value, isInteger ? 0 : (generalDigits == 7 ? 9 : 17), 'E', culture);
        default:
            throw FormatError("unknown number format \"" + std::string(format) + "\"");
    }
}

// ---------------------------------------------------------------------------------------------------
// Time spans and dates.

std::string Padded(int64_t value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}

// Fraction digits of a tick count within its second: "f" keeps zeros, "F" drops trailing ones.
std::string Fraction(int64_t ticksInSecond, size_t count, bool trim) {
    // The tick count is padded to 7 digits before it is cut, which keeps leading zeros: 500000
    // becomes "0500000", and two digits of it are "05".
    std::string digits = Padded(ticksInSecond, 7).substr(0, std::min<size_t>(count, 7));
    // If all digits are zero, the search returns npos, and adding 1 wraps to 0, so everything is
    // erased.
    if (trim) digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

// Quoted text, backslash escapes and "%x" (a single custom specifier); true when handled.
bool Literal(std::string_view format, size_t& i, std::string& out) {
    // When text is handled, the index is left on the last character used, and the caller's loop
    // steps past it.
    char c = format[i];
    if (c == '\\') {
        if (i + 1 < format.size()) out += format[++i];
        return true;
    }
    if (c == '\'' || c == '"') {
        size_t end = format.find(c, i + 1);
        if (end == std::string_view::npos) throw FormatError("unterminated quote in \"" + std::string(format) + "\"");
        out += format.substr(i + 1, end - i - 1);
        i = end;
        return true;
    }
    // Nothing is written; the letter is read on the caller's next turn. The '%' makes a lone
    // letter two characters long, so "%d" is a custom day and not the standard date "d".
    if (c == '%' && i + 1 < format.size()) return true;  // "%h": the next letter alone
    return false;
}

std::string FormatSpan(TimeSpan span, std::string_view format, const Culture& culture) {
    bool negative = span.Ticks() < 0;
    // Negated as unsigned, because the most negative tick count has no positive signed
    // counterpart.
    uint64_t ticks = negative ? 0 - static_cast<uint64_t>(span.Ticks()) : static_cast<uint64_t>(span.Ticks());
    int64_t days = static_cast<int64_t>(ticks / TimeSpan::TicksPerDay);
    // Each part is the total in that unit less what the larger unit holds: 26 hours give 1 day and
    // 2 hours.
    int64_t hours = static_cast<int64_t>(ticks / TimeSpan::TicksPerHour % 24);
    int64_t minutes = static_cast<int64_t>(ticks / TimeSpan::TicksPerMinute % 60);
    int64_t seconds = static_cast<int64_t>(ticks / TimeSpan::TicksPerSecond % 60);
    int64_t fraction = static_cast<int64_t>(ticks % TimeSpan::TicksPerSecond);
    std::string sign = negative ? culture.NegativeSign() : "";

    if (format.empty() || format == "c" || format == "t" || format == "T") {
        // The separators are fixed here, whatever the culture: 26.5 hours print as "1.02:30:00".
        // Days and fraction appear only when they are not zero.
        std::string text = sign + (days ? std::to_string(days) + "." : "") + Padded(hours, 2) + ":" +
                           Padded(minutes, 2) + ":" + Padded(seconds, 2);
        return fraction ? text + "." + Padded(fraction, 7) : text;
    }
    if (format == "g") {
        // Hours are not padded, and the fraction loses its trailing zeros: 1.5 seconds print as
        // "0:00:01.5".
        std::string text = sign + (days ? std::to_string(days) + ":" : "") + std::to_string(hours) + ":" +
                           Padded(minutes, 2) + ":" + Padded(seconds, 2);
        return fraction ? text + culture.DecimalSeparator() + Fraction(fraction, 7, true) : text;
    }
    // The long form shows days and all seven fraction digits even when they are zero: 1.5 seconds
    // print as "0:00:00:01.5000000" with a "." separator.
    if (format == "G")
        return sign + std::to_string(days) + ":" + Padded(hours, 2) + ":" + Padded(minutes, 2) + ":" +
               Padded(seconds, 2) + culture.DecimalSeparator() + Padded(fraction, 7);

    // Custom: components only (hours 0-23, whole days dropped unless "d" asks for them), no sign.
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (Literal(format, i, out)) continue;
        char c = format[i];
        size_t run = RunLength(format, i);
        switch (c) {
            case 'd':
                // The run length is the minimum width, so 3 days with "ddd" print as "003". The
                // hour, minute and second letters stop at two digits.
                out += Padded(days, static_cast<int>(run));
                break;
            case 'h':
                out += Padded(hours, run >= 2 ? 2 : 1);
                break;
            case 'm':
                out += Padded(minutes, run >= 2 ? 2 : 1);
                break;
            case 's':
                out += Padded(seconds, run >= 2 ? 2 : 1);
                break;
            case 'f':
                out += Fraction(fraction, run, false);
                break;
            case 'F':
                out += Fraction(fraction, run, true);
                break;
            default:
                // Other characters, ':' included, are copied as they stand; the culture's time
                // separator is not used for spans.
                out.append(run, c);
                break;
        }
        i += run - 1;
    }
    return out;
}

constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
// Starts with Sunday, because FormatDate uses DayOfWeek() directly as the index.
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string_view StandardDatePattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm':
            return "MMMM dd";
        case 'o':
        case 'O':
            // The quotes send each ':' through Literal, so the culture's time separator cannot
            // change this layout.
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'Y':
        case 'y':
            return "yyyy MMMM";
        default:
            throw FormatError(std::string("unknown date format \"") + letter + "\"");
    }
}

std::string FormatDate(DateTime date, std::string_view format, const Culture& culture) {
    if (format.empty()) format = "G";
    // A single character names a standard pattern, which is then read like a custom one; an
    // unknown letter throws.
    if (format.size() == 1) format = StandardDatePattern(format[0]);
    std::string out;
    int64_t fraction = date.Ticks() % TimeSpan::TicksPerSecond;
    for (size_t i = 0; i < format.size(); ++i) {
        if (Literal(format, i, out)) continue;
        char c = format[i];
        size_t run = RunLength(format, i);
        int width = run >= 2 ? 2 : 1;
        switch (c) {
            case 'y':
                // One or two letters give the year within its century: 2005 is "5" with "y" and
                // "05" with "yy". Longer runs give the full year, padded to the run length.
                if (run <= 2)
                    out += Padded(date.Year() % 100, width);
                else
                    out += Padded(date.Year(), static_cast<int>(run));
                break;
            case 'M':
                if (run <= 2)
                    out += Padded(date.Month(), width);
                else
                    out += run == 3 ? std::string(MonthNames[date.Month() - 1]).substr(0, 3)
                                    : MonthNames[date.Month() - 1];
                break;
            case 'd':
                if (run <= 2)
                    out += Padded(date.Day(), width);
                else
                    out += run == 3 ? std::string(DayNames[date.DayOfWeek()]).substr(0, 3) : DayNames[date.DayOfWeek()];
                break;
            case 'H':
                out += Padded(date.Hour(), width);
                break;
            case 'h':
                // Midnight and noon both have remainder 0 and show as 12, while 13 shows as 1.
                out += Padded(date.Hour() % 12 == 0 ? 12 : date.Hour() % 12, width);
                break;
            case 'm':
                out += Padded(date.Minute(), width);
                break;
            case 's':
                out += Padded(date.Second(), width);
                break;
            case 'f':
                out += Fraction(fraction, run, false);
                break;
            case 'F':
                out += Fraction(fraction, run, true);
                break;
            case 't':
                out += run == 1 ? (date.Hour() < 12 ? "A" : "P") : (date.Hour() < 12 ? "AM" : "PM");
                break;
            case 'K':
                // Other kinds of date add nothing, so their text carries no zone mark.
                if (date.Kind() == DateTimeKind::Utc) out += 'Z';
                break;
            case '/':
                out += culture.DateSeparator();
                break;
            case ':':
                out += culture.TimeSeparator();
                break;
            default:
                out.append(run, c);
                break;
        }
        // Separators and K repeat per character; everything else consumed its whole run.
        if (c != '/' && c != ':' && c != 'K') i += run - 1;
    }
    return out;
}

std::string Align(std::string text, int alignment) {
    size_t width = static_cast<size_t>(std::abs(alignment));
    // Text that is already wide enough is kept whole, never cut. A negative alignment puts the
    // padding on the right: "ab" becomes "ab   " at -5 and "   ab" at 5.
    if (text.size() >= width) return text;  // byte count: the game's aligned texts are ASCII
    std::string pad(width - text.size(), ' ');
    return alignment < 0 ? text + pad : pad + text;
}

}  // namespace

// The format is used only for numbers, time spans and dates; an empty argument, a bool, a
// character and a string ignore it.
std::string FormatValue(const Culture& culture, const FormatArg& arg, std::string_view format) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "";
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, v);
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(v);
            } else if constexpr (std::is_same_v<T, FormatArg::Signed>) {
                // Negating after the cast to unsigned gives the right magnitude even for the
                // lowest 64-bit value, where signed negation would overflow.
                uint64_t magnitude = v.value < 0 ? 0 - static_cast<uint64_t>(v.value) : static_cast<uint64_t>(v.value);
                return FormatNumber(FromInteger(v.value < 0, magnitude), true, 0, format, culture, &v, nullptr);
            } else if constexpr (std::is_same_v<T, uint64_t>) {
                return FormatNumber(FromInteger(false, v), true, 0, format, culture, nullptr, &v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                // NaN and infinities are answered before FromDouble, which can parse only finite
                // values, and they ignore the format.
                if (std::isnan(v)) return "NaN";
                if (std::isinf(v)) return v < 0 ? culture.NegativeSign() + "Infinity" : "Infinity";
                // These digit counts hide binary noise: the float 0.1 is about 0.100000001490116
                // as a double, and 7 digits bring it back to "0.1".
                int general = std::is_same_v<T, float> ? 7 : 15;
                return FormatNumber(FromDouble(static_cast<double>(v)), false, general, format, culture, nullptr,
                                    nullptr);
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                return FormatSpan(v, format, culture);
            } else {
                return FormatDate(v, format, culture);
            }
        },
        arg.Get());
}

std::string FormatComposite(const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    // Builds the error for the caller to throw, with the whole format in the message.
    auto fail = [&](std::string_view why) -> FormatError {
        return FormatError(std::string(why) + " in format \"" + std::string(format) + "\"");
    };
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            // A doubled brace stands for one literal brace, and the extra step skips its second
            // half.
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw fail("unmatched '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' closes the item, even inside a quote, so an item's own format cannot
        // contain one.
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw fail("unmatched '{'");
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close;

        std::string_view itemFormat;
        // The format is split off before the comma is looked for, because it may hold commas
        // itself, as in "{0:#,##0}". Only the first colon splits, so "{0:HH:mm}" keeps "HH:mm"
        // whole.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            itemFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string text(item.substr(comma + 1));
            try {
                size_t used = 0;
                // stoi stops at the first character it cannot use, and only spaces may follow. It
                // reports a missing number and an overflow with subclasses of logic_error, which
                // the handler turns into a FormatError.
                alignment = std::stoi(text, &used);
                if (text.find_first_not_of(' ', used) != std::string::npos) throw fail("bad alignment");
            } catch (const std::logic_error&) {
                throw fail("bad alignment");
            }
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        // Admitting digits only rejects signs and inner spaces, and the limit of six keeps the
        // conversion below from overflowing.
        if (item.empty() || item.find_first_not_of("0123456789") != std::string_view::npos || item.size() > 6)
            throw fail("bad argument index");
        size_t index = std::stoul(std::string(item));
        if (index >= args.size()) throw fail("argument " + std::to_string(index) + " is missing");
        // Padding comes last, on the finished text: 3.14159 with "{0,6:F1}" becomes "3.1" and then
        // "   3.1".
        out += Align(FormatValue(culture, args[index], itemFormat), alignment);
    }
    return out;
}

}  // namespace eng::text
