/*
 * Fills a message popup with one button and runs the stored callback when it is tapped. The longer
 * Show builds on the shorter one and adds the reward card.
 */
#include "game/ui/screens/PopupMessage.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"

REGISTER_COMPONENT(PopupMessage);

void PopupMessage::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("textTitle", textTitle);
    fields.Link("textMessage", textMessage);
    fields.Link("textYesBtn", textYesBtn);
    fields.Link("YesBtn", YesBtn);
    fields.Link("itemCard", itemCard);
    fields.Link("itemImage", itemImage);
    fields.Link("itemCount", itemCount);
}

void PopupMessage::OnCreate() {
    UIBase::OnCreate();
    YesBtn->onClick.Add(this, &PopupMessage::OnClickYes);
}

void PopupMessage::Show(std::string_view title, std::string_view message, Callback<> onYes,
                        std::string_view yes_str_key, bool clickHide) {
    textTitle->SetText(title);
    textMessage->SetText(message);
    textYesBtn->SetKey(yes_str_key);
    // Switched off each time, so that a card from an earlier reward message does not stay under a
    // plain one.
    itemCard->SetActive(false);
    OnYes = std::move(onYes);
    ClickHide = clickHide;
}

void PopupMessage::Show(std::string_view title, std::string_view message, int rewardType, int rewardIdx,
                        const BigInt& rewardValue, Callback<> onYes, std::string_view yes_str_key, bool clickHide) {
    Show(title, message, std::move(onYes), yes_str_key, clickHide);
    // Has to follow the plain Show, which switches the card off.
    itemCard->SetActive(true);
    itemImage->SetSprite(ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(rewardType), rewardIdx, -1));
    itemCount->SetText(Morvasta::MvUtility::CalculateMoneyToString(rewardValue));
}

// The callback stays stored after a tap, so with ClickHide false the popup remains up and a second
// tap runs it again.
void PopupMessage::OnClickYes() {
    // Hidden first, so that the answer can put up the next message in this same popup.
    const Callback<> answer = OnYes;
    if (ClickHide) Hide();
    answer();
}
