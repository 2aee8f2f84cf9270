/*
 * An abstract source of named loggers, which callers ask for by text or by C++ type.
 */
#pragma once
#include <memory>
#include <string_view>
#include <typeinfo>

#include "foundation/log/ILogger.h"
#include "foundation/log/LogLevel.h"

namespace carrom {

class ILogSystem {
public:
    virtual ~ILogSystem() = default;

    virtual void Initialize() = 0;
    virtual void SetMinLogLevel(LogLevel level) = 0;
    virtual std::shared_ptr<ILogger> GetLogger(std::string_view loggerName) = 0;
    // The logger named after the type's full name ("carrom::UserSaveFile").
    virtual std::shared_ptr<ILogger> GetLogger(const std::type_info& loggerType) = 0;

    // Typeid ignores references and top-level const. An overriding class hides this template
    // unless it repeats the using-declaration.
    template <class T>
    std::shared_ptr<ILogger> GetLogger() {
        return GetLogger(typeid(T));
    }
};

}  // namespace carrom
