/*
 * Describes the calls for mail, events and offers, along with their answers. The three fetching
 * calls state which versions the caller can handle and get a hashed list back, while the calls
 * that change or reset something return no typed result. Reading, claiming and deleting letters
 * share one body type and differ in verb and path.
 */
#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/LiveContent.h"

namespace pollenbrook {

// Mail

struct GetMailResponse : HashedListResponse<MailLetter> {
    // Returns a reference into the response, so the response must outlive its use. `Events` and
    // `Offers` below work the same way.
    const auto& Letters() const { return Result; }
};

// A change to this body alters three calls at once: read, claim and delete.
struct LetterIdsBody {
    List<std::string> IDs;
    PBS_FIELDS(IDs)
};

struct GetMailRequest : HttpSessionRequest<GetMailResponse> {
    List<int> Versions;
    std::optional<bool> ForceLocale;
    // `Require` gets the caller's field name, "Versions", while the query key is "versions". The
    // two names serve different readers and need not match.
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/mails/list")
            .Query("versions", Versions)
            .Query("force_locale", ForceLocale)
            .Require("Versions", Versions);
    }
};

struct ReadLettersRequest : HttpSessionRequest<> {
    LetterIdsBody RequestBody;
    Route Declare() const {
        return HttpPut("api/{appKey}/v1/mails/read").Body(RequestBody).Require("IDs", RequestBody.IDs);
    }
};

struct ClaimLettersRequest : HttpSessionRequest<> {
    LetterIdsBody RequestBody;
    Route Declare() const {
        return HttpPut("api/{appKey}/v1/mails/claimed").Body(RequestBody).Require("IDs", RequestBody.IDs);
    }
};

struct DeleteLettersRequest : HttpSessionRequest<> {
    LetterIdsBody RequestBody;
    Route Declare() const {
        // The ids travel in the body here as well, although the verb is DELETE; the path names no
        // letter.
        return HttpDelete("api/{appKey}/v1/mails").Body(RequestBody).Require("IDs", RequestBody.IDs);
    }
};

struct DevResetLettersRequest : HttpSessionRequest<> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/mails/reset"); }
};

// Events and offers

struct GenerateEventsResponse : HashedListResponse<Event> {
    const auto& Events() const { return Result; }
};

struct GenerateOffersResponse : HashedListResponse<Offer> {
    const auto& Offers() const { return Result; }
};

struct GenerateEventsRequest : HttpSessionRequest<GenerateEventsResponse> {
    List<int> Versions;
    Text ABGroup;
    // The key is "version" in the singular, also for offers, whereas the mail list uses
    // "versions". Sharing one constant between them would change a query.
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/events/generate")
            .Query("version", Versions)
            .Query("abGroup", ABGroup)
            .Require("Versions", Versions);
    }
};

struct GenerateOffersRequest : HttpSessionRequest<GenerateOffersResponse> {
    List<int> Versions;
    Text DeviceId, Idfa, ABGroup;
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/offers/generate")
            .Query("version", Versions)
            .Query("deviceId", DeviceId)
            .Query("idfa", Idfa)
            .Query("abGroup", ABGroup)
            .Require("Versions", Versions);
    }
};

struct ResetUserEventsRequest : HttpSessionRequest<> {
    Route Declare() const { return HttpDelete("api/{appKey}/v1/user_events"); }
};

struct ResetDevOffersRequest : HttpSessionRequest<> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/offers/reset"); }
};

}  // namespace pollenbrook
