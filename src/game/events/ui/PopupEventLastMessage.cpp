/*
 * Tells the player that the last theme is finished, naming the theme now open, and closes on its
 * button. ShowOnce decides whether to open it, from the count of cleared themes and a flag in the
 * save.
 */
#include "game/events/ui/PopupEventLastMessage.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupEventLastMessage);

void PopupEventLastMessage::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("desc", desc);
    fields.Link("confirmBtn", confirmBtn);
}

void PopupEventLastMessage::OnCreate() {
    UIBase::OnCreate();
    confirmBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupEventLastMessage::OnShowBefore() {
    UIBase::OnShowBefore();
    // A negative theme means none is open; the text then stays as it is.
    const int theme = GameRoot::EventSystem().CurOpenedEventTheme;
    const auto row = theme >= 0 ? Morvasta::EventMap::GetData(theme) : nullptr;
    if (row)
        desc->SetText(
            LocalizeExtention::GetFormat("str_desc_last_event_info", LocalizeExtention::GetString(row->name)));
}

void PopupEventLastMessage::ShowOnce() {
    const int themes = static_cast<int>(Morvasta::EventMap::DataList().size());
    EventData& saved = *GameRoot::UserData().userEventData;
    // With 5 themes in the table a count of 4 is enough, while 3 returns here.
    if (GameRoot::EventSystem().AllClearEventCount < themes - 1 || saved.lastEventClearPopup) return;
    // Saved before opening, so that quitting with the popup up does not bring it back.
    saved.lastEventClearPopup = true;
    GameRoot::UserData().Save();
    GameRoot::UISystem().OpenUI<PopupEventLastMessage>();
}
