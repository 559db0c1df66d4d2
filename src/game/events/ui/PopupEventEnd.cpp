/*
 * Fills in the summary of an ended event theme: the missions cleared out of the theme's total, the
 * theme's icon and a fixed picture. Init does all of it, and shows whatever the saved mission
 * counter holds when it is called.
 */
#include "game/events/ui/PopupEventEnd.h"

#include "core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(PopupEventEnd);

void PopupEventEnd::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("desc", desc);
    fields.Link("Icon", Icon);
    fields.Link("imgKitty", imgKitty);
}

void PopupEventEnd::Init(int endEventTheme) {
    // A theme without a table row leaves the text and pictures as they were.
    if (!Morvasta::EventMap::GetData(endEventTheme)) return;
    const int cleared = GameRoot::UserData().userEventData->MissionOrderProperty.Value();
    desc->SetText(LocalizeExtention::GetFormat("str_popup_event_end", std::to_string(cleared),
                                               std::to_string(Morvasta::EventSystem::MissionCount(endEventTheme))));
    Icon->SetSprite(Config::GetRenovateImg(Format("Renovate_Icon_Event_{0}", endEventTheme)));
    imgKitty->SetSprite(Config::GetEventImage("Event_Image_End_01"));
}
