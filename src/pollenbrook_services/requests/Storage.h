/*
 * Describes the calls that read, write, count and delete stored objects. Three ways of reading
 * share `GetStorageObjectsResponse`: by a list of identifiers, by collection, and by collection
 * and user. Reads by identifier and deletions carry their lists in the body, whereas the
 * collection reads put their limit and cursor in the query. Writing differs from the rest in that
 * the request also collects facts about the application when it is constructed.
 */
#pragma once

#include "pollenbrook_services/PollenbrookAppInfo.h"
#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/Storage.h"

namespace pollenbrook {

using GetStorageKeysAmountResponse = HttpResponseBase<StorageKeysAmount>;

struct GetStorageObjectsResponse : HttpResponseBase<StorageObjectCollection> {
    const auto& Objects() const { return Result; }
};

struct GetUserStorageDeclarationsResponse : HttpResponseBase<StorageDeclarationCollection> {
    const auto& Declarations() const { return Result; }
};

struct WriteStorageObjectsResponse : HttpResponseBase<StorageObjectUpdateAcknowledgements> {
    const auto& Acknowledgments() const { return Result; }
};

// Shared by fetching and deleting, so the same list of identifiers can serve for both calls.
struct ObjectIdsBody {
    List<StorageObjectIdentifier> ObjectIds;
    PBS_FIELDS(ObjectIds)
};

// The list names what is to be kept, the reverse of `DeleteStorageObjectsRequest`. Nothing here
// stops an empty list, which leaves no exceptions at all.
struct DeleteAllStorageExceptRequest : HttpSessionRequest<> {
    struct Body {
        List<StorageObjectIdentifier> Exceptions;
        PBS_FIELDS({"storages", Exceptions})
    } RequestBody;
    Route Declare() const { return HttpDelete("api/{appKey}/v1/storage/except").Body(RequestBody); }
};

struct DeleteStorageObjectsRequest : HttpSessionRequest<> {
    ObjectIdsBody RequestBody;
    // The verb is PUT and the path itself says "delete"; the identifiers go in the body.
    Route Declare() const { return HttpPut("v2/storage/delete").Body(RequestBody); }
};

struct GetStorageObjectsRequest : HttpSessionRequest<GetStorageObjectsResponse> {
    ObjectIdsBody RequestBody;
    Route Declare() const { return HttpPost("v2/storage").Body(RequestBody); }
};

struct GetStorageCollectionRequest : HttpSessionRequest<GetStorageObjectsResponse> {
    std::string Collection;
    Text UserId;
    std::optional<int> Limit;
    Text Cursor;
    // The user is an optional filter in the query here, while `GetUsersStorageCollectionRequest`
    // makes it part of the path and so needs it set.
    Route Declare() const {
        return HttpGet("v2/storage/{Collection}", {Collection})
            .Query("user_id", UserId)
            .Query("limit", Limit)
            .Query("cursor", Cursor);
    }
};

struct GetUsersStorageCollectionRequest : HttpSessionRequest<GetStorageObjectsResponse> {
    std::string Collection, UserId;
    std::optional<int> Limit;
    Text Cursor;
    Route Declare() const {
        return HttpGet("v2/storage/{Collection}/{UserId}", {Collection, UserId})
            .Query("limit", Limit)
            .Query("cursor", Cursor);
    }
};

struct GetStorageKeysAmountRequest : HttpSessionRequest<GetStorageKeysAmountResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/storage/keys/amount"); }
};

struct GetUserStorageDeclarationsRequest : HttpSessionRequest<GetUserStorageDeclarationsResponse> {
    struct Body {
        Text Cursor;
        // A plain int has no absent state, so a limit left alone is 0, not missing as in the
        // collection reads.
        int Limit = 0;
        PBS_FIELDS(Cursor, Limit)
    } RequestBody;
    Route Declare() const { return HttpPost("api/{appKey}/v1/storage/keys").Body(RequestBody); }
};

/// Its query tells who wrote, as the application's identity stood when the record was built.
struct WriteStorageObjectsRequest : HttpSessionRequest<WriteStorageObjectsResponse> {
    struct Body {
        List<StorageObjectUpdate> Objects;
        PBS_FIELDS(Objects)
    } RequestBody;
    // These initializers run once for each request built, and `Declare` reads the stored copies. A
    // request built at level 4 still reports 4 if the player reaches level 5 before it is sent,
    // and repeated calls of `Declare` agree with each other. Build a new request to report newer
    // values. The application info has to be filled in before that.
    std::string Idfa = PollenbrookAppInfo::Instance().Idfa;
    std::string DeviceId = PollenbrookAppInfo::Instance().DeviceId;
    std::string AppKey = PollenbrookAppInfo::Instance().AppKey;
    std::string BuildVersion = PollenbrookAppInfo::Instance().AppVersion;
    int Level = PollenbrookAppInfo::Instance().GetLevel();
    int PTime = PollenbrookAppInfo::Instance().GetPlayingTime();
    Route Declare() const {
        return HttpPut("v2/storage")
            .Query("idfa", Idfa)
            .Query("device_id", DeviceId)
            .Query("app_key", AppKey)
            .Query("build_version", BuildVersion)
            .Query("level", Level)
            .Query("ptime", PTime)
            .Body(RequestBody);
    }
};

}  // namespace pollenbrook
