#pragma once
#include <nlohmann/json.hpp>

namespace eng {

// A JSON document that keeps its members in the order they were written (file and wire compatibility).
using JsonDoc = nlohmann::ordered_json;

}  // namespace eng
