/*
 * Fills a label once, when its component is created, with the server or local text of its number,
 * so the tables must be loaded before the object that carries it.
 */
#include "game/data/story/TextInitializer.h"

#include "engine/ui/Label.h"
#include "game/data/story/TextManager.h"

namespace Vantreole {

REGISTER_COMPONENT(TextInitializer);

void TextInitializer::Describe(Fields& fields) {
    VtObject::Describe(fields);
    fields.Link("m_Text", m_Text);
    fields.Value("m_TextCode", m_TextCode);
    fields.Value("m_Type", m_Type);
}

void TextInitializer::OnCreate() {
    VtObject::OnCreate();
    const TextManager& texts = *TextManager::Instance();
    m_Text->SetText(m_Type == kTYPE::Server ? texts.GetBundleText(m_TextCode) : texts.GetLocalText(m_TextCode));
}

void TextInitializer::DisposeObject() {
    Destroy();
}

}  // namespace Vantreole
