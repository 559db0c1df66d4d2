#include "engine/scene/Blueprint.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "core/AppScope.h"
#include "core/ContentError.h"
#include "engine/ContentFiles.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Styles.h"

namespace {

using Attribute = Blueprint::Attribute;
using Attributes = std::vector<Attribute>;
using Origin = Blueprint::Origin;

constexpr int kDeepestNesting = 24;

/// The pack stays as it is while the app runs, so whatever was looked up is kept: a content reload starts a new app.
struct TemplateCache {
    /// Addresses asked for, with their file or none. Most elements name a component, not a widget, so most of the
    /// widget lookups miss, and each miss would otherwise ask the disk again.
    std::map<std::string, std::optional<std::filesystem::path>, std::less<>> located;
    /// The files that templates include, each expanded again wherever it is included. A template's own file is read
    /// only for its blueprint.
    std::map<std::string, XmlElement, std::less<>> files;
    /// Those of templates used more than once, and those preloaded until their use.
    std::map<std::string, std::shared_ptr<const Blueprint>, std::less<>> blueprints;
    /// The templates used so far.
    std::set<std::string, std::less<>> used;
};

enum class Miss { Remember, Forget };

/// A miss that only a mistake makes (an element that names neither a widget nor a component) is not kept, so that
/// text from outside cannot fill the list.
std::optional<std::filesystem::path> Locate(std::string_view address, Miss miss = Miss::Remember) {
    auto& located = PerApp<TemplateCache>().located;
    if (const auto known = located.find(address); known != located.end()) return known->second;
    std::optional<std::filesystem::path> found = ContentFiles::Find("templates", address, ".xml");
    if (found || miss == Miss::Remember) located.emplace(address, found);
    return found;
}

const XmlElement* FindFile(std::string_view address, Miss miss = Miss::Remember) {
    auto& files = PerApp<TemplateCache>().files;
    if (const auto cached = files.find(address); cached != files.end()) return &cached->second;
    const std::optional<std::filesystem::path> path = Locate(address, miss);
    return path ? &files.emplace(address, XmlElement::Load(*path)).first->second : nullptr;
}

const XmlElement* FindWidget(const std::string& name) {
    return FindFile("Widgets/" + name, ComponentRegistry::Find(name) ? Miss::Remember : Miss::Forget);
}

const Attribute* Find(const Attributes& attributes, std::string_view name) {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

std::optional<Attribute> Take(Attributes& attributes, std::string_view name) {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    if (found == attributes.end()) return {};
    Attribute taken = std::move(*found);
    attributes.erase(found);
    return taken;
}

const ComponentClass& RequireClass(std::string_view name, const Origin& origin) {
    const ComponentClass* found = ComponentRegistry::Find(name);
    if (!found) origin.Fail(fmt::format("there is no component or widget named \"{}\"", name));
    return *found;
}

/// Replaces the "style" attribute by what its styles say, wherever nothing else has spoken. A later style wins.
void ApplyStyles(Attributes& attributes, int depth = 0) {
    const std::optional<Attribute> names = Take(attributes, "style");
    if (!names) return;
    if (depth > kDeepestNesting) names->origin.Fail("the style includes itself");
    const std::vector<std::string_view> list = SplitFieldList(names->value);
    for (auto name = list.rbegin(); name != list.rend(); ++name) {
        const XmlElement* style = Styles::Get().Find(*name);
        if (!style) names->origin.Fail(fmt::format("there is no style \"{}\"", *name));
        // A value that the style gives is a mistake of the style's, reported at its own line.
        const Origin written{style->file, style->line, names->origin.idSpace};
        for (const auto& [key, value] : style->attributes) {
            if (key != "name" && !Find(attributes, key)) attributes.push_back({key, value, written});
        }
        ApplyStyles(attributes, depth + 1);
    }
}

/// One use of a template file: its arguments, and the caller's children that are waiting for a slot.
struct FileUse {
    Origin OriginOf(const XmlElement& element) const { return {element.file, element.line, idSpace}; }

    int idSpace = 0;
    int depth = 0;
    Attributes arguments;
    std::vector<std::pair<std::string, Blueprint>> slotted;
};

Attribute Substitute(const XmlElement::Attribute& written, const XmlElement& element, const FileUse& use) {
    Attribute result{written.name, {}, use.OriginOf(element)};
    std::string_view rest = written.value;
    for (std::size_t open; (open = rest.find("${")) != std::string_view::npos;) {
        const std::size_t close = rest.find('}', open);
        if (close == std::string_view::npos) element.Fail("\"${\" is never closed");
        const std::string_view name = rest.substr(open + 2, close - open - 2);
        const Attribute* argument = Find(use.arguments, name);
        if (!argument) element.Fail(fmt::format("the template has no argument \"{}\"", name));
        // A value passed straight through still belongs to whoever wrote it: their ids, their line.
        if (close - open + 1 == written.value.size()) result.origin = argument->origin;
        result.value.append(rest.substr(0, open)).append(argument->value);
        rest.remove_prefix(close + 1);
    }
    result.value.append(rest);
    return result;
}

/// The element's attributes with the arguments filled in, or nothing when its condition drops it.
std::optional<Attributes> ReadAttributes(const XmlElement& element, const FileUse& use) {
    Attributes attributes;
    for (const XmlElement::Attribute& written : element.attributes) {
        Attribute attribute = Substitute(written, element, use);
        if (attribute.name == "if" || attribute.name == "unless") {
            const bool yes = !attribute.value.empty() && attribute.value != "false";
            if (yes != (attribute.name == "if")) return {};
        } else if (!attribute.value.empty() || written.value.empty()) {
            attributes.push_back(std::move(attribute));
        }
    }
    return attributes;
}

/// Works the includes, arguments, slots and styles into a tree of blueprints.
class Expander {
public:
    Blueprint ExpandTop(const XmlElement& file) {
        FileUse use;
        Attributes none;
        BindArguments(file, none, use.idSpace, use);
        return ExpandFile(file, use);
    }

private:
    /// An id that an argument has by default is the caller's too, so that every popup has its "closeBtn".
    static void BindArguments(const XmlElement& file, Attributes& given, int callerIdSpace, FileUse& use) {
        if (file.name != "template") return;
        for (const auto& [name, fallback] : file.attributes) {
            use.arguments.push_back(
                Take(given, name).value_or(Attribute{name, fallback, {file.file, file.line, callerIdSpace}}));
        }
    }

    Blueprint ExpandFile(const XmlElement& file, FileUse& use) {
        Blueprint holder;
        if (file.name == "template") {
            for (const XmlElement& child : file.children) AddChild(child, use, holder);
        } else {
            AddChild(file, use, holder);
        }
        if (holder.children.size() != 1 || !holder.parts.empty()) file.Fail("a template has exactly one root object");
        return std::move(holder.children.front());
    }

    void AddChild(const XmlElement& element, FileUse& use, Blueprint& parent) {
        std::optional<Attributes> attributes = ReadAttributes(element, use);
        if (!attributes) return;
        Take(*attributes, "slot");
        if (element.name == "with") {
            AddPart(use.OriginOf(element), std::move(*attributes), parent);
        } else if (element.name == "slot") {
            FillSlot(element.Get("name"), use, parent);
        } else {
            parent.children.push_back(ExpandObject(element, std::move(*attributes), use));
        }
    }

    static void AddPart(const Origin& origin, Attributes attributes, Blueprint& object) {
        const std::optional<Attribute> className = Take(attributes, "class");
        if (!className) origin.Fail("<with> needs \"class\"");
        ApplyStyles(attributes);
        object.parts.push_back({&RequireClass(className->value, className->origin), className->origin, attributes});
    }

    static void FillSlot(const std::string& name, FileUse& use, Blueprint& parent) {
        std::erase_if(use.slotted, [&](auto& waiting) {
            if (waiting.first != name) return false;
            parent.children.push_back(std::move(waiting.second));
            return true;
        });
    }

    Blueprint ExpandObject(const XmlElement& element, Attributes attributes, FileUse& use) {
        const Origin origin = use.OriginOf(element);
        // A widget may carry its component's name; inside its own file that name means the component.
        const XmlElement* file = element.name == "include"  ? &IncludedFile(attributes, origin)
                                 : element.name == "Object" ? nullptr
                                                            : FindWidget(element.name);
        if (file && file->file == element.file && element.name != "include") file = nullptr;

        Blueprint object;
        if (file) {
            object = ExpandUse(*file, element, attributes, use);
        } else if (element.name != "Object") {
            object.parts.push_back({&RequireClass(element.name, origin), origin, {}});
        }
        if (element.name != "include") object.name = element.name;
        ApplyAttributes(std::move(attributes), object);
        for (const XmlElement& child : element.children) {
            if (!file || child.name == "with") AddChild(child, use, object);
        }
        return object;
    }

    static const XmlElement& IncludedFile(Attributes& attributes, const Origin& origin) {
        const std::optional<Attribute> address = Take(attributes, "src");
        if (!address) origin.Fail("<include> needs \"src\"");
        const XmlElement* file = FindFile(address->value);
        if (!file) address->origin.Fail(fmt::format("there is no template \"{}\"", address->value));
        return *file;
    }

    /// Expands an included file, and takes out of `attributes` those that were its arguments.
    Blueprint ExpandUse(const XmlElement& file, const XmlElement& caller, Attributes& attributes, FileUse& callerUse) {
        if (callerUse.depth > kDeepestNesting) caller.Fail("the template includes itself");
        const std::optional<Attribute> shareIds = Take(attributes, "share-ids");
        FileUse use{.idSpace = shareIds && shareIds->value == "true" ? callerUse.idSpace : ++lastIdSpace,
                    .depth = callerUse.depth + 1};
        if (file.name != "template" || !file.Find("style")) ApplyStyles(attributes);
        BindArguments(file, attributes, callerUse.idSpace, use);

        for (const XmlElement& child : caller.children) {
            if (child.name == "with") continue;
            Blueprint holder;
            AddChild(child, callerUse, holder);
            for (Blueprint& made : holder.children) use.slotted.emplace_back(child.Get("slot"), std::move(made));
        }

        Blueprint object = ExpandFile(file, use);
        for (auto& [slot, child] : use.slotted) {
            if (!slot.empty()) caller.Fail(fmt::format("<{}> has no slot \"{}\"", caller.name, slot));
            object.children.push_back(std::move(child));
        }
        return object;
    }

    static void ApplyAttributes(Attributes attributes, Blueprint& object) {
        ApplyStyles(attributes);
        if (const std::optional<Attribute> classes = Take(attributes, "class")) {
            for (std::string_view name : SplitFieldList(classes->value)) {
                object.parts.push_back({&RequireClass(name, classes->origin), classes->origin, {}});
                object.name = name;
            }
        }
        if (std::optional<Attribute> id = Take(attributes, "id")) {
            object.name = id->value;
            object.ids.push_back(std::move(*id));
        }
        // A caller who gives a new anchor means the pivot that goes with it.
        if (Find(attributes, "anchor")) Take(object.attributes, "pivot");
        for (Attribute& attribute : attributes) {
            Take(object.attributes, attribute.name);
            object.attributes.push_back(std::move(attribute));
        }
    }

    int lastIdSpace = 0;
};

/// A kept blueprint holds no room that its lists grew into.
void Tighten(Blueprint& blueprint) {
    blueprint.ids.shrink_to_fit();
    blueprint.attributes.shrink_to_fit();
    blueprint.parts.shrink_to_fit();
    for (Blueprint::Part& part : blueprint.parts) part.attributes.shrink_to_fit();
    blueprint.children.shrink_to_fit();
    for (Blueprint& child : blueprint.children) Tighten(child);
}

}  // namespace

void Blueprint::Origin::Fail(std::string_view problem) const {
    throw ContentError(*file, line, problem);
}

Blueprint Blueprint::Expand(const XmlElement& file, std::string rootName) {
    Blueprint blueprint = Expander().ExpandTop(file);
    if (!rootName.empty()) blueprint.name = std::move(rootName);
    return blueprint;
}

bool Blueprint::Exists(std::string_view address) {
    return Locate(address).has_value();
}

namespace {

/// Expands the template at that address, with its lists tight.
std::shared_ptr<const Blueprint> Read(std::string_view address) {
    std::string rootName(address.substr(address.rfind('/') + 1));
    Blueprint blueprint;
    const auto& files = PerApp<TemplateCache>().files;
    if (const auto included = files.find(address); included != files.end()) {
        blueprint = Blueprint::Expand(included->second, std::move(rootName));
    } else if (const std::optional<std::filesystem::path> path = Locate(address)) {
        blueprint = Blueprint::Expand(XmlElement::Load(*path), std::move(rootName));
    } else {
        throw ContentError(fmt::format("there is no template \"{}\"", address));
    }
    Tighten(blueprint);
    return std::make_shared<const Blueprint>(std::move(blueprint));
}

}  // namespace

void Blueprint::Preload(std::string_view address) {
    auto& blueprints = PerApp<TemplateCache>().blueprints;
    if (!blueprints.contains(address)) blueprints.emplace(address, Read(address));
}

std::shared_ptr<const Blueprint> Blueprint::ForUse(std::string_view address) {
    TemplateCache& cache = PerApp<TemplateCache>();
    const bool usedBefore = !cache.used.emplace(address).second;
    if (const auto kept = cache.blueprints.find(address); kept != cache.blueprints.end()) {
        std::shared_ptr<const Blueprint> blueprint = kept->second;
        if (!usedBefore) cache.blueprints.erase(kept);
        return blueprint;
    }
    std::shared_ptr<const Blueprint> blueprint = Read(address);
    if (usedBefore) cache.blueprints.emplace(address, blueprint);
    return blueprint;
}
