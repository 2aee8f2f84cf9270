/*
 * Supplies the separators and signs for formatting numbers and dates, either fixed or taken from
 * an installed locale. Current finds a locale name in the environment and passes it to FromLocale,
 * which falls back to Invariant.
 */
#include "engine/text/Culture.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace eng::text {
namespace {

bool IsPlainC(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

}  // namespace

const Culture& Culture::Invariant() {
    // Never deleted, so the reference stays valid even while other statics are destroyed.
    static const Culture* invariant = new Culture(Conventions{.name = ""});
    return *invariant;
}

Culture Culture::FromLocale(std::string_view localeName) {
    if (IsPlainC(localeName)) return Invariant();
    std::string name(localeName);
    locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (!locale) return Invariant();
    Conventions conventions{.name = name};
    // An empty radix keeps the default ".", but an empty group separator is taken as it is, so
    // grouped digits then run together.
    if (const char* radix = nl_langinfo_l(RADIXCHAR, locale); radix && *radix) conventions.decimalSeparator = radix;
    if (const char* group = nl_langinfo_l(THOUSEP, locale)) conventions.groupSeparator = group;
    freelocale(locale);
    return Culture(std::move(conventions));
}

const Culture& Culture::Current() {
    static const Culture* current = [] {
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* value = std::getenv(variable);
            // The first non-empty variable decides, even if its locale turns out not to be
            // installed.
            if (value && *value) return new Culture(FromLocale(value));
        }
        return new Culture(Invariant());
    }();
    return *current;
}

Culture Culture::WithDecimalSeparator(std::string separator) const {
    Conventions conventions = _c;
    conventions.decimalSeparator = std::move(separator);
    return Culture(std::move(conventions));
}

}  // namespace eng::text
