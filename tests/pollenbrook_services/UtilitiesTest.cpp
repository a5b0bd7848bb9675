/*
 * Checks the small helpers whose exact results others rely on: hashes, headers, request ids, JSON
 * objects read from text, and time limits on tasks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pollenbrook_services/async/Timers.h"
#include "pollenbrook_services/http/HttpResponse.h"
#include "pollenbrook_services/util/PBSUtil.h"

namespace pollenbrook {
namespace {

using namespace std::chrono_literals;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Utilities, WriteFingerprintsCredentialsAndIdsInTheirWireForms) {
    // An empty text gives an empty fingerprint, not the MD5 of no bytes.
    EXPECT_EQ(PBSUtil::CalculateHash(""), "");
    EXPECT_EQ(PBSUtil::CalculateHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Each byte becomes two lower-case digits, and the leading zero of 0x0f is kept.
    EXPECT_EQ(PBSUtil::GetHexString("\x0f\xa0"), "0fa0");
    EXPECT_EQ(PBSUtil::BuildBasicAuthHeader("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");

    // The counter may have been used before in this process, so the test checks the steps from its
    // first value and not the value itself.
    const int first = std::stoi(PBSUtil::GenerateCID());
    EXPECT_EQ(PBSUtil::GenerateCID(), std::to_string(first + 1));
    EXPECT_EQ(PBSUtil::GenerateCID(), std::to_string(first + 2));

    const HttpReply reply{.Headers = {{"Content-Type", "text/plain"}, {"ETag", "\"v2\""}, {"etag", "\"v3\""}}};
    EXPECT_EQ(reply.GetETag(), "\"v2\"");
    EXPECT_EQ(reply.GetCustomHeader("Age"), std::nullopt);
}

// Free-form data of a catalogue record must be a JSON object: a text of anything else is refused, never taken for none.
TEST(Utilities, TakeAJsonObjectFromItsTextAndRefuseAnyOtherText) {
    EXPECT_EQ(*PBSUtil::ConvertToJObject(JsonValue(Json(R"({"a": 1})")), false), Json({{"a", 1}}));
    // The flag decides what blank text means: an empty object with false, nothing at all with
    // true.
    EXPECT_EQ(*PBSUtil::ConvertToJObject(JsonValue(Json(" \n")), false), Json::object());
    EXPECT_FALSE(PBSUtil::ConvertToJObject(JsonValue(Json(" \n")), true));
    EXPECT_FALSE(PBSUtil::ConvertToJObject(JsonValue(), true));
    // Refused even with the flag set, which excuses blank or missing data but not an array, a
    // null, a number or a cut-off object.
    for (const char* text : {"[1]", "null", "7", "{\"a\":"}) {
        EXPECT_THAT([&] { PBSUtil::ConvertToJObject(JsonValue(Json(text)), true); },
                    ThrowsMessage<FormatException>(StrEq("Failed to convert string to json object.")))
            << text;
    }
}

TEST(Utilities, AnOperationThatNeverEndsTimesOutWithTheStandardMessage) {
    const TaskCompleter<int> endless;
    EXPECT_THAT([&] { TimeoutAfter(endless.Task(), 20ms).Get(); },
                ThrowsMessage<TimeoutException>(StrEq("The operation has timed out.")));
    const TaskCompleter<int> ending;
    // The hour is a limit and not a delay: the result 4 comes through as soon as it is set.
    const auto bounded = TimeoutAfter(ending.Task(), 1h);
    ending.SetResult(4);
    EXPECT_EQ(bounded.Get(), 4);
}

}  // namespace
}  // namespace pollenbrook
