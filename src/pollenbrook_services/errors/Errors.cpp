#include "pollenbrook_services/errors/Errors.h"

#include <fmt/format.h>

namespace pollenbrook {

ApiResponseException::ApiResponseException(int statusCode, std::string reason, std::string contents)
    : PBSException(fmt::format("Code {}: {}\nContent: {}", statusCode, reason, contents)),
      StatusCode(statusCode),
      Reason(std::move(reason)),
      Contents(std::move(contents)) {}

std::string RetryExceededException::ToString() const {
    std::vector<std::string> messages;
    for (const auto& error : Errors) messages.push_back(MessageOf(error));
    return fmt::format("{} Errors: {}", what(), fmt::join(messages, ", "));
}

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace pollenbrook
