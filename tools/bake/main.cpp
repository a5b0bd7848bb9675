#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "ArtBaker.h"
#include "TextBaker.h"

using namespace bf::bake;

namespace {

std::vector<SpriteSource> WithPrefix(std::vector<SpriteSource> sources, const std::vector<std::string>& prefixes) {
    if (prefixes.empty()) return sources;
    std::erase_if(sources, [&](const SpriteSource& source) {
        return std::ranges::none_of(prefixes, [&](const auto& prefix) { return source.name.starts_with(prefix); });
    });
    return sources;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Bakes Brackenfell's art and texts.");
    app.require_subcommand();
    std::vector<fs::path> folders{"content/art"};
    std::vector<std::string> prefixes;
    fs::path output, cache;
    int cellSize = 160;

    auto* art = app.add_subcommand("art", "Bakes sheets into the sprite pack");
    art->add_option("output", output)->required();
    art->add_option("folders", folders)->required();
    art->add_option("--cache", cache, "Where drawn sprites are kept")->envname("BRACKENFELL_BAKE_CACHE");
    art->callback([&] { BakeArt(ReadArt(folders), cache.empty() ? output.parent_path() / "cache" : cache, output); });

    auto* contact = app.add_subcommand("contact", "Draws labelled sprites into one PNG");
    contact->add_option("output", output)->required();
    contact->add_option("prefixes", prefixes, "Only sprites whose names begin so");
    contact->add_option("--art", folders, "Folders of sheets");
    contact->add_option("--cell", cellSize, "Pixels per sprite")->check(CLI::Range(32, 2560));
    contact->callback([&] { WriteContactSheet(WithPrefix(ReadArt(folders), prefixes), cellSize, output); });

    auto* text = app.add_subcommand("text", "Bakes feature files into one document per language");
    text->add_option("output", output)->required();
    text->add_option("folder", folders)->required()->expected(1);
    text->callback([&] { BakeTexts(folders.front(), output); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
