// Every template builds, its sprites draw, and the texts and sounds that it names exist.

#include "check/ContentCheck.h"
#include "core/ContentError.h"
#include "engine/Xml.h"
#include "engine/scene/Templates.h"

namespace {

bool NamesAText(std::string_view attribute) {
    return attribute == "key" || attribute.ends_with("-key");
}

bool NamesASound(std::string_view attribute) {
    return attribute == "sound" || attribute == "soundKey" || attribute == "keySound";
}

/// The texts and sounds that the elements name outright; a value made of a template's arguments is the caller's.
void CheckNames(const ContentCheck::Pack& pack, const XmlElement& element, ContentProblems& problems) {
    for (const XmlElement::Attribute& attribute : element.attributes) {
        const std::string& name = attribute.value;
        if (name.empty() || name.find("${") != name.npos) continue;
        const char* problem = nullptr;
        if (NamesAText(attribute.name) && !pack.HasText(name)) problem = "there is no text \"{}\"";
        if (NamesASound(attribute.name) && name != "none" && !pack.HasSound(name)) problem = "there is no sound \"{}\"";
        if (problem) {
            problems.push_back(
                SourceLine{*element.file, element.line}.Describe(fmt::format(fmt::runtime(problem), name)));
        }
    }
    for (const XmlElement& child : element.children) CheckNames(pack, child, problems);
}

}  // namespace

CONTENT_RULE(TemplatesBuild) {
    for (const std::string& address : Templates::Addresses()) {
        try {
            Templates::Check(address);
            CheckNames(pack, XmlElement::Load(pack.content / "templates" / (address + ".xml")), problems);
        } catch (const std::exception& error) {
            problems.push_back(error.what());
        }
    }
}

CONTENT_RULE(SpritesDraw) {
    pack.sprites.CheckArt();
}
