/*
 * Reads SVG sheets and cuts them into sprites that stand alone as documents. ReadArt collects the
 * definitions of the shared file, then builds one Sheet per file, whose constructor parses and
 * checks the whole sheet before CutInto makes a sprite. For each sprite, Cut reads size, pivot and
 * borders into an entry, and Document wraps the markup with the definitions and other sprites that
 * it needs. Faults found on the way end the run as a SourceError with file and line.
 */
#include "ArtSheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "Xml.h"

namespace bf::bake {
namespace {

// Group leaves these out, since they place or describe an element as a sheet or a sprite, and the
// group must not repeat that. Other attributes, such as a fill, are copied.
const std::set<std::string> kBakerAttributes = {"id",    "viewBox",     "x",     "y",    "width", "height", "version",
                                                "xmlns", "xmlns:xlink", "slice", "tile", "scale", "pivot"};

bool IsDefinition(const XmlElement& element) { return element.name == "defs" || element.name == "style"; }

/// The ids that an element itself points to, by href="#id" or url(#id).
std::vector<std::string> References(const XmlElement& element) {
    std::vector<std::string> ids;
    for (const auto& [key, value] : element.attributes) {
        if (key.ends_with("href") && value.starts_with('#')) ids.push_back(value.substr(1));
        // One value may hold several of these. With "url(#glow)" at 0 the bracket is at 9, which
        // leaves 9 - 0 - 5 = 4 letters, "glow".
        for (size_t at = value.find("url(#"); at != std::string::npos; at = value.find("url(#", at + 1)) {
            ids.push_back(value.substr(at + 5, value.find(')', at) - at - 5));
        }
    }
    return ids;
}

/// Wraps `content` in a group that carries the element's painting attributes.
std::string Group(const XmlElement& element, const std::string& content, const std::string& id = "") {
    std::string attributes = id.empty() ? "" : fmt::format(" id=\"{}\"", id);
    for (const auto& [key, value] : element.attributes) {
        if (!kBakerAttributes.contains(key)) attributes += fmt::format(" {}=\"{}\"", key, value);
    }
    return fmt::format("<g{}>{}</g>", attributes, content);
}

/// What the sprites of a sheet may refer to.
struct Definitions {
    std::string markup;
    std::set<std::string> ids;
    std::set<std::string> classes;

    // Adds to what is there: a sheet starts with a copy of the shared definitions, so its own
    // markup follows theirs. Only top-level <defs> and <style> go into the markup, but ids are
    // taken from the whole tree, so one sprite may refer to another.
    void Add(const XmlElement& root) {
        for (const XmlElement& child : root.children) {
            if (IsDefinition(child)) markup += child.outer;
        }
        root.Walk([this](const XmlElement& element) {
            ids.insert(element.Attribute("id"));
            if (element.name == "style") AddClasses(element.inner);
        });
    }

    void AddClasses(const std::string& css) {
        for (size_t dot = css.find('.'); dot != std::string::npos; dot = css.find('.', dot + 1)) {
            classes.insert(css.substr(dot + 1, css.find_first_of(" \t\r\n{,.>:", dot + 1) - dot - 1));
        }
    }
};

/// One sheet file, checked for the mistakes that an SVG renderer passes over in silence.
class Sheet {
public:
    Sheet(const fs::path& path, Definitions shared) : file(path), root(ParseXml(path)), definitions(std::move(shared)) {
        // The definitions must be complete before the first Check, because an element may refer to
        // one further down.
        definitions.Add(root);
        root.Walk([this](const XmlElement& element) { Check(element); });
        for (const XmlElement& child : root.children) {
            if (IsDefinition(child) || child.name == "title" || child.name == "desc") continue;
            const std::string id = child.Attribute("id");
            if (child.name != "svg" || id.empty()) Fail(child, "a sheet holds only <defs>, <style> and <svg id=...>");
            if (!sprites.emplace(id, &child).second) Fail(child, fmt::format("sprite '{}' is defined twice", id));
        }
    }

