/*
 * Offers the bakers as subcommands of one command-line tool. Each subcommand binds its options to
 * variables shared in `main` and sets a callback, which CLI11 runs from within `app.parse`. The
 * baking therefore happens inside the `try`, where an exception from it becomes a message and exit
 * code 1.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "ArtBaker.h"
#include "TextBaker.h"

using namespace bf::bake;

namespace {

// No prefixes keep all sources; otherwise one match is enough. With {"tree", "rock"}, "tree_oak"
// stays and "oak_tree" goes.
std::vector<SpriteSource> WithPrefix(std::vector<SpriteSource> sources, const std::vector<std::string>& prefixes) {
    if (prefixes.empty()) return sources;
    std::erase_if(sources, [&](const SpriteSource& source) {
        return std::ranges::none_of(prefixes, [&](const auto& prefix) { return source.name.starts_with(prefix); });
    });
    return sources;
}

// Takes the list by value so that the match can be moved out of it. Among equal names the first
// wins.
SpriteSource FindSprite(std::vector<SpriteSource> sources, const std::string& name) {
    const auto found = std::ranges::find(sources, name, &SpriteSource::name);
    if (found == sources.end()) throw std::runtime_error("error: no sprite is named '" + name + "'");
    return std::move(*found);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Bakes Brackenfell's art and texts.");
    app.require_subcommand();
    // Stays in force for `contact` and `icon` when `--art` is absent; `art` and `text` require
    // folders of their own.
    std::vector<fs::path> folders{"content/art"};
    std::vector<std::string> prefixes;
    fs::path output, cache, skeletons;
    int cellSize = 160;
    std::string spriteName, iconName;
    std::vector<int> iconSizes{48, 64, 128, 256};

    auto* art = app.add_subcommand("art", "Bakes sheets into the sprite pack");
    art->add_option("output", output)->required();
    art->add_option("folders", folders)->required();
    art->add_option("--cache", cache, "Where drawn sprites are kept")->envname("BRACKENFELL_BAKE_CACHE");
    art->add_option("--skeletons", skeletons, "The baked skeletons, which say what each figure is drawn from");
    // The variables are captured by reference because they are filled only during parsing. Without
    // a cache folder, an output of "build/pack.bin" puts it at "build/cache".
    art->callback(
        [&] { BakeArt(ReadArt(folders), cache.empty() ? output.parent_path() / "cache" : cache, output, skeletons); });

    auto* contact = app.add_subcommand("contact", "Draws labelled sprites into one PNG");
    contact->add_option("output", output)->required();
    contact->add_option("prefixes", prefixes, "Only sprites whose names begin so");
    contact->add_option("--art", folders, "Folders of sheets");
    contact->add_option("--cell", cellSize, "Pixels per sprite")->check(CLI::Range(32, 2560));
    contact->callback([&] { WriteContactSheet(WithPrefix(ReadArt(folders), prefixes), cellSize, output); });

    auto* icon = app.add_subcommand("icon", "Writes a sprite into an icon theme's folder as an application icon");
    icon->add_option("sprite", spriteName)->required();
    icon->add_option("output", output, "The theme's folder")->required();
    icon->add_option("name", iconName, "The application's icon name")->required();
    icon->add_option("--art", folders, "Folders of sheets");
    icon->add_option("--sizes", iconSizes, "Pixels per side of each PNG")->check(CLI::Range(16, 1024));
    icon->callback([&] { WriteIcon(FindSprite(ReadArt(folders), spriteName), iconName, iconSizes, output); });

    auto* text = app.add_subcommand("text", "Bakes feature files into one document per language");
    text->add_option("output", output)->required();
    // A vector option would otherwise accept several folders, of which the callback reads only the
    // front one.
    text->add_option("folder", folders)->required()->expected(1);
    text->callback([&] { BakeTexts(folders.front(), output); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Must be caught ahead of `std::exception`, its base. A request for help also arrives
        // here, and `exit` prints the text and returns 0 for it.
        return app.exit(error);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
