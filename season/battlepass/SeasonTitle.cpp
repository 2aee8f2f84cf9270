/*
 * Adds the season wording to a title unless the title already holds the word "season" by itself,
 * in any letter case. Shown asks NamesASeason first and formats only when the answer is no.
 */
#include "season/battlepass/SeasonTitle.h"

#include <cctype>

#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace carrom {

bool SeasonTitle::NamesASeason(const std::string& title) {
    static const std::string word = "season";
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    // Adding the lengths, rather than subtracting them, keeps a title shorter than the word from
    // wrapping the unsigned size.
    for (size_t at = 0; at + word.size() <= title.size(); ++at) {
        bool same = true;
        for (size_t i = 0; i < word.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(title[at + i])) == word[i];
        if (!same) continue;
        // Only letters join words: "Season1" counts as naming a season, while "Seasonal" and
        // "Preseason" do not.
        const bool startsWord = at == 0 || !letter(title[at - 1]);
        const bool endsWord = at + word.size() == title.size() || !letter(title[at + word.size()]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

std::string SeasonTitle::Shown(const std::string& title, const std::string& format) {
    if (NamesASeason(title)) return title;
    try {
        return eng::text::Format(eng::text::Culture::Invariant(), format, title);
    } catch (const eng::text::FormatError& error) {
        eng::EngineLog::Exception(error);
        return title;
    }
}

}  // namespace carrom
