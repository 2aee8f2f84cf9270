#pragma once

namespace carrom {

// Marks a member of a type's Fields list that the wire format neither writes nor reads, as it does
// with members that cannot be set from outside: `v("Total", _total, carrom::GetOnly{})`. A const
// member counts as get-only too. The plain-data format of the saves ignores the mark.
struct GetOnly {};

}  // namespace carrom
