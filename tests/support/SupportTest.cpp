/*
 * Pins down the behaviour of events, the ordered map, records read from and written to JSON, dates
 * and number formatting. The record tests build on Coin and Purse, whose BF_FIELDS lists give the
 * names and the order of the JSON members. They mostly read a text, write the result back and
 * compare the two texts, so a change in member order or number format fails them too.
 */
#include <gmock/gmock.h>

#include "support/collections/OrderedMap.h"
#include "support/event/Event.h"
#include "support/record/Record.h"
#include "support/text/NumberFormat.h"

namespace bf {
namespace {

struct Listener : Object {
    void Hear(int value) { heard += std::to_string(value); }
    void Nod() { heard += "."; }
    std::string heard;
};

TEST(Event, KeepsOrderAndDuplicatesAndRemovesByIdentity) {
    Listener listener;
    Event<int> event;
    event.Add(&listener, &Listener::Hear);
    event.Add(&listener, &Listener::Nod);
    event.Add(&listener, &Listener::Hear);
    event(1);
    // Takes away one registration, the last that matches. The first raise gives "1.1"; the second
    // still reaches the first Hear and then Nod, giving "2.". Removing the first match instead
    // would give ".2".
    event.Remove(listener, &Listener::Hear);
    event(2);
    EXPECT_EQ(listener.heard, "1.12.");
}

TEST(Event, ChangesDuringARaiseWaitForTheNext) {
    Listener listener;
    Event<int> event;
    // Replaces the whole list while it is being raised. Hear is still called in the first raise
    // and writes "1"; the second raise finds only Nod and writes ".".
    event.Add(listener, [&] { event.Set(&listener, &Listener::Nod); });
    event.Add(&listener, &Listener::Hear);
    event(1);
    event(2);
    EXPECT_EQ(listener.heard, "1.");
}

TEST(OrderedMap, KeepsOrderAndReferencesThroughGrowthErasureAndCopies) {
    OrderedMap<int, std::string> map{{7, "first"}};
    // Taken before the map grows to 101 entries and shrinks again, so the address comparison below
    // fails if an entry is ever moved.
    const std::string& first = map.at(7);
    for (int i = 100; i > 0; --i) map.TryAdd(i * 1024, std::to_string(i));
    // Leaves the keys 7, 2048 and 1024 in the order they were added; 3072 is the last one erased,
    // which is why looking it up throws.
    for (int i = 100; i > 2; --i) EXPECT_TRUE(map.erase(i * 1024));
    // Copied before the change to 2048, so the copy has to keep "2" where the map says "changed".
    const auto copy = map;
    map.Set(2048, "changed");

    EXPECT_EQ(&first, map.Find(7));
    EXPECT_THAT(map.Values(), testing::ElementsAre("first", "changed", "1"));
    EXPECT_THAT(copy.Values(), testing::ElementsAre("first", "2", "1"));
    EXPECT_THROW(copy.at(3072), std::out_of_range);
}

// Iron follows Tin and so is 0. Records write the name, but a number is read as well: -1 gives
// Tin.
BF_ENUM(Metal, Tin = -1, Iron, Gold = 10);

struct Coin {
    Metal metal = Metal::Iron;
    float weight = 0;
    BF_FIELDS(metal, weight)
};

struct Purse {
    std::vector<Coin> coins;
    OrderedMap<int, std::string> notes;
    std::optional<std::vector<int>> debts;
    DateTime counted;
    // The trailing underscore is there because default is a keyword; the JSON member is called
    // "default".
    int default_ = 7;
    BF_FIELDS(coins, notes, debts, counted, default_)
};

TEST(Record, RoundTrips) {
    // The notes keep 9 before 2, so the keys are not sorted, and the float weight comes back as
    // 0.1 without the extra digits it would show as a double.
    const std::string text =
        R"({"coins":[{"metal":"Gold","weight":0.1}],"notes":{"9":"a","2":"b"},"debts":null,"counted":"2026-03-02T09:30:00Z","default":1})";
    EXPECT_EQ(ToJsonText(FromJsonText<Purse>(text)), text);
}

TEST(Record, ReadsWhatTheDatabaseMakesOfIt) {
    // A list may come as an object keyed by index and a map as an array. Coin 1 is given, so coin
    // 0 is filled in with defaults; the null note at index 0 is skipped, leaving only key 1.
    const auto purse = FromJsonText<Purse>(R"({"coins":{"1":{"metal":-1}},"notes":[null,"a"],"unknown":3})");
    EXPECT_EQ(ToJsonText(purse.coins), R"([{"metal":"Iron","weight":0.0},{"metal":"Tin","weight":0.0}])");
    EXPECT_EQ(ToJsonText(purse.notes), R"({"1":"a"})");
    EXPECT_EQ(purse.default_, 7);
}

struct Hoard {
    std::vector<Purse> purses;
    OrderedMap<std::string, Coin> coins;
    BF_FIELDS(purses, coins)
};

/// A later version's members, beside the fields of the record, of a list's rows and of a map's records, outlive this
/// version's reading and writing, written after the fields; the fields are written as ever.
TEST(Record, MembersThatNoFieldNamesOutliveAReadAndAWriteAtEveryLevel) {
    const std::string text =
        R"({"purses":[{"coins":[{"metal":"Gold","weight":0.5,"shine":{"a":[1,2]}}],"notes":{},"debts":null,)"
        R"("counted":"2026-03-02T09:30:00Z","default":7,"owner":"ann"}],"coins":{"lucky":{"metal":"Tin","weight":0.0,)"
        R"("minted":3}},"vault":[1]})";
    EXPECT_EQ(ToJsonText(FromJsonText<Hoard>(text)), text);

    auto hoard = FromJsonText<Hoard>(R"({"purses":{"1":{"owner":"bo","coins":[{"shine":1,"weight":2}]}},"x":null})");
    // Changing a field must not lose the unnamed members that were read with the row: shine is
    // still written, after the new weight.
    hoard.purses[1].coins[0].weight = 3;
    EXPECT_EQ(ToJsonText(hoard.purses[1].coins), R"([{"metal":"Iron","weight":3.0,"shine":1}])");
    EXPECT_THAT(ToJsonText(hoard.purses[1]), testing::EndsWith(R"("default":7,"owner":"bo"})"));
    EXPECT_EQ(ToJsonText(hoard.purses[0]), ToJsonText(Purse{})) << "a row filled in has none";
    EXPECT_EQ(ToJsonText(hoard),
              R"({"purses":[)" + ToJsonText(Purse{}) + "," + ToJsonText(hoard.purses[1]) + R"(],"coins":{}})")
        << "a null is no member";
}

TEST(Record, AnErrorSaysWhere) {
    // A wrong value is reported by its path, a syntax error by its line. 3000000000 is above the
    // largest 32-bit int, 2147483647, and -1e39 lies beyond the range of a float, about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"coins":[{},{"metal":"Lead"}]})", "coins[1].metal: \"Lead\""},
        {R"({"default":3000000000})", "default: number out of range"},
        {R"({"coins":[{"weight":-1e39}]})", "coins[0].weight: number out of range"},
        {"{\n\"coins\": ]", "line 2"},
    };
    for (auto [text, message] : cases) {
        EXPECT_THAT([&] { FromJsonText<Purse>(text); },
                    testing::ThrowsMessage<RecordError>(testing::HasSubstr(message)));
    }
}

// An index of 6000 makes a list of 6001 rows, 6000 of them filled in. Coins uses up part of the
// allowance first, so the error names debts.
TEST(Record, ARecordOfAFewBytesThatWouldHaveTheGameFillInThousandsOfRowsIsRefused) {
    // Each list alone is within bounds; together they lack more than a real record ever does.
    EXPECT_THAT([] { FromJsonText<Purse>(R"({"coins":{"6000":{}},"debts":{"6000":1}})"); },
                testing::ThrowsMessage<RecordError>(testing::HasSubstr("debts: a list that lacks too many")));
    // The next reading has its own allowance.
    EXPECT_EQ(FromJsonText<Purse>(R"({"coins":{"6000":{}}})").coins.size(), 6001u);
}

TEST(DateTime, ParsesEveryFormAndRefusesTheRest) {
    // A time without a zone is written without Z. An offset is turned into UTC: 01:30 at +09:00 is
    // 16:30 on the day before. The fraction is cut off, since rounding it up would pass the year
    // 9999.
    const std::pair<const char*, const char*> cases[] = {
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {" 9999-12-31 23:59:59.9999999Z ", "9999-12-31T23:59:59Z"},
        {"2026/3/2", "2026-03-02T00:00:00"},
        {"2026-03-02T01:30:00+09:00", "2026-03-01T16:30:00Z"},
        {"Mon, 02 Mar 2026 09:30:00 GMT", "2026-03-02T09:30:00Z"},
    };
    for (auto [text, iso] : cases) EXPECT_EQ(DateTime::Parse(text).ToIso(), iso);
    EXPECT_EQ(DateTime::Parse("Sun, 31 Dec 9999 23:59:59 GMT").ToHttpDate(), "Fri, 31 Dec 9999 23:59:59 GMT")
        << "the day's name is the date's";
    for (auto text : {"", "2026-02-29", "2026-03-02T25:00", "2026-03-02x"})
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
}

TEST(DateTime, KnowsTheCalendarAndTheLocalZone) {
    EXPECT_EQ(DateTime(2026, 3, 2).DayOfWeek(), DayOfWeek::Monday);
    // February has no 31st, so the day is cut back to the month's last, the 29th in the leap year
    // 2028.
    EXPECT_EQ(DateTime(2027, 12, 31).AddMonths(2), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime::Max().AddDays(1), DateTime::Max());

    // POSIX zone strings count westwards, so KST-9 is nine hours ahead of UTC and 20:00Z becomes
    // 05:00 the next day. The ISO and HTTP forms of the local time still give UTC.
    setenv("TZ", "KST-9", 1);
    const auto local = DateTime::Parse("2026-03-02T20:00:00Z").ToLocalTime();
    EXPECT_EQ(local.Format("yyyy.MM.dd HH:mm"), "2026.03.03 05:00");
    EXPECT_EQ(local.ToIso(), "2026-03-02T20:00:00Z");
    EXPECT_EQ(local.ToHttpDate(), "Mon, 02 Mar 2026 20:00:00 GMT");
}

TEST(NumberFormat, RoundsAsTheNumberReads) {
    // The float nearest 0.35 lies slightly below it and would round to 0.3; the rounding goes by
    // the digits the number prints as. A result of zero loses its minus sign.
    EXPECT_EQ(FormatFixed(0.35f, 1), "0.4");
    EXPECT_EQ(FormatFixed(-0.01, 1), "0.0");
    EXPECT_EQ(FormatUpTo(100, 2), "100");
    EXPECT_EQ(FormatGrouped(-123456.75, 1), "-123,456.8");
    EXPECT_EQ(FormatShortest(2.2f), "2.2");
}

}  // namespace
}  // namespace bf
