// Every template builds, its sprites draw, and the texts that it names exist.

#include "check/ContentCheck.h"
#include "core/ContentError.h"
#include "engine/Xml.h"
#include "engine/scene/Templates.h"

namespace {

bool NamesAText(std::string_view attribute) {
    return attribute == "key" || attribute.ends_with("-key");
}

void CheckTextKeys(const ContentCheck::Pack& pack, const XmlElement& element, ContentProblems& problems) {
    for (const XmlElement::Attribute& attribute : element.attributes) {
        const std::string& key = attribute.value;
        if (!NamesAText(attribute.name) || key.empty() || key.find("${") != key.npos || pack.HasText(key)) continue;
        problems.push_back(
            SourceLine{*element.file, element.line}.Describe(fmt::format("there is no text \"{}\"", key)));
    }
    for (const XmlElement& child : element.children) CheckTextKeys(pack, child, problems);
}

}  // namespace

CONTENT_RULE(TemplatesBuild) {
    for (const std::string& address : Templates::Addresses()) {
        try {
            Templates::Check(address);
            CheckTextKeys(pack, XmlElement::Load(pack.content / "templates" / (address + ".xml")), problems);
        } catch (const std::exception& error) {
            problems.push_back(error.what());
        }
    }
}

CONTENT_RULE(SpritesDraw) {
    pack.sprites.CheckArt();
}
