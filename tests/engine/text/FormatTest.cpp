/*
 * Checks the text made from numbers, time spans, dates and composite format strings. Tables pair a
 * value and a format with the expected text, and one helper runs them through the invariant
 * culture and, where a row asks for it, through a culture with other separators. Composite strings
 * are formatted while their table is built and compared afterwards. Broken format strings must
 * raise, and the last test covers how a culture is chosen from the environment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"

namespace {

using eng::DateTime;
using eng::TimeSpan;
using eng::text::Culture;
using eng::text::Format;
using eng::text::FormatArg;
using eng::text::FormatValue;

const Culture& Invariant() {
    return Culture::Invariant();
}

// A culture with a decimal comma and a dot for thousands, as much of Europe writes numbers.
const Culture& Comma() {
    // Built once on first use and then shared by reference. Besides the separators for numbers it
    // differs in the dot between date parts and in having no space before the percent sign, so 1/3
    // with "P" gives "33,33%" instead of "33.33 %".
    static const Culture culture(Culture::Conventions{.name = "test-comma",
                                                      .decimalSeparator = ",",
                                                      .groupSeparator = ".",
                                                      .percentSymbol = "%",
                                                      .spaceBeforePercent = false,
                                                      .negativeSign = "-",
                                                      .dateSeparator = ".",
                                                      .timeSeparator = ":"});
    return culture;
}

// One row of a table. A null in the last field means that the second culture is not checked for
// this row.
struct Case {
    FormatArg value;
    const char* format;
    const char* invariant;
    const char* comma;
};

// Walks the half-open range from begin to end. The format is added to the message because all rows
// fail on the same line and could not be told apart otherwise.
void Check(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        EXPECT_EQ(FormatValue(Invariant(), c->value, c->format), c->invariant) << "format \"" << c->format << '"';
        if (c->comma) {
            EXPECT_EQ(FormatValue(Comma(), c->value, c->format), c->comma) << "format \"" << c->format << '"';
        }
    }
}

// The type of a value matters as well as its size: a float is shown with up to 7 significant
// digits, a double with up to 15. So 12345678.0f has one digit too many and becomes
// "1.234568E+07", while the double 123456789012345.0 just fits and 1e15, with 16 digits, turns to
// the exponent form.
TEST(Format, Numbers) {
    // Scaling comes before rounding: "#,##0," turns 1234567 into 1234.567 and then "1,235"; "0%"
    // turns 0.256 into 25.6 and then "26%". Rounding can add a digit, which must still be grouped:
    // 999.999 with "N2" gives "1,000.00". A section for negative numbers replaces the sign, so -2
    // with "0;(0)" gives "(2)". The int -1 in hexadecimal shows its 32 bits, "FFFFFFFF".
    const Case cases[] = {
        // plain
        {42, "", "42", "42"},
        {-7, "", "-7", "-7"},
        {uint64_t{18446744073709551615u}, "", "18446744073709551615", nullptr},
        {int64_t{INT64_MIN}, "", "-9223372036854775808", nullptr},
        {1.5f, "", "1.5", "1,5"},
        {0.1f, "", "0.1", nullptr},
        {3.14159265f, "", "3.141593", nullptr},  // floats show 7 significant digits
        {3.14159265358979, "", "3.14159265358979", nullptr},
        {0.1 + 0.2, "", "0.3", nullptr},  // doubles 15
        {1e20, "", "1E+20", nullptr},
        {0.00001f, "", "1E-05", nullptr},
        {0.0001f, "", "0.0001", nullptr},
        {1234567.0f, "", "1234567", nullptr},
        {12345678.0f, "", "1.234568E+07", nullptr},
        {std::nan(""), "", "NaN", nullptr},
        {-std::numeric_limits<double>::infinity(), "", "-Infinity", nullptr},
        // custom "0.00" (prices)
        {4.99f, "0.00", "4.99", "4,99"},
        {4.0, "0.00", "4.00", "4,00"},
        {0.125, "0.00", "0.13", "0,13"},  // ties round away from zero
        {-0.125, "0.00", "-0.13", nullptr},
        {-0.001, "0.00", "0.00", nullptr},  // shows only zeros, so no sign
        {1234.5, "#,##0.00", "1,234.50", "1.234,50"},
        {0.5, "#.##", ".5", ",5"},
        {7, "000", "007", nullptr},
        {1234567, "#,##0,", "1,235", nullptr},  // a comma before the end divides by 1000
        {0.256, "0%", "26%", "26%"},
        {5, "#0 pts", "5 pts", nullptr},
        {5, "x0", "5", nullptr},  // a letter and digits is a standard format: hexadecimal
        {3.5, "0.0 'pts'", "3.5 pts", "3,5 pts"},
        {-2, "0;(0)", "(2)", nullptr},
        {0.0, "0;(0);zero", "zero", nullptr},
        // standard
        {1.5f, "F4", "1.5000", "1,5000"},
        {2.0f, "F4", "2.0000", nullptr},
        {-3.25f, "F4", "-3.2500", nullptr},
        {0.125f, "F4", "0.1250", nullptr},
        {0.03125f, "F4", "0.0313", nullptr},
        {12345.678, "F", "12345.68", nullptr},
        {12, "F1", "12.0", nullptr},
        {12.345f, "n3", "12.345", "12,345"},
        {1234567.891, "N", "1,234,567.89", "1.234.567,89"},
        {-1234, "N0", "-1,234", nullptr},
        {1.0 / 3.0, "P", "33.33 %", "33,33%"},
        {0.5f, "P0", "50 %", nullptr},
        {1, "P", "100.00 %", nullptr},
        {0.5f, "G", "0.5", "0,5"},
        {123.456, "G4", "123.5", nullptr},
        {123456.0, "G3", "1.23E+05", nullptr},
        {1234, "G", "1234", nullptr},
        {9.9999999, "G3", "10", nullptr},  // rounding carries into a new digit
        {999.999, "N2", "1,000.00", "1.000,00"},
        {0.0, "#,##0.00", "0.00", nullptr},
        {1e15, "", "1E+15", nullptr},
        {123456789012345.0, "", "123456789012345", nullptr},
        {42, "D5", "00042", nullptr},
        {-42, "D", "-42", nullptr},
        {255, "X", "FF", nullptr},
        {255, "x4", "00ff", nullptr},
        {-1, "X", "FFFFFFFF", nullptr},
        {1234.5678, "E2", "1.23E+003", "1,23E+003"},
        {0.0, "E", "0.000000E+000", nullptr},
        // not numbers
        {true, "", "True", nullptr},
        {"text", "whatever", "text", nullptr},
        {'x', "", "x", nullptr},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST(Format, TimeSpans) {
    TimeSpan span = TimeSpan::FromParts(1, 5, 7, 9, 120);  // 1 day 05:07:09.120
    // Components are cut off, not rounded: 23.99 hours are 23:59:24, and "hh" gives "23". They
    // also carry no sign, so minus 75 minutes gives "01" with "hh" but "-01:15:00" with "c". A
    // small "f" keeps trailing zeros and a capital "F" drops them: 120 ms is "120" with "fff" and
    // "12" with "FFFFF".
    const Case cases[] = {
        {span, "hh", "05", nullptr},  // the hours component: the day is dropped
        {span, "mm", "07", nullptr},
        {span, "ss", "09", nullptr},
        {span, "h", "5", nullptr},
        {span, "%h", "5", nullptr},
        {span, "dd", "01", nullptr},
        {span, "fff", "120", nullptr},
        {span, "FFFFF", "12", nullptr},
        {span, "hh\\:mm", "05:07", nullptr},
        {span, "", "1.05:07:09.1200000", nullptr},
        {TimeSpan::FromMinutes(75), "", "01:15:00", nullptr},
        {-TimeSpan::FromMinutes(75), "c", "-01:15:00", nullptr},
        {-TimeSpan::FromMinutes(75), "hh", "01", nullptr},
        {TimeSpan::FromSeconds(90.5), "g", "0:01:30.5", "0:01:30,5"},
        {span, "G", "1:05:07:09.1200000", nullptr},
        {TimeSpan::FromHours(23.99), "hh", "23", nullptr},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST(Format, Dates) {
    // The day, month, hour and minute all differ, so a mix-up of "MM" with "mm" or of "dd" with
    // "MM" shows in the text.
    DateTime date = DateTime::FromCivil(2024, 3, 7, 14, 5, 9, 42, eng::DateTimeKind::Utc);
    // A slash stands for the culture's date separator, hence "07.03.2024" in the second culture,
    // while dots and hyphens are copied as they are. A single "d" as the whole format is the short
    // date, but next to other text it is the day number. "HH" counts to 23 and "hh" to 12, so 14
    // becomes "02" with "PM". The "Z" that ends "o" comes from the UTC kind, and its fraction has
    // seven digits.
    const Case cases[] = {
        {date, "dd.MM", "07.03", "07.03"},
        {date, "dd/MM/yyyy HH:mm:ss", "07/03/2024 14:05:09", "07.03.2024 14:05:09"},
        {date, "yyyy-MM-dd", "2024-03-07", nullptr},
        {date, "d/M/yy", "7/3/24", nullptr},
        {date, "hh:mm tt", "02:05 PM", nullptr},
        {date, "HH:mm:ss.fff", "14:05:09.042", nullptr},
        {date, "ddd, dd MMM", "Thu, 07 Mar", nullptr},
        {date, "dddd d MMMM", "Thursday 7 March", nullptr},
        {date, "'day' d", "day 7", nullptr},
        {date, "", "03/07/2024 14:05:09", nullptr},
        {date, "d", "03/07/2024", nullptr},
        {date, "o", "2024-03-07T14:05:09.0420000Z", nullptr},
        {date, "s", "2024-03-07T14:05:09", nullptr},
        {date, "T", "14:05:09", nullptr},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST(Format, CompositeStrings) {
    // The format is kept only to name the row in a failure message. The result comes from a
    // separate copy of the string in the call, so both must be changed together.
    struct Composite {
        const char* format;
        std::string result;
    };
    TimeSpan left = TimeSpan::FromParts(0, 3, 4, 5);
    // The number after a comma is a minimum width: 5 puts 42 at the right of five columns, -5 at
    // the left. Doubled braces stand for one literal brace, so "{{{0}}}" is a brace, the argument
    // and a brace: "{5}". Arguments may be repeated and used in any order.
    const Composite cases[] = {
        {"{0:hh}:{0:mm}", Format(Invariant(), "{0:hh}:{0:mm}", left)},
        {"{0:0.00} {1}", Format(Comma(), "{0:0.00} {1}", 1.99f, "EUR")},
        {"x{0}", Format(Invariant(), "x{0}", 3)},
        {"{0}/{1}", Format(Invariant(), "{0}/{1}", 2, 10)},
        {"{1}{0}{1}", Format(Invariant(), "{1}{0}{1}", "a", std::string("b"))},
        {"{{{0}}}", Format(Invariant(), "{{{0}}}", 5)},
        {"[{0,5}|{0,-5}]", Format(Invariant(), "[{0,5}|{0,-5}]", 42)},
        {"{0:hh}h {0:mm} min", Format(Invariant(), "{0:hh}h {0:mm} min", left)},
        {"no items", Format(Invariant(), "no items")},
    };
    // Matched to the table above by position. The loop takes its length from that table, so a row
    // added there without a text here would read past the end of this array.
    const char* expected[] = {"03:04", "1,99 EUR",      "x3",         "2/10",    "bab",
                              "{5}",   "[   42|42   ]", "03h 04 min", "no items"};
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].result, expected[i]) << cases[i].format;
}

TEST(Format, BrokenFormatStringsRaise) {
    // Each string breaks one rule: a brace left open, a brace closed without being opened, an
    // index beyond the one argument, a missing index, an index that is no number, a width that is
    // no number, an unknown format letter, and "D", which takes integers while the argument is
    // 1.5.
    const char* broken[] = {"{0", "0}", "{1}", "{}", "{x}", "{0,abc}", "{0:Q}", "{0:D}"};
    for (const char* format : broken) EXPECT_THROW(Format(Invariant(), format, 1.5), eng::text::FormatError) << format;
    // The quote opened inside the date format is not closed before the placeholder ends.
    EXPECT_THROW(Format(Invariant(), "{0:dd 'open}", DateTime()), eng::text::FormatError);
}

TEST(Culture, CurrentIsInvariantUnlessTheEnvironmentNamesAnInstalledLocale) {
    EXPECT_EQ(Culture::FromLocale("C").DecimalSeparator(), ".");
    EXPECT_EQ(Culture::FromLocale("POSIX").GroupSeparator(), ",");
    EXPECT_EQ(Culture::FromLocale("xx_NOWHERE.UTF-8").Name(), "");
    // getenv returns null for a variable that is not set, so each pointer is tested before it is
    // read.
    const char* lcAll = std::getenv("LC_ALL");
    const char* lcNumeric = std::getenv("LC_NUMERIC");
    const char* lang = std::getenv("LANG");
    // LC_ALL comes before LC_NUMERIC, and LC_NUMERIC before LANG; for the first two an empty value
    // counts as not set.
    const char* named = lcAll && *lcAll ? lcAll : (lcNumeric && *lcNumeric ? lcNumeric : lang);
    // Compared with the culture of the same locale and not with a fixed character, so the test
    // holds whatever the machine's settings are.
    EXPECT_EQ(Culture::Current().DecimalSeparator(), Culture::FromLocale(named ? named : "").DecimalSeparator());
    Culture comma = Culture::Invariant().WithDecimalSeparator(",");
    EXPECT_EQ(Format(comma, "{0:G}", 0.25f), "0,25");
    // WithDecimalSeparator must return a changed copy; the shared invariant culture keeps its dot.
    EXPECT_EQ(Culture::Invariant().DecimalSeparator(), ".");
}

}  // namespace
