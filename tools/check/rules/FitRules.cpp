// A text that a template's label shows by its key fits the label's box in every language, shrunk as far as the label
// lets it: past that the player reads it cut off or running over what is next to it.

#include <array>
#include <string>
#include <vector>

#include "check/ContentCheck.h"
#include "engine/Xml.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "game/data/tables/LocalizeTable.h"

namespace {

using Morvasta::LocalizeData;

/// Letters may stand out of their box by this much, in reference pixels, before the player sees them cut.
constexpr float kSlack = 2;

struct Language {
    const char* name;
    const char* tag;
    std::string LocalizeData::*text;
};

const std::array<Language, 6> kLanguages{{
    {"en", "en", &LocalizeData::en},
    {"ko", "ko", &LocalizeData::ko},
    {"ja", "ja", &LocalizeData::ja},
    {"es", "es", &LocalizeData::es},
    {"cn", "zh-cn", &LocalizeData::cn},
    {"tw", "zh-tw", &LocalizeData::tw},
}};

/// The line of the template's own element that names the key, or 0 when the key comes from a template it includes,
/// which is checked on its own.
int LineNaming(const XmlElement& element, std::string_view key) {
    for (const XmlElement::Attribute& attribute : element.attributes) {
        const bool namesAText = attribute.name == "key" || attribute.name.ends_with("-key");
        if (namesAText && attribute.value == key) return element.line;
    }
    for (const XmlElement& child : element.children) {
        if (const int line = LineNaming(child, key)) return line;
    }
    return 0;
}

bool Overflows(const Label& label) {
    const Vec2 box = label.Object().Size();
    const Vec2 excess = label.Block().FittedSize(box) - box;
    return excess.x > kSlack || excess.y > kSlack;
}

struct KeyedLabel {
    Label* label;
    std::string key;
    const LocalizeData* texts;
    int line;
};

void CheckTemplate(const ContentCheck::Pack& pack, const std::string& address, ContentProblems& problems) {
    const std::filesystem::path file = pack.content / "templates" / (address + ".xml");
    const XmlElement written = XmlElement::Load(file);
    SceneObject& canvas = Templates::InstantiateText(R"(<Canvas name="FitCheck" layer="Popup"/>)");
    SceneObject& shown = Templates::Instantiate(address, &canvas);
    std::vector<KeyedLabel> labels;
    for (Label* label : shown.GetAllInChildren<Label>()) {
        if (label->Key().empty()) continue;
        const auto* texts = static_cast<const LocalizeData*>(
            pack.tables.GetTable<Morvasta::Localize>().GetData(std::string_view(label->Key())));
        const int line = LineNaming(written, label->Key());
        if (texts && line) labels.push_back({label, label->Key(), texts, line});
    }
    for (const Language& language : kLanguages) {
        Fonts::UseLanguage(language.tag);
        for (const KeyedLabel& keyed : labels) keyed.label->SetText(keyed.texts->*language.text);
        LayoutElement::RebuildNow(shown);
        for (const KeyedLabel& keyed : labels) {
            const Vec2 box = keyed.label->Object().Size();
            // Left unsized, it waits for the code to place it.
            if (box.x <= 0 || box.y <= 0 || !Overflows(*keyed.label)) continue;
            problems.push_back(SourceLine{file.string(), keyed.line}.Describe(
                fmt::format("\"{}\" in {} does not fit its label of {:.0f}x{:.0f}, even at its least size", keyed.key,
                            language.name, box.x, box.y)));
        }
    }
}

}  // namespace

CONTENT_RULE(TextsFitTheirLabels) {
    const std::string language = Fonts::LanguageTag();
    for (const std::string& address : Templates::Addresses()) {
        if (!address.starts_with("UI/") && !address.starts_with("Widgets/")) continue;
        try {
            CheckTemplate(pack, address, problems);
        } catch (const std::exception&) {
            // The template rules report what does not build.
        }
        Scene::Get().DestroyAll();
    }
    Fonts::UseLanguage(language);
}
