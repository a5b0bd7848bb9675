/*
 * Builds a route from a path template and chained setters, for later use in encoding the request
 * and judging its reply. A failed check does not throw where it is made: the first one is stored,
 * and ValidateRequest throws it, so that must be called before sending. The app key's mark stays
 * in the path until RelativePath fills it in.
 */
#include "pollenbrook_services/http/Route.h"

#include "pollenbrook_services/PollenbrookAppInfo.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace pollenbrook {
namespace {

constexpr std::string_view kAppKeyMark = "{appKey}";

std::string TextForm(const Json& value) {
    // Text goes without JSON quotes, while 5 gives "5". The value must not be null, for which
    // ToText is absent; both callers rule that out.
    return value.is_string() ? value.get<std::string>() : *JsonValue(value).ToText();
}

}  // namespace

Route::Route(std::string method, std::string_view pathTemplate, const Strings& ids) : method(std::move(method)) {
    size_t nextId = 0;
    for (std::string_view segment : bf::Split(pathTemplate, '/')) {
        path += '/';
        needsAppKey |= segment == kAppKeyMark;
        if (!segment.starts_with('{') || segment == kAppKeyMark) {
            path += segment;
            continue;
        }
        // More placeholders than ids throws std::out_of_range at once, unlike a bad id, which is
        // stored as a refusal.
        const std::string& id = ids.at(nextId++);
        // In "{Name?}" the '?' is at 5, so 4 characters from 1 give "Name".
        const std::string name(segment.substr(1, segment.find_first_of("?}") - 1));
        if (!segment.ends_with("?}")) Require(name, id);
        // Encoding does not alter dots, and a ".." segment would be resolved away, leading to
        // another path.
        Check(id != "." && id != "..", ArgumentException(name + " cannot be a dot segment.", name));
        path += bf::PercentEncode(id);
    }
}

Route Route::Verbatim(std::string method, std::string path) {
    // The empty template leaves `needsAppKey` false, so a "{appKey}" in this path is not replaced.
    Route route(std::move(method), "");
    route.path = std::move(path);
    return route;
}

Route& Route::AddQuery(const std::string& name, const JsonValue& value) {
    if (!value) return *this;
    // A single value is wrapped so that one loop serves both cases: [1, "", 2] under "id" gives
    // id=1 and id=2.
    for (const Json& element : (*value).is_array() ? *value : Json::array({*value})) {
        if (!element.is_null() && element != "") query.emplace_back(name, TextForm(element));
    }
    return *this;
}

Route& Route::Header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

Route& Route::SetBody(const JsonValue& value) {
    // An absent value leaves an earlier body in place.
    if (value) body = TextForm(*value);
    return *this;
}

Route& Route::Secret() {
    secret = true;
    return *this;
}

Route& Route::DevOnly() {
    devOnly = true;
    return *this;
}

Route& Route::StaticCache(bool persistent) {
    cachePersists = persistent;
    return *this;
}

Route& Route::Expect(int status, std::function<void(const HttpResponseBase<>&)> check) {
    expectedStatus = status;
    responseCheck = std::move(check);
    return *this;
}

std::string Route::RelativePath() const {
    if (!needsAppKey) return path;
    const std::string& appKey = PollenbrookAppInfo::Instance().AppKey;
    if (appKey.empty()) throw PBSException("AppKey is not set!");
    // An id that reads "{appKey}" is not mistaken for the mark, since its braces were encoded by
    // the constructor.
    return bf::ReplaceAll(path, kAppKeyMark, bf::PercentEncode(appKey));
}

void Route::ValidateRequest() const {
    if (refusal) std::rethrow_exception(refusal);
}

void Route::ValidateResponse(const HttpResponseBase<>& response) const {
    if (responseCheck) responseCheck(response);
}

bool Route::IsValidHttpResponseCode(int status) const {
    return expectedStatus ? status == *expectedStatus : (status >= 200 && status <= 299) || status == 304;
}

}  // namespace pollenbrook
