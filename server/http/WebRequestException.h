#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace carrom {

// A web request that ended badly: no answer (connection, time-out, certificate), an error status, or an
// answer that could not be taken in. The code is the HTTP status, 0 without an answer.
class WebRequestException : public std::runtime_error {
public:
    enum class Result { ConnectionError, ProtocolError, DataProcessingError };

    WebRequestException(Result result, int64_t responseCode, const std::string& error)
        : std::runtime_error(error), _result(result), _responseCode(responseCode) {}

    Result GetResult() const { return _result; }
    int64_t ResponseCode() const { return _responseCode; }

private:
    Result _result;
    int64_t _responseCode;
};

}  // namespace carrom