    void CutInto(std::vector<SpriteSource>& sources) const {
        for (const XmlElement& child : root.children) {
            if (child.name == "svg") sources.push_back(Cut(child));
        }
    }

private:
    [[noreturn]] void Fail(const XmlElement& element, const std::string& message) const {
        throw SourceError(file, element.line, message);
    }

    void Check(const XmlElement& element) const {
        for (const std::string& id : References(element)) {
            if (!definitions.ids.contains(id)) Fail(element, fmt::format("nothing has the id '{}'", id));
        }
        std::istringstream classes(element.Attribute("class"));
        for (std::string name; classes >> name;) {
            if (!definitions.classes.contains(name)) Fail(element, fmt::format("no style has the class '{}'", name));
        }
        if (element.Attribute("d").find_first_not_of("MmLlHhVvCcSsQqTtAaZzEe0123456789+-., ") != std::string::npos) {
            Fail(element, "the path data holds a character that is no command or number");
        }
    }

    /// The sprite's own attribute, else the sheet's, else `fallback`.
    std::string Setting(const XmlElement& sprite, const std::string& key, const std::string& fallback) const {
        if (sprite.attributes.contains(key)) return sprite.Attribute(key);
        return root.attributes.contains(key) ? root.Attribute(key) : fallback;
    }

    std::vector<float> Numbers(const XmlElement& sprite, const std::string& key, std::string text,
                               const std::set<size_t>& counts) const {
        std::ranges::replace(text, ',', ' ');
        std::istringstream stream(text);
        std::vector<float> numbers;
        // Reading stops at the first thing that is no number, and then the stream is not at its
        // end: "10,20" gives two numbers, but "10;20" fails.
        for (float number; stream >> number;) numbers.push_back(number);
        if (!stream.eof() || !counts.contains(numbers.size())) {
            Fail(sprite, fmt::format("{} needs {} number(s), not '{}'", key, fmt::join(counts, " or "), text));
        }
        return numbers;
    }

    // Keeps the size twice: width and height in viewBox units, fullWidth and fullHeight in pixels,
    // rounded up. A viewBox of 33 by 20 with scale 1.5 comes to 49.5 by 30 and bakes to 50 by 30.
    void ReadSize(const XmlElement& sprite, const std::vector<float>& box, sprite_pack::Entry& entry) const {
        const float scale = Numbers(sprite, "scale", Setting(sprite, "scale", "1"), {1})[0];
        entry.width = box[2];
        entry.height = box[3];
        const float width = std::ceil(entry.width * scale), height = std::ceil(entry.height * scale);
        if (scale <= 0 || std::min(width, height) < 1 || std::max(width, height) > sprite_pack::kMaxSide) {
            Fail(sprite,
                 fmt::format("a side must bake to 1 to {} pixels: change size or scale", sprite_pack::kMaxSide));
        }
        entry.fullWidth = static_cast<int>(width);
        entry.fullHeight = static_cast<int>(height);
    }

    // Turns a point in viewBox units into a fraction of the sprite, with y measured from the
    // bottom because SVG's y runs downwards. With the viewBox "10 0 40 80", the pivot "20 60"
    // gives (20 - 10) / 40 = 0.25 and 1 - 60 / 80 = 0.25. "centre" leaves the entry's pivot as it
    // is.
    void ReadPivot(const XmlElement& sprite, const std::vector<float>& box, sprite_pack::Entry& entry) const {
        const std::string pivot = Setting(sprite, "pivot", "centre");
        if (pivot == "centre" || pivot == "center") return;
        const auto point = Numbers(sprite, "pivot", pivot == "origin" ? "0 0" : pivot, {2});
        entry.pivotX = (point[0] - box[0]) / box[2];
        entry.pivotY = 1 - (point[1] - box[1]) / box[3];
    }

