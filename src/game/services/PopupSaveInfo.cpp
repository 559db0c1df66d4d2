/*
 * Names the current stage in a popup and offers two ways on: one button leads to the options
 * popup, the other to the renovation page. The text is rebuilt before each showing, so it follows
 * the stage the save holds at that moment.
 */
#include "game/services/PopupSaveInfo.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ui/PageRenovate.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PopupOption.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupSaveInfo);

void PopupSaveInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("text_Desc", text_Desc);
    fields.Link("btn_Save", btn_Save);
    fields.Link("btn_Close", btn_Close);
}

void PopupSaveInfo::OnCreate() {
    UIBase::OnCreate();
    btn_Save->onClick.Add(this, &PopupSaveInfo::OnClick_Save);
    // The frame's close button hides the popup by itself; this one also leads on to the renovation.
    btn_Close->onClick.Add(this, &PopupSaveInfo::OnClick_Close);
}

void PopupSaveInfo::OnShowBefore() {
    UIBase::OnShowBefore();
    const auto stage = Morvasta::StageSet::GetData(GameRoot::UserData().CurMode->StageData.StageIdx);
    // The stage name is itself a text key, so it is localized first and then placed in the
    // sentence. A stage index without a table row gives an empty text.
    text_Desc->SetText(stage ? LocalizeExtention::GetFormat("str_desc_save_instructions1",
                                                            LocalizeExtention::GetString(stage->stage_name))
                             : "");
}

void PopupSaveInfo::OnClick_Save() {
    GameRoot::UISystem().OpenUI<PopupOption>();
    Hide();
}

void PopupSaveInfo::OnClick_Close() {
    Hide();
    GameRoot::UISystem().OpenUI<PageRenovate>();
}
