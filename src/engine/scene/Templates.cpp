/*
 * Turns blueprints into subtrees of scene objects. An Instance first walks the blueprint, making
 * each object, applying its attributes and adding its components; links are only noted on the way.
 * Once the whole tree exists, it looks up the ids they name and binds them. Finish then attaches
 * the tree to its parent, while an Instance that fails or is never finished leaves nothing behind.
 * Wrong names and values are reported at the place in the source they came from.
 */
#include "engine/scene/Templates.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <deque>

#include "engine/ContentFiles.h"
#include "engine/Xml.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/SubtreeBuilder.h"

namespace {

using Attribute = Blueprint::Attribute;

struct NamedAnchor {
    std::string_view name;
    Vec2 min;
    Vec2 max;
};

// Each has a lower left and an upper right corner as fractions of the parent, with y growing
// upwards. Where the two differ on an axis, the object stretches along it.
const std::array<NamedAnchor, 16> kAnchors{{
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"fill", {0, 0}, {1, 1}},
    {"fill-top", {0, 1}, {1, 1}},
    {"fill-bottom", {0, 0}, {1, 0}},
    {"fill-left", {0, 0}, {0, 1}},
    {"fill-right", {1, 0}, {1, 1}},
    {"fill-x", {0, 0.5f}, {1, 0.5f}},
    {"fill-y", {0.5f, 0}, {0.5f, 1}},
}};

bool SetName(SceneObject& object, std::string_view text) {
    object.SetName(std::string(text));
    return true;
}

bool SetAnchor(SceneObject& object, std::string_view text) {
    if (const auto named = std::ranges::find(kAnchors, text, &NamedAnchor::name); named != kAnchors.end()) {
        object.SetAnchors(named->min, named->max);
        // A named anchor also sets the pivot, to the middle of the anchors: (0, 1) for "top-left",
        // (0.5, 1) for "fill-top". A "pivot" attribute is applied later and so overrides it.
        // Anchors written as numbers leave the pivot alone.
        object.SetPivot(Mix(named->min, named->max, 0.5f));
        return true;
    }
    // Four numbers: min x, min y, max x, max y.
    std::vector<float> numbers;
    if (!ParseField(text, numbers) || numbers.size() != 4) return false;
    object.SetAnchors({numbers[0], numbers[1]}, {numbers[2], numbers[3]});
    return true;
}

bool SetInset(SceneObject& object, std::string_view text) {
    std::vector<float> sides;
    // Three values are refused: wrapping round would give the bottom the value of the left.
    if (!ParseField(text, sides) || sides.empty() || sides.size() == 3 || sides.size() > 4) return false;
    // The order is left, top, right, bottom, and a short list repeats. One value serves all four
    // sides; with "10 5", left and right get 10, top and bottom 5.
    const auto side = [&sides](std::size_t index) { return sides[index % sides.size()]; };
    const Vec2 lowerLeft{side(0), side(3)};
    const Vec2 upperRight{side(2), side(1)};
    // 1 on an axis where the anchors differ and 0 elsewhere, so the inset acts only where the
    // object stretches. With "fill-x" and "10 5", the left and right edges move in by 10 and the
    // height stays the same.
    const Vec2 stretched{object.AnchorMin().x != object.AnchorMax().x, object.AnchorMin().y != object.AnchorMax().y};
    // Adds to the offsets that size and position have already given, which is why "inset" comes
    // after both in the table.
    object.SetOffsets(object.OffsetMin() + lowerLeft * stretched, object.OffsetMax() - upperRight * stretched);
    return true;
}

// T has to be the setter's exact parameter type. A text that doesn't parse leaves the object
// untouched.
template <class T, void (SceneObject::*set)(T)>
bool SetParsed(SceneObject& object, std::string_view text) {
    T value{};
    if (!ParseField(text, value)) return false;
    (object.*set)(value);
    return true;
}

struct ObjectAttribute {
    std::string_view name;
    bool (*apply)(SceneObject&, std::string_view);
};

