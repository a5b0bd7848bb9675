#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace pollenbrook {

/// The base of the errors that the services themselves give rise to.
class PBSException : public std::runtime_error {
public:
    explicit PBSException(const std::string& message, std::exception_ptr inner = {})
        : runtime_error(message), Inner(inner) {}
    std::exception_ptr Inner;
};

/// The server answered with a status that the request does not accept.
class ApiResponseException : public PBSException {
public:
    ApiResponseException(int statusCode, std::string reason, std::string contents);
    int StatusCode;
    std::string Reason;
    std::string Contents;
};

class RetryExceededException : public PBSException {
public:
    explicit RetryExceededException(std::vector<std::exception_ptr> errors)
        : PBSException("Exceeded max retry attempts."), Errors(std::move(errors)) {}
    std::string ToString() const;
    /// One for each attempt, in order.
    std::vector<std::exception_ptr> Errors;
};

/// A value that cannot be sent. `Parameter` may be empty.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, std::string parameter = {})
        : invalid_argument(message), Parameter(std::move(parameter)) {}
    std::string Parameter;
};

class ArgumentMissingException : public ArgumentException {
public:
    explicit ArgumentMissingException(const std::string& parameter, const std::string& message = {})
        : ArgumentException(message.empty() ? parameter + " is missing." : message, parameter) {}
};

struct InvalidOperationException : std::logic_error {
    using logic_error::logic_error;
};

struct FormatException : PBSException {
    using PBSException::PBSException;
};

/// The caller cancelled, or one HTTP attempt ran out of time.
struct CancelledException : std::runtime_error {
    explicit CancelledException(const std::string& message = "The operation was cancelled.") : runtime_error(message) {}
};

struct TimeoutException : std::runtime_error {
    using runtime_error::runtime_error;
};

/// No usable answer: no connection, an untrusted certificate, a broken or oversized reply.
struct TransportException : std::runtime_error {
    using runtime_error::runtime_error;
};

class WebSocketException : public std::runtime_error {
public:
    enum class Kind { Faulted, InvalidState, ConnectionClosedPrematurely, MessageTooLarge };
    WebSocketException(Kind kind, const std::string& message) : runtime_error(message), ErrorKind(kind) {}
    Kind ErrorKind;
};

std::string MessageOf(const std::exception_ptr& error);

}  // namespace pollenbrook
