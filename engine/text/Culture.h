#pragma once
#include <string>
#include <string_view>

namespace eng::text {

// The number and date conventions a text is formatted with. Call sites choose explicitly: the invariant
// culture for anything read back by a program, the current one for what the player reads.
class Culture {
public:
    struct Conventions {
        std::string name;
        std::string decimalSeparator = ".";
        std::string groupSeparator = ",";
        std::string percentSymbol = "%";
        bool spaceBeforePercent = true;  // "12.50 %"
        std::string negativeSign = "-";
        std::string dateSeparator = "/";
        std::string timeSeparator = ":";
    };

    explicit Culture(Conventions conventions) : _c(std::move(conventions)) {}

    // Fixed conventions that never depend on the device: "." decimals, "," groups.
    static const Culture& Invariant();
    // The device's number conventions, read once from the environment (LC_ALL, LC_NUMERIC, LANG, in that
    // order). Unset, "C" and "POSIX" give the invariant culture, and so does a locale that is not installed.
    static const Culture& Current();
    // The number conventions of an installed locale, or the invariant culture when there is none.
    static Culture FromLocale(std::string_view localeName);

    // A copy with another decimal separator (a debug field that reads numbers with a comma).
    Culture WithDecimalSeparator(std::string separator) const;

    const std::string& Name() const { return _c.name; }
    const std::string& DecimalSeparator() const { return _c.decimalSeparator; }
    const std::string& GroupSeparator() const { return _c.groupSeparator; }
    const std::string& PercentSymbol() const { return _c.percentSymbol; }
    bool SpaceBeforePercent() const { return _c.spaceBeforePercent; }
    const std::string& NegativeSign() const { return _c.negativeSign; }
    const std::string& DateSeparator() const { return _c.dateSeparator; }
    const std::string& TimeSeparator() const { return _c.timeSeparator; }

private:
    Conventions _c;
};

}  // namespace eng::text
