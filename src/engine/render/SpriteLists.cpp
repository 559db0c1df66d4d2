/*
 * Reads the XML sprite lists into atlases of finished sprites, in two passes. ReadFile parses a
 * file and enters its sprite elements by name, without building them. Finish then builds each
 * entry: ArtOf finds its picture, and Adjusted applies the remaining attributes and checks the
 * result. Problems are thrown through Fail; Build logs those of a single sprite and Read those of
 * a whole file, so the rest still loads.
 */
#include "engine/render/SpriteLists.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>
#include <utility>

#include "core/Files.h"
#include "core/Log.h"
#include "engine/render/GlyphPicture.h"
#include "engine/render/SvgPicture.h"

namespace {

namespace fs = std::filesystem;
using Definitions = std::vector<SvgDefinition>;

// Both sides of a glyph sprite that gives no size of its own.
constexpr float kGlyphSize = 128;
// Build refuses a sprite with any other attribute, so a new one has to be added here as well as
// read below.
constexpr std::string_view kSpriteAttributes[] = {"name",    "svg",    "viewBox", "glyph", "like",
                                                  "recolor", "border", "size",    "pivot", "outline"};

// Throws a runtime_error, the type that Build and Read catch. Build puts the sprite's place in
// front, so messages about a sprite need not name it.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> problem, Args&&... args) {
    throw std::runtime_error(fmt::format(problem, std::forward<Args>(args)...));
}

/// An XML file that keeps its text, as SVG has to be passed on whole.
class XmlFile {
public:
    explicit XmlFile(const fs::path& path) : name(path.string()) {
        const std::optional<std::string> contents = Files::Read(path);
        if (!contents) Fail("cannot read {}", name);
        text = *contents;
        // Comes before parsing, so that a parse error can already be given its line.
        for (std::size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) lineEnds.push_back(at);
        // Pugixml parses a copy here, which leaves the text unchanged for Text.
        const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        if (!result) Fail("{}: {}", PlaceOf(result.offset), result.description());
    }

    pugi::xml_node Root() const { return document.document_element(); }
    const std::string& Text() const { return text; }
    std::string PlaceOf(pugi::xml_node node) const { return PlaceOf(node.offset_debug()); }

private:
    std::string PlaceOf(std::ptrdiff_t offset) const {
        const auto end = std::ranges::lower_bound(lineEnds, static_cast<std::size_t>(offset));
        return fmt::format("{}:{}", name, end - lineEnds.begin() + 1);
    }

    std::string name;
    std::string text;
    std::vector<std::size_t> lineEnds;
    pugi::xml_document document;
};

std::string TextOf(pugi::xml_node node) {
    std::ostringstream text;
    // Raw output adds no indentation or line breaks of its own.
    node.print(text, "", pugi::format_raw);
    return text.str();
}

// Goes all the way down, since an id may sit on an element nested inside a definition.
void CollectIds(pugi::xml_node node, std::vector<std::string>& ids) {
    if (const pugi::xml_attribute id = node.attribute("id")) ids.emplace_back(id.value());
    for (const pugi::xml_node child : node.children()) CollectIds(child, ids);
}

// Made once for each file and shared by all its sprites, so that none carries a copy of the
// definitions.
std::shared_ptr<const Definitions> DefinitionsOf(pugi::xml_node list) {
    auto definitions = std::make_shared<Definitions>();
    for (const pugi::xml_node defs : list.children("defs")) {
        for (const pugi::xml_node element : defs.children()) {
            CollectIds(element, definitions->emplace_back(SvgDefinition{.text = TextOf(element)}).ids);
        }
    }
    return definitions;
}

/// Reads `count` numbers; where `oneForAll` allows it, a single one stands for all of them.
std::vector<float> NumbersOf(pugi::xml_node node, const char* attribute, std::size_t count, bool oneForAll = true) {
    // A missing attribute reads as empty text, which yields no numbers and fails the count below.
    std::string text = node.attribute(attribute).value();
    // Commas count as spaces, so "10,20" and "10 20" are the same.
    std::ranges::replace(text, ',', ' ');
    std::istringstream words(text);
    std::vector<float> numbers;
    for (float number = 0; words >> number;) numbers.push_back(number);
    // A border of "8" becomes 8, 8, 8, 8.
    if (oneForAll && numbers.size() == 1) numbers = std::vector<float>(count, numbers.front());
    // The loop also stops at a word that is no number. The stream is then not at its end, so "1 2
    // x" fails even where two numbers are wanted.
    if (!words.eof() || numbers.size() != count) Fail("\"{}\" takes {} numbers", attribute, count);
    return numbers;
}

// A single number stands for both, so a size of "64" is 64 x 64.
Vec2 PairOf(pugi::xml_node node, const char* attribute) {
    const std::vector<float> numbers = NumbersOf(node, attribute, 2);
    return {numbers[0], numbers[1]};
}