/// In the order they are applied: each of the rectangle's builds on those before it.
constexpr std::array<ObjectAttribute, 10> kObjectAttributes{{
    {"name", SetName},
    {"active", SetParsed<bool, &SceneObject::SetActive>},
    {"anchor", SetAnchor},
    {"pivot", SetParsed<Vec2, &SceneObject::SetPivot>},
    {"size", SetParsed<Vec2, &SceneObject::SetSizeDelta>},
    {"pos", SetParsed<Vec2, &SceneObject::SetAnchoredPosition>},
    {"inset", SetInset},
    {"flex", SetParsed<float, &SceneObject::SetFlex>},
    {"scale", SetParsed<Vec2, &SceneObject::SetLocalScale>},
    {"angle", SetParsed<float, &SceneObject::SetLocalAngle>},
}};

[[noreturn]] void FailValue(const Attribute& attribute) {
    attribute.origin.Fail(fmt::format("\"{}\" is no value for \"{}\"", attribute.value, attribute.name));
}

/// Makes the objects of a blueprint, sets their fields, and binds their links once all of them exist.
class Instance {
public:
    explicit Instance(const Blueprint& blueprint) {
        AddObject(blueprint, nullptr);
        // Links wait until here because an id may belong to an object that comes later in the
        // blueprint.
        for (const PartInProgress& part : parts) BindLinks(part);
    }

    SceneObject& Finish(SceneObject* parent) { return builder.Finish(parent); }

private:
    // Refers to the blueprint's own origins and attributes, so the blueprint must live until the
    // links are bound. Finish no longer needs it.
    struct PartInProgress {
        Component& component;
        const Blueprint::Origin& origin;
        Fields fields{};
        std::vector<const Attribute*> writtenLinks{};
    };
    struct Id {
        const Attribute* id;
        SceneObject* object;
    };

    void AddObject(const Blueprint& blueprint, SceneObject* parent) {
        SceneObject& object = builder.AddObject(blueprint.name, parent);
        for (const Attribute& id : blueprint.ids) ids.push_back({&id, &object});
        // Goes through the table and not through the written attributes, so their order in the
        // source makes no difference.
        for (const ObjectAttribute& known : kObjectAttributes) {
            const auto written = std::ranges::find(blueprint.attributes, known.name, &Attribute::name);
            if (written != blueprint.attributes.end() && !known.apply(object, written->value)) FailValue(*written);
        }
        AddParts(blueprint, object);
        for (const Blueprint& child : blueprint.children) AddObject(child, &object);
    }

    void AddParts(const Blueprint& blueprint, SceneObject& object) {
        // `parts` holds the components of the whole tree. Children are added only after this
        // method, so from here to the end are just this object's own.
        const std::size_t first = parts.size();
        for (const Blueprint::Part& part : blueprint.parts) {
            PartInProgress& made = parts.emplace_back(PartInProgress{object.Add(*part.componentClass), part.origin});
            made.component.Describe(made.fields);
        }
        for (const Attribute& attribute : blueprint.attributes) {
            if (std::ranges::count(kObjectAttributes, attribute.name, &ObjectAttribute::name)) continue;
            const auto takes = [&](PartInProgress& part) { return SetField(part, attribute); };
            // none_of stops at the first component that takes the attribute, so a field name
            // shared by two components sets only the first one's. An attribute that none of them
            // takes is an error.
            if (std::none_of(parts.begin() + first, parts.end(), takes)) FailUnknown(attribute, object.Name());
        }
        for (std::size_t i = 0; i < blueprint.parts.size(); ++i) {
            PartInProgress& part = parts[first + i];
            // Attributes written on a component itself are offered to that component alone.
            for (const Attribute& attribute : blueprint.parts[i].attributes) {
                if (!SetField(part, attribute)) FailUnknown(attribute, part.component.ClassName());
            }
        }
    }

    [[noreturn]] static void FailUnknown(const Attribute& attribute, std::string_view holder) {
        attribute.origin.Fail(fmt::format("{} has no attribute \"{}\"", holder, attribute.name));
    }

    /// Tells whether the component has such a field.
    static bool SetField(PartInProgress& part, const Attribute& attribute) {
        const Field* field = part.fields.Find(attribute.name);
        // Each component accepts "enabled", unless it describes a field of that name, which then
        // comes first.
        if (!field && attribute.name == "enabled") {
            bool enabled = true;
            if (!ParseField(attribute.value, enabled)) FailValue(attribute);
            part.component.SetEnabled(enabled);
            return true;
        }
        if (!field || field->kind == Field::Kind::Method) return false;
        if (field->bind) {
            // Counts as taken, though whether the id exists shows only in BindLinks.
            part.writtenLinks.push_back(&attribute);
        } else if (!field->parse(attribute.value, field->address)) {
            FailValue(attribute);
        }
        return true;
    }

