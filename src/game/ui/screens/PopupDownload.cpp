/*
 * Fills a popup that asks for a download or reports a failed one, and passes the player's choice
 * back as a bool. SetSize picks the picture and texts by state and stores the callable. Both
 * button handlers then go through Answer, which calls it with true for continue and false for
 * cancel.
 */
#include "game/ui/screens/PopupDownload.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/MvUtility.h"

REGISTER_COMPONENT(PopupDownload);

namespace {

constexpr int kSortingOrder = 30001;

}  // namespace

void PopupDownload::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("continueBnt", continueBnt);
    fields.Link("cancelBtn", cancelBtn);
    fields.Link("mainImg", mainImg);
    fields.Link("titleText", titleText);
    fields.Link("dataSizeText", dataSizeText);
    fields.Link("upSliderText", upSliderText);
    fields.Link("okBtnText", okBtnText);
}

void PopupDownload::OnCreate() {
    UIBase::OnCreate();
    // Only an answer may close it: the flow behind it waits for one.
    DontCloseInteraction = true;
    continueBnt->onClick.Add(this, &PopupDownload::OnClickContinue);
    cancelBtn->onClick.Add(this, &PopupDownload::OnClickCancel);
}

// Normal matches neither branch, so picture and texts stay as they were while the buttons and the
// callable are still replaced. A tableIdx without a row keeps the previous picture, but the texts
// are set all the same.
void PopupDownload::SetSize(States state, bool force, int tableIdx, std::int64_t size, Callback<bool> obj) {
    if (state == States::Error) {
        mainImg->SetSprite(Config::GetRenovateImg("Renovate_Icon_Stage_Prepare"));
        titleText->SetKey("str_title_cdn_error");
        upSliderText->SetKey("str_desc_cdn_error");
        dataSizeText->SetText("");
        okBtnText->SetKey("str_btn_cdn_again");
    } else if (state == States::Stage || state == States::Event) {
        if (state == States::Stage) {
            if (const auto region = Morvasta::Region::GetData(tableIdx)) {
                mainImg->SetSprite(Config::GetRenovateImg(region->region_icon));
            }
            upSliderText->SetKey("str_desc_cdn_region_move");
        } else {
            if (const auto map = Morvasta::EventMap::GetData(tableIdx)) {
                mainImg->SetSprite(Config::GetRenovateImg(map->map_icon));
            }
            upSliderText->SetKey("str_desc_cdn_event_map_move");
        }
        titleText->SetKey("str_title_cdn");
        dataSizeText->SetText(Morvasta::MvUtility::FormatSize(size));
        okBtnText->SetKey("str_btn_get");
    }
    // The label's text decides whether its holder shows: Error has just emptied it, so the size
    // disappears there.
    dataSizeText->Object().Parent()->SetActive(!dataSizeText->Text().empty());
    continueBnt->SetActive(true);
    cancelBtn->SetActive(!force);
    OnRequest = std::move(obj);
}

// The member is emptied before the call, so a callable that runs SetSize again keeps the new
// request it stores.
void PopupDownload::Answer(bool value) {
    const Callback<bool> answer = std::exchange(OnRequest, {});
    answer(value);
}

void PopupDownload::OnClickContinue() {
    Answer(true);
}

void PopupDownload::OnClickCancel() {
    Answer(false);
}

void PopupDownload::CustomSortingOrder() {
    UIBase::CustomSortingOrder();
    // Set after the base has run, so that this order is the one that stays.
    if (Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(kSortingOrder);
}