/// Far beyond the reference screen's 1080 x 1920: a larger sprite or view box is a slip of the pen, and would take
/// a raster of gigabytes or draw nothing.
constexpr float kLargestSide = 8192;

// Takes the absolute value because the corner of a view box may be negative.
bool IsWithinReach(float number) {
    return std::isfinite(number) && std::abs(number) <= kLargestSide;
}

// The node is the sprite element for inline art, and the root of the file for art of its own.
Sprite::Data SvgSprite(pugi::xml_node withViewBox, SvgPicture::Source source) {
    const std::vector<float> box = NumbersOf(withViewBox, "viewBox", 4, false);
    if (!std::ranges::all_of(box, IsWithinReach))
        Fail("the viewBox lies beyond {0} units: \"{1}\"", kLargestSide, withViewBox.attribute("viewBox").value());
    // Kept in a local as well, since the source is moved into the picture below.
    const Vec2 size = source.size = {box[2], box[3]};
    return {.size = size,
            .pivot = {-box[0] / size.x, 1 + box[1] / size.y},
            .picture = std::make_shared<SvgPicture>(std::move(source))};
}

// ReadFile is called for each list, then Finish once, as it moves the result out.
class ListReader {
public:
    explicit ListReader(fs::path folder) : contentDir(std::move(folder)) {}

    void ReadFile(const fs::path& path) {
        // Kept until the reader goes, because the entries hold nodes of its document. A file that
        // cannot be read or parsed throws before it is added.
        const XmlFile& file = *files.emplace_back(std::make_unique<XmlFile>(path));
        const pugi::xml_node list = file.Root();
        const std::string atlas = list.attribute("atlas").value();
        if (list.name() != std::string_view("sprites") || atlas.empty()) {
            Fail("{}: a sprite list starts with <sprites atlas=\"...\">", file.PlaceOf(list));
        }
        // Several files may add to one atlas, and an atlas with no sprites still exists.
        SpriteLists::Atlas& contents = lists.atlases[atlas];
        // Names are separated by spaces. Each keeps the place of its list, so that an unknown
        // atlas can be reported there once all are known.
        std::istringstream includes(list.attribute("includes").value());
        for (std::string name; includes >> name;) contents.includes.push_back({name, file.PlaceOf(list)});

        // Gathered before the sprites are entered, so a defs element may stand anywhere in the
        // list.
        const auto definitions = DefinitionsOf(list);
        for (const pugi::xml_node node : list.children()) {
            if (node.name() != std::string_view("defs")) Enter({atlas, node, file.PlaceOf(node), definitions});
        }
    }

    /// Comes after all files are read, since a sprite may be like one in a later file.
    SpriteLists Finish() {
        for (auto& [name, entry] : entries) {
            // A sprite that failed to build is empty and is left out of its atlas.
            if (const Sprite sprite = Build(entry)) lists.atlases[entry.atlas].sprites[name] = sprite;
        }
        return std::move(lists);
    }

private:
    struct Entry {
        std::string atlas;
        pugi::xml_node node;
        std::string origin;
        std::shared_ptr<const Definitions> definitions;
        // Set as soon as building starts. With an empty sprite, it means that the entry is broken
        // or still being built.
        bool begun = false;
        Sprite sprite;
    };

    // Within one atlas the first definition read wins. The same name in another atlas is no clash,
    // which is why entries is a multimap.
    void Enter(Entry entry) {
        const std::string name = entry.node.attribute("name").value();
        if (entry.node.name() != std::string_view("sprite") || name.empty()) {
            Log::Error(fmt::format("{}: expected <sprite name=\"...\">", entry.origin));
        } else if (const Entry* first = Find(entry.atlas, name)) {
            Log::Error(fmt::format("{}: \"{}\" is already defined at {}", entry.origin, name, first->origin));
        } else {
            entries.emplace(name, std::move(entry));
        }
    }

    Entry* Find(std::string_view atlas, const std::string& name) {
        for (auto [at, end] = entries.equal_range(name); at != end; ++at) {
            if (at->second.atlas == atlas) return &at->second;
        }
        return nullptr;
    }

    Sprite Build(Entry& entry) {
        // Builds each entry at most once, and ends circles. If A is like B and B is like A,
        // building A builds B, which asks for A again and gets an empty sprite; B then fails, and
        // A after it.
        if (std::exchange(entry.begun, true)) return entry.sprite;
        try {
            for (const pugi::xml_attribute attribute : entry.node.attributes()) {
                if (std::ranges::count(kSpriteAttributes, attribute.name()) == 0) {
                    Fail("a sprite has no attribute \"{}\"", attribute.name());
                }
            }
            entry.sprite = Sprite(Adjusted(ArtOf(entry), entry.node));
        } catch (const std::runtime_error& error) {
            Log::Error(fmt::format("{}: {}", entry.origin, error.what()));
        }
        return entry.sprite;
    }

