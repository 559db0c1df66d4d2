#pragma once

#include <string_view>

#include "core/EnumNames.h"

class SceneObject;

namespace Morvasta {

/// Decides how the UI system sorts and closes a UI.
NAMED_ENUM(UIBaseType, Ingame, Page, Popup, Top);

/// Where a UI's template is, and which root it goes under. Every UI class declares its own as `kPath`:
///
///     static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupMessage"};
///
/// A floating UI that is drawn above others also declares `static constexpr auto kDepth =
/// Config::FloatingUIDepth::...`.
struct UIPathAttribute {
    std::string_view path;
    bool hud = false;
    bool world = false;
};

/// Something that builds its texts in code, and builds them again when the language changes.
class ILocalizeRefresh {
public:
    virtual void RefreshText() = 0;

protected:
    ~ILocalizeRefresh() = default;
};

/// A small panel that hangs over an object of the restaurant.
class IFloatingUI {
public:
    virtual void Init(SceneObject* parent) = 0;
    virtual void Hide() = 0;

protected:
    ~IFloatingUI() = default;
};

}  // namespace Morvasta
