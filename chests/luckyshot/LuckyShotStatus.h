#pragma once

namespace carrom {

// Which shot the lucky shot has to offer: golden shots come first, then the free one.
enum class LuckyShotStatus { NotAvailable = 0, AvailableFree = 1, AvailablePremium = 2 };

// The rings of the lucky-shot target; One pays most.
enum class ZoneType { None = 0, One = 1, Two = 2, Three = 3 };

}  // namespace carrom