    // Where several of these attributes are given, the first in this order decides and the later
    // ones are not used as art.
    Sprite::Data ArtOf(const Entry& entry) {
        const pugi::xml_node node = entry.node;
        if (const auto like = node.attribute("like")) return ArtLike(like.value(), entry.atlas);
        if (const auto file = node.attribute("svg")) return FileArt(file.value());
        if (node.attribute("viewBox")) return InlineArt(entry);
        if (const auto glyph = node.attribute("glyph")) {
            if (*glyph.value() == '\0') Fail("a glyph sprite needs a character to draw");
            // No pivot is set, so it stays at the centre.
            return {.size = {kGlyphSize, kGlyphSize},
                    .picture = std::make_shared<GlyphPicture>(glyph.value(), entry.origin,
                                                              node.attribute("outline").as_bool())};
        }
        Fail("a sprite needs one of svg, viewBox, glyph and like");
    }

    // A bare name means a sprite of the same atlas first, and otherwise one that a single atlas
    // has.
    Sprite::Data ArtLike(const std::string& reference, std::string_view ownAtlas) {
        const std::size_t slash = reference.find('/');
        Entry* model = slash == reference.npos ? Find(ownAtlas, reference)
                                               : Find(reference.substr(0, slash), reference.substr(slash + 1));
        if (!model && entries.count(reference) == 1) model = &entries.find(reference)->second;
        if (!model) Fail("there is no one sprite \"{}\"", reference);
        // Builds the model now if its turn has not come, so the order of entries does not matter.
        const Sprite sprite = Build(*model);
        if (!sprite) Fail("\"{}\" is broken, or is itself like this sprite", reference);
        // The model's finished data, so its size, pivot, border and recolouring carry over until
        // this sprite's own attributes replace them.
        return sprite.Described();
    }

    // The view box comes from the root of the art file, not from the sprite element.
    Sprite::Data FileArt(std::string_view relative) const {
        const std::optional<fs::path> path = Files::SafeJoin(contentDir / "art", relative);
        if (!path) Fail("art must lie under art/");
        const XmlFile file(*path);
        return SvgSprite(file.Root(), {.origin = file.PlaceOf(file.Root()), .document = file.Text()});
    }

    // Wraps the shapes in an svg element to make a document of them. The file's definitions travel
    // beside it instead of being written into every sprite.
    static Sprite::Data InlineArt(const Entry& entry) {
        std::string document = fmt::format(
            R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="{}">)",
            entry.node.attribute("viewBox").value());
        for (const pugi::xml_node shape : entry.node.children()) document += TextOf(shape);
        document += "</svg>";
        // The sprite keeps it for the whole game: without the room it grew into.
        document.shrink_to_fit();
        return SvgSprite(entry.node,
                         {.origin = entry.origin, .document = std::move(document), .definitions = entry.definitions});
    }

    // Works on its own copy of the data, so a model is not changed by a sprite that is like it.
    // Attributes that are absent leave the value as it came.
    static Sprite::Data Adjusted(Sprite::Data data, pugi::xml_node node) {
        data.name = node.attribute("name").value();
        if (node.attribute("size")) data.size = PairOf(node, "size");
        if (node.attribute("pivot")) data.pivot = PairOf(node, "pivot");
        if (node.attribute("border")) {
            const std::vector<float> sides = NumbersOf(node, "border", 4);
            // In the order left, top, right, bottom.
            data.border = {sides[0], sides[1], sides[2], sides[3]};
        }
        if (const auto swaps = node.attribute("recolor")) {
            const auto* art = dynamic_cast<const SvgPicture*>(data.picture.get());
            if (!art) Fail("a glyph cannot be recoloured");
            // Replaces the pointer in this copy; the model keeps its own picture.
            data.picture = art->Recolored(swaps.value());
        }
        // The checks come last, so they cover inherited values too. A sprite that takes a border
        // of 40 a side from its model and sets its size to 64 fails, as 40 + 40 is more than 64.
        if (data.size.x <= 0 || data.size.y <= 0) Fail("the sprite has no size");
        if (!IsWithinReach(data.size.x) || !IsWithinReach(data.size.y))
            Fail("the sprite is larger than {} units a side", kLargestSide);
        if (data.border.left + data.border.right > data.size.x || data.border.top + data.border.bottom > data.size.y) {
            Fail("the border is larger than the sprite");
        }
        return data;
    }

    fs::path contentDir;
    std::vector<std::unique_ptr<XmlFile>> files;
    // By sprite name, over all atlases.
    std::multimap<std::string, Entry> entries;
    SpriteLists lists;
};

}  // namespace

SpriteLists SpriteLists::Read(const fs::path& contentDir) {
    ListReader reader(contentDir);
    for (const fs::path& path : Files::List(contentDir / "sprites", ".xml")) {
        // One try for each file: a list that fails is logged and adds nothing, since ReadFile
        // throws before it enters any sprite.
        try {
            reader.ReadFile(path);
        } catch (const std::runtime_error& error) {
            Log::Error(error.what());
        }
    }
    return reader.Finish();
}
