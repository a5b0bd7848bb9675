/*
 * Runs the bake tools as separate programs on small inputs in scratch folders and judges them by
 * exit code, output and the files they leave. Faulty sprite sheets and texts go through
 * ExpectRefused, which expects the message right after the file's name. The design tables need the
 * Python baker copied in beside them, so that test has its own loop. The last test bakes sound
 * input and looks at how the sprites were divided into packs.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/Command.h"
#include "platform/Files.h"
#include "platform/ScratchFolder.h"

namespace bf {
namespace {

// An input and the part of the output it must cause. For ExpectRefused the message starts at the
// colon after the file name; the design cases include the file name themselves.
struct FaultySource {
    const char* source;
    const char* message;
};

void ExpectRefused(const std::string& kind, const std::string& file, const std::string& source, const char* message) {
    const platform::ScratchFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it.
    std::ofstream(folder.path / file) << source;
    // The folder is both the place of the output, as its "out", and the folder of sources to bake.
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
        {"b: {en: x*, ko: x*, ja: x@, tw: x*, cn: x*, de: x*, fr: x*}", ":2: error: 'b' has placeholders"},
        // Saved in Latin-1, as an editor of another platform may: the accent would reach the player as a replacement
        // mark.
        {"b: {en: x, ko: x, ja: x, tw: x, cn: x, de: x, fr: caf\xe9}", ":2: error: byte 0xe9 is not UTF-8"}};
    for (const auto& [text, message] : cases) {
        const std::string sound = "a: {en: x, ko: x, ja: x, tw: x, cn: x, de: x, fr: x}\n";
        ExpectRefused("text", "feature.yaml", sound + text, message);
    }
}

/// The design bake gathers the tables of its own folder, so each case is a folder of the bake and one table's file.
TEST(BakeTest, AFaultyDesignTableFailsWithItsFileAndRowAndLeavesTheLastDocument) {
    const FaultySource cases[] = {
        // A helper that builds its row but forgets to return it.
        {"TABLES = {'unit': [{'id': 1}, None]}", "units.py: unit[1] is None, not a row of columns"},
        {"TABLES = {'unit': [{'id': 1, 'hp': float('nan')}]}", "units.py: unit[0].hp is nan, not a number"},
        {"TABLES = {'unit': [{'id': 1, 'tags': [1, {2}]}]}", "units.py: unit[0].tags[1] is {2}, which is no number"},
        {"TABLES = {'unit': [{'id': 1, 2: 5}]}", "units.py: unit[0] has the column 2, which is not a name"},
        // A filter that lets nothing through.
        {"TABLES = {'unit': [row for row in [{'id': 1}] if row['id'] > 5]}", "units.py: the table unit has no rows"}};
    for (const auto& [table, message] : cases) {
        const platform::ScratchFolder folder;
        // The baker is copied because it looks for tables in the folder it stands in; run from its
        // own place it would not find units.py.
        std::filesystem::copy_file(BF_DESIGN_BAKER, folder.path / "bake.py");
        std::ofstream(folder.path / "units.py") << table;
        // Stands for the result of an earlier bake. A failed run has to leave it exactly as it is,
        // and must not leave a .part file in the folder either.
        std::ofstream(folder.path / "design.json") << "{\"unit\": []}";
        const auto result = RunBuiltProgram(fmt::format("python3 {0}/bake.py {0}/design.json", folder.path.string()));
        EXPECT_NE(result.exitCode, 0) << table;
        EXPECT_THAT(result.output, testing::HasSubstr(message));
        EXPECT_EQ(platform::ReadFileIfPresent(folder.path / "design.json"), "{\"unit\": []}") << table;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            EXPECT_NE(entry.path().extension(), ".part") << table;
    }
}

/// A figure's pictures are fetched together, apart from the rest of their sheet, and a portrait with its subject's.
TEST(BakeTest, SpritesArePartedByWhatIsDrawnTogether) {
    const platform::ScratchFolder folder;
    std::filesystem::create_directories(folder.path / "art");
    std::filesystem::create_directories(folder.path / "skeletons");
    std::ofstream(folder.path / "art" / "icons.svg") << "<svg><svg id='gold' viewBox='0 0 9 9'/>"
                                                        "<svg id='sword' viewBox='0 0 9 9'/></svg>";
    // The framed portrait goes into the same pack as the plain one of unit 4. Unit 40 gets its
    // own, so units are told apart by the whole number and not by how the name begins.
    std::ofstream(folder.path / "art" / "portrait.svg") << "<svg><svg id='unit_4_A' viewBox='0 0 9 9'/>"
                                                           "<svg id='unit_4_A_framed' viewBox='0 0 9 9'/>"
                                                           "<svg id='unit_40_A' viewBox='0 0 9 9'/></svg>";
    // Both skeletons draw the same sword, yet only a pack for the knight is expected below: a
    // shared sprite does not give each figure a pack.
    std::ofstream(folder.path / "skeletons" / "knight.json") << R"({"slots": [{"attachment": "icons/sword"}]})";
    std::ofstream(folder.path / "skeletons" / "rogue.json") << R"({"slots": [{"attachment": "icons/sword"}]})";
    const auto result =
        RunBuiltProgram(fmt::format("brackenfell-bake art {0}/out/sprites.pack {0}/art --skeletons "
                                    "{0}/skeletons --cache {0}/cache",
                                    folder.path.string()));
    // Stops the test here, with the program's output, because listing the folder below would throw
    // if the bake had not made it.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> parts;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path / "out" / "sprites")) {
        parts.push_back(entry.path().filename());
    }
    // The match is exact, so an additional pack, such as one for the rogue, would fail it. The
    // order is left open because a directory listing has none. Gold, which no skeleton draws, is
    // what remains for icons.pack.
    EXPECT_THAT(parts, testing::UnorderedElementsAre("icons.pack", "figure-knight.pack", "portrait-unit_4.pack",
                                                     "portrait-unit_40.pack"));
}

}  // namespace
}  // namespace bf
