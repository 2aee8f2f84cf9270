#pragma once
#include <string>

#include "engine/core/Component.h"
#include "match/table/ArrangementData.h"

namespace eng {
class Template;
}

namespace carrom {

// On the root of an arrangement template: turns the template into its record, and keeps the record's
// JSON text for whoever inspects the template.
class ArrangementJson final : public eng::Component {
public:
    // The record of the root it sits on: the root's name, and every piece (depth first) with its place
    // relative to its parent. Also refreshes the JSON text.
    ArrangementData GetArrangementData();
    const std::string& Json() const { return _json; }

    // The record of a template, read from a throw-away instance that never comes alive.
    static ArrangementData GetArrangementData(const eng::Template& arrangementTemplate);
    // The record's JSON text: indented, its members in order, coordinates as texts with four decimals.
    static std::string ToJson(const ArrangementData& data);

private:
    std::string _json;
};

}  // namespace carrom
