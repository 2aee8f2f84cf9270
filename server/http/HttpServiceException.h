#pragma once
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "server/http/WebRequestException.h"

namespace carrom {

// A POST that failed. When the web request itself failed, that error is kept inside: the token refresh
// looks at its response code.
class HttpServiceException : public std::runtime_error, public std::nested_exception {
public:
    HttpServiceException() : std::runtime_error("HttpServiceException") {}
    explicit HttpServiceException(const std::string& message) : std::runtime_error(message) {}
    // Made while the inner error is being handled, so that it is also the nested exception.
    HttpServiceException(const std::string& message, const WebRequestException& inner)
        : std::runtime_error(message), _inner(std::make_shared<WebRequestException>(inner)) {}

    // The failed web request, or null.
    const WebRequestException* InnerWebRequest() const { return _inner.get(); }

private:
    std::shared_ptr<const WebRequestException> _inner;
};

}  // namespace carrom
