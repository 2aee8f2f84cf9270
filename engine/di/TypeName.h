#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/log/Log.h"

namespace eng {

// Readable type names for the container's messages ("carrom::IEventBus"); the type_info form is the
// log's own TypeName.
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace eng
