#pragma once

#include "pollenbrook_services/errors/Errors.h"
#include "pollenbrook_services/http/HttpResponse.h"

namespace pollenbrook {

/// What one request record declares about its call: method, path, query, headers, body, checks and markers.
///
/// A path is a template. "{appKey}" is the app's key; each other "{Name}" takes the next id, encoded to fill exactly
/// one segment, and requires it not to be empty unless written "{Name?}".
class Route {
public:
    Route(std::string method, std::string_view path, const Strings& ids = {});
    /// A path that the caller has put together, used as it stands.
    static Route Verbatim(std::string method, std::string path);

    /// An absent or empty value is left out; a list gives one pair for each element.
    template <class T>
    Route& Query(const std::string& name, const T& value) {
        return AddQuery(name, JsonValue::From(value));
    }
    Route& Header(std::string name, std::string value);

    /// A text is sent as it stands, anything else as JSON without its absent members.
    template <class T>
    Route& Body(const T& value) {
        return SetBody(JsonValue::From(value, {.LeaveOutAbsent = true}));
    }

    /// The first check that fails refuses the request before anything is sent.
    template <class Error>
    Route& Check(bool holds, const Error& error) {
        if (!holds && !refusal) refusal = std::make_exception_ptr(error);
        return *this;
    }
    /// A text that is neither absent nor empty.
    Route& Require(const std::string& name, const Text& text) {
        return Check(text && !text->empty(), ArgumentMissingException(name));
    }
    /// A list that is present, even if empty.
    template <class T>
    Route& Require(const std::string& name, const List<T>& list) {
        return Check(list.has_value(), ArgumentMissingException(name));
    }

    /// The body holds credentials, and stays out of the log.
    Route& Secret();
    /// A call for developers only, which three extra headers mark.
    Route& DevOnly();
    /// The reply is cached by its entity tag; a persistent one outlasts the process.
    Route& StaticCache(bool persistent);
    /// Accepts this status alone, instead of 200 to 299 and 304, and then checks the response.
    Route& Expect(int status, std::function<void(const HttpResponseBase<>&)> check);

    /// Throws when the path needs an app key and there is none.
    std::string RelativePath() const;
    void ValidateRequest() const;
    void ValidateResponse(const HttpResponseBase<>& response) const;
    bool IsValidHttpResponseCode(int status) const;

    std::string method;
    /// Not yet encoded.
    HeaderList query;
    HeaderList headers;
    Text body;
    bool secret = false;
    bool devOnly = false;
    std::optional<bool> cachePersists;

private:
    Route& AddQuery(const std::string& name, const JsonValue& value);
    Route& SetBody(const JsonValue& value);

    std::string path;
    bool needsAppKey = false;
    std::exception_ptr refusal;
    std::optional<int> expectedStatus;
    std::function<void(const HttpResponseBase<>&)> responseCheck;
};

inline Route HttpGet(std::string_view path, const Strings& ids = {}) { return {"GET", path, ids}; }
inline Route HttpPost(std::string_view path, const Strings& ids = {}) { return {"POST", path, ids}; }
inline Route HttpPut(std::string_view path, const Strings& ids = {}) { return {"PUT", path, ids}; }
inline Route HttpPatch(std::string_view path, const Strings& ids = {}) { return {"PATCH", path, ids}; }
inline Route HttpDelete(std::string_view path, const Strings& ids = {}) { return {"DELETE", path, ids}; }

}  // namespace pollenbrook
