#pragma once
#include <string>
#include <utility>

#include "foundation/remote_config/RemoteConfigManager.h"

namespace carrom {

// One typed remote value with a default; asked anew on every read.
template <class T>
class RemoteProperty {
public:
    RemoteProperty(std::string keyName, T defaultValue)
        : _keyName(std::move(keyName)), _defaultValue(std::move(defaultValue)) {}
    virtual ~RemoteProperty() = default;

    // The converted remote value, else the default. A remote text that does not convert throws.
    T Value() const {
        std::string text;
        if (RemoteConfigManager::Current()->TryGetValue(_keyName, text)) return ConvertValue(text);
        return _defaultValue;
    }

protected:
    virtual T ConvertValue(const std::string& value) const = 0;

private:
    const std::string _keyName;
    T _defaultValue;
};

}  // namespace carrom
