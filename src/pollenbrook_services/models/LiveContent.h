#pragma once

#include "pollenbrook_services/http/HttpResponse.h"

namespace pollenbrook {

struct MailLetterExtra {
    Text MailTemplateId, UserId, Name, MailId;
    PBS_FIELDS({"mail_id", MailTemplateId}, {"uid", UserId}, Name, {"id", MailId})
};

struct MailLetter : IHashable {
    Text Id, Title, Description;
    int64_t Code = 0;
    JsonValue Attachment;
    DateTime ExpiredAt, CreatedAt;
    JsonValue Metadata;
    std::optional<MailLetterExtra> Extra;
    bool Read = false, Claimed = false;
    PBS_FIELDS({"Hash", Hash}, Id, Title, Description, Code, Attachment, ExpiredAt, CreatedAt,
               {"metadata", Metadata, WireForm::OnlyIfPresent}, {"extra", Extra, WireForm::OnlyIfPresent}, Read,
               Claimed)
};

struct Event : IHashable {
    Text Id, EventId;
    std::optional<DateTime> StartAt, ExpireAt;
    std::optional<int> EventType;
    int Version = 0;
    JsonValue CustomDataJson;
    Text ABGroup;
    PBS_FIELDS({"Hash", Hash}, Id, EventId, {"started_at", StartAt, WireForm::UnixSeconds},
               {"expire_at", ExpireAt, WireForm::UnixSeconds}, EventType, Version, {"custom_data", CustomDataJson},
               {"ab_group", ABGroup})
};

struct Offer : IHashable {
    Text Id, PublicationId;
    std::optional<DateTime> StartAt, ExpireAt;
    int DurationSeconds = 0;
    std::optional<int> Priority, OfferType;
    int Version = 0;
    Text ProductId, DiscountProductId, DiscountValue, TrackingPayload;
    JsonValue Loot, CustomDataJson;
    Text ABGroup;
    List<std::string> Tags;
    PBS_FIELDS({"Hash", Hash}, Id, {"uniqueId", PublicationId}, {"start", StartAt, WireForm::UnixSeconds},
               {"expireAt", ExpireAt, WireForm::UnixSeconds}, {"duration", DurationSeconds}, Priority,
               {"offerType", OfferType}, Version, {"productId", ProductId}, {"discountProductId", DiscountProductId},
               {"discountValue", DiscountValue}, {"extra", TrackingPayload}, Loot, {"customData", CustomDataJson},
               {"abGroup", ABGroup}, Tags)

    /// Read once: a later change of `DurationSeconds` leaves the duration that callers have already seen.
    TimeSpan Duration() const {
        if (!keptDuration) keptDuration = TimeSpan::FromSeconds(DurationSeconds);
        return *keptDuration;
    }

private:
    mutable std::optional<TimeSpan> keptDuration;
};

}  // namespace pollenbrook
