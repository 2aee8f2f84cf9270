#pragma once
#include <string>

#include "foundation/remote_config/RemoteProperty.h"

namespace carrom {

// A remote number, written with a point as the decimal mark whatever the machine's language.
class DoubleRemoteProperty final : public RemoteProperty<double> {
public:
    DoubleRemoteProperty(std::string keyName, double defaultValue)
        : RemoteProperty<double>(std::move(keyName), defaultValue) {}

    // Throws std::invalid_argument for a text that is not a number.
    static double Parse(const std::string& value);

protected:
    double ConvertValue(const std::string& value) const override { return Parse(value); }
};

}  // namespace carrom