    void BindLinks(const PartInProgress& part) const {
        SceneObject& object = part.component.Object();
        for (const Field& field : part.fields.All()) {
            if (!field.bind) continue;
            const auto written = std::ranges::find(part.writtenLinks, field.name, &Attribute::name);
            if (written == part.writtenLinks.end()) {
                // A link that isn't written looks for an object whose id is the field's own name.
                // Only a single link must find one; other kinds may stay unbound.
                BindById(field, field.name, object, part.origin, field.kind == Field::Kind::Link);
                continue;
            }
            for (std::string_view id : SplitFieldList((*written)->value)) {
                BindById(field, id, object, (*written)->origin, true);
            }
        }
    }

    void BindById(const Field& field, std::string_view id, SceneObject& from, const Blueprint::Origin& origin,
                  bool required) const {
        // "." stands for the object that holds the component. Other ids are looked up only within
        // the id space of the place they were written in.
        const std::vector<SceneObject*> found = id == "." ? std::vector{&from} : Nearest(id, from, origin.idSpace);
        if (found.empty() && required) origin.Fail(fmt::format("no object has the id \"{}\"", id));
        for (SceneObject* target : found) {
            if (!Bind(field, *target)) origin.Fail(fmt::format("\"{}\" is not a {}", id, TypeName(*field.type)));
            // Only a list of links takes all the nearest objects; other kinds take the first, in
            // the order the objects were made.
            if (field.kind != Field::Kind::Links) break;
        }
    }

    static bool Bind(const Field& field, SceneObject& target) {
        // Offers the object itself first and then its components in order, until the field accepts
        // one.
        return field.bind({&target, nullptr}, field.address) ||
               std::ranges::any_of(target.Components(), [&field](const auto& component) {
                   return field.bind({nullptr, component.get()}, field.address);
               });
    }

    /// The objects with that id in the smallest subtree around `from` that has any.
    std::vector<SceneObject*> Nearest(std::string_view id, const SceneObject& from, int idSpace) const {
        std::vector<SceneObject*> named;
        for (const Id& entry : ids) {
            if (entry.id->origin.idSpace == idSpace && entry.id->value == id) named.push_back(entry.object);
        }
        std::vector<SceneObject*> nearest;
        // Widens the search one parent at a time and stops at the first level with a match. If two
        // rows each hold an "icon", a component in one row finds its own, while a list of links on
        // their common parent gets both. The root has no parent yet, so the search can't leave the
        // new tree.
        for (const SceneObject* around = &from; around && nearest.empty(); around = around->Parent()) {
            std::ranges::copy_if(named, std::back_inserter(nearest),
                                 [around](const SceneObject* object) { return object->IsWithin(*around); });
        }
        return nearest;
    }

    SubtreeBuilder builder;
    std::deque<PartInProgress> parts;
    std::vector<Id> ids;
};

}  // namespace

namespace Templates {

bool Exists(std::string_view address) {
    return Blueprint::Exists(address);
}

void Preload(std::string_view address) {
    Blueprint::Preload(address);
}

SceneObject& Instantiate(std::string_view address, SceneObject* parent) {
    // One made for this use alone lives as long as the call.
    const std::shared_ptr<const Blueprint> blueprint = Blueprint::ForUse(address);
    return Instance(*blueprint).Finish(parent);
}

SceneObject& InstantiateText(std::string_view xml, SceneObject* parent) {
    // The expanded blueprint is a temporary that lasts to the end of this statement, long enough
    // for the Instance that refers to it.
    return Instance(Blueprint::Expand(XmlElement::Parse(xml, "<text>"), {})).Finish(parent);
}

void Check(std::string_view address) {
    // Building runs all the checks on attributes, values and ids. As Finish is never called, the
    // objects are deleted with the Instance and don't reach the scene.
    const Instance unused(*Blueprint::ForUse(address));
}

std::vector<std::string> Addresses() {
    return ContentFiles::Addresses("templates", ".xml");
}

}  // namespace Templates
