#pragma once

#include "core/EnumNames.h"
#include "game/frame/VtObject.h"

class Label;

namespace Vantreole {

/// Fills its label, once, with a numbered text of the text manager: a server text unless the layout says local.
class TextInitializer : public VtObject {
public:
    NAMED_ENUM(kTYPE, Local, Server);

    void Describe(Fields& fields) override;
    /// Takes the component off its object.
    void DisposeObject() override;

    Ref<Label> m_Text;
    int m_TextCode = 0;
    kTYPE m_Type = kTYPE::Server;

protected:
    void OnCreate() override;
};

}  // namespace Vantreole
