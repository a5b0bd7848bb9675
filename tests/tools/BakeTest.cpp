#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "harness/Command.h"
#include "platform/ScratchFolder.h"

namespace bf {
namespace {

struct FaultySource {
    const char* source;
    const char* message;
};

void ExpectRefused(const std::string& kind, const std::string& file, const std::string& source, const char* message) {
    const platform::ScratchFolder folder;
    std::ofstream(folder.path / file) << source;
    const auto result = RunBuiltProgram(fmt::format("brackenfell-bake {0} {1}/out {1}", kind, folder.path.string()));
    EXPECT_NE(result.exitCode, 0) << source;
    EXPECT_THAT(result.output, testing::HasSubstr(file + message));
}

TEST(BakeTest, AFaultySheetFailsWithItsLine) {
    const FaultySource cases[] = {
        {"<svg id='a' viewBox='0 0 9 9'>\n<g></svg>", ":3: error: mismatched tag"},
        {"<svg id='a' viewBox='0 0 9'/>", ":2: error: viewBox needs 4"},
        {"<svg id='a' viewBox='0 0 9 9' slice='5'/>", ":2: error: the slice borders"},
        {"<svg id='a' viewBox='0 0 9 9'>\n<use href='#b'/></svg>", ":3: error: nothing has the id 'b'"},
        {"<svg id='a' viewBox='0 0 9 9'/>\n<svg id='a' viewBox='0 0 9 9'/>", ":3: error: sprite 'a' is defined twice"}};
    for (const auto& [sprites, message] : cases) {
        ExpectRefused("art", "sheet.svg", fmt::format("<svg>\n{}</svg>", sprites), message);
    }
}

TEST(BakeTest, AFaultyTextFailsWithItsLine) {
    const FaultySource cases[] = {
        {"a: {en: x, ko: x, ja: x, tw: x, cn: x, de: x, fr: x}", ":2: error: 'a' is already defined"},
        {"b: {en: x, ko: x, ja: x, tw: x, cn: x, fr: x}", ":2: error: 'b' has no 'de' text"},
        {"b: {en: x*, ko: x*, ja: x@, tw: x*, cn: x*, de: x*, fr: x*}", ":2: error: 'b' has placeholders"}};
    for (const auto& [text, message] : cases) {
        const std::string sound = "a: {en: x, ko: x, ja: x, tw: x, cn: x, de: x, fr: x}\n";
        ExpectRefused("text", "feature.yaml", sound + text, message);
    }
}

}  // namespace
}  // namespace bf