    void ReadBorders(const XmlElement& sprite, sprite_pack::Entry& entry) const {
        // The remainders below repeat a short list in the order left, top, right, bottom: "6 4"
        // gives 6, 4, 6, 4, and a single number goes to all four sides. The unit is that of the
        // viewBox, like entry.width.
        const auto sides = Numbers(sprite, "slice", Setting(sprite, "slice", "0"), {1, 2, 4});
        entry.borderLeft = sides[0];
        entry.borderTop = sides[1 % sides.size()];
        entry.borderRight = sides[2 % sides.size()];
        entry.borderBottom = sides[3 % sides.size()];
        if (std::ranges::min(sides) < 0 || entry.borderLeft + entry.borderRight > entry.width ||
            entry.borderTop + entry.borderBottom > entry.height) {
            Fail(sprite, "the slice borders do not fit inside the sprite");
        }
    }

    /// Adds the other sprites that `element` uses, directly or through them, to `used`.
    void CollectUsedSprites(const XmlElement& element, std::set<std::string>& used) const {
        element.Walk([&](const XmlElement& inner) {
            for (const std::string& id : References(inner)) {
                const auto found = sprites.find(id);
                // insert() reports a sprite as new only once, which ends the recursion when
                // sprites use each other in a ring.
                if (found != sprites.end() && used.insert(id).second) CollectUsedSprites(*found->second, used);
            }
        });
    }

    // Puts the sprite inside two groups, so that it inherits the painting attributes of the sheet
    // and of its own <svg>. The aspect ratio is not preserved, because rounding up can change the
    // proportions slightly: 49.5 by 30 is stretched to 50 by 30.
    std::string Document(const XmlElement& sprite, const sprite_pack::Entry& entry) const {
        std::set<std::string> used;
        CollectUsedSprites(sprite, used);
        // The definitions go in whole, so the sprites that they use are needed even if this one
        // does not name them.
        for (const XmlElement& child : root.children) {
            if (IsDefinition(child)) CollectUsedSprites(child, used);
        }
        std::string borrowed;
        for (const std::string& id : used) borrowed += Group(*sprites.at(id), sprites.at(id)->inner, id);
        // Of two elements with one id the first counts, so a sprite's own come before the shared ones.
        return fmt::format(
            R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
            R"(width="{}" height="{}" viewBox="{}" preserveAspectRatio="none">{}{}<defs>{}</defs></svg>)",
            entry.fullWidth, entry.fullHeight, sprite.Attribute("viewBox"), Group(root, Group(sprite, sprite.inner)),
            definitions.markup, borrowed);
    }

    SpriteSource Cut(const XmlElement& sprite) const {
        const auto box = Numbers(sprite, "viewBox", sprite.Attribute("viewBox"), {4});
        sprite_pack::Entry entry;
        // Comes first: ReadPivot divides by sides that this has shown to be above zero, and
        // ReadBorders compares with entry.width and entry.height.
        ReadSize(sprite, box, entry);
        ReadPivot(sprite, box, entry);
        ReadBorders(sprite, entry);
        entry.tiles = Setting(sprite, "tile", "false") != "false";
        return {file.stem().string() + "/" + sprite.Attribute("id"), file, sprite.line, Document(sprite, entry), entry};
    }

    fs::path file;
    XmlElement root;
    Definitions definitions;
    // Points into root.children, so `root` must not change once the constructor has filled this
    // map.
    std::map<std::string, const XmlElement*> sprites;
};

}  // namespace

// `folders` must not be empty. Only the first folder's shared.svg is set apart; a file of that
// name in another folder is read as a sheet.
std::vector<SpriteSource> ReadArt(const std::vector<fs::path>& folders) {
    const fs::path sharedFile = folders.front() / "shared.svg";
    Definitions shared;
    if (fs::exists(sharedFile)) shared.Add(ParseXml(sharedFile));

    std::vector<SpriteSource> sources;
    std::map<fs::path, fs::path> sheetsByName;
    for (const fs::path& folder : folders) {
        for (const fs::path& file : FindFiles(folder, ".svg")) {
            if (file == sharedFile) continue;
            // The file's stem becomes the first half of each sprite name, so two sheets with one
            // stem could give two sprites the same name, even from different folders.
            if (const auto [other, isNew] = sheetsByName.emplace(file.stem(), file); !isNew) {
                throw SourceError(file, 1, "another sheet has this name: " + other->second.string());
            }
            Sheet(file, shared).CutInto(sources);
        }
    }
    return sources;
}

}  // namespace bf::bake
