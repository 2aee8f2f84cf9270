#pragma once
#include <string>

namespace carrom {

// How a season's title reads on screen. The configured title is also the key of the saved season, so
// it is never rewritten; a title such as "Monsoon" reads "Monsoon Season" through `format` ("{0}" is
// the title), while one that already names itself a season ("Season 1") reads as it is rather than
// "Season 1 Season".
struct SeasonTitle {
    static constexpr const char* DefaultFormat = "{0} Season";

    static bool NamesASeason(const std::string& title);
    // A format that does not parse shows the bare title.
    static std::string Shown(const std::string& title, const std::string& format = DefaultFormat);
};

}  // namespace carrom
