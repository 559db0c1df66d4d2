#include "game/ui/screens/PopupItemDetail.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/progression/Economy.h"

REGISTER_COMPONENT(PopupItemDetail);

namespace {

constexpr int kOneTimeEventItem = 5;

}  // namespace

void PopupItemDetail::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("itemImg", itemImg);
    fields.Link("nameText", nameText);
    fields.Link("typeText", typeText);
    fields.Link("descText", descText);
}

void PopupItemDetail::Init(int type, int idx, const Sprite& itemSpr, [[maybe_unused]] int grade) {
    itemImg->SetSprite(itemSpr ? itemSpr
                               : ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(type), idx, -1));
    descText->SetText(ProjectUtility::GetRewardString(type, idx));
    // The popup stays cached: an item without rows must not keep the name of the one shown before.
    nameText->SetText(ProjectUtility::GetRewardString(type, idx));
    typeText->SetText("");
    const auto explanation = Morvasta::ItemExplanation::GetData(type, idx);
    const auto item = Morvasta::ItemInfo::GetData(idx);
    if (!explanation || !item) return;
    nameText->SetText(LocalizeExtention::GetString(explanation->name));
    typeText->SetText(LocalizeExtention::GetString(explanation->type_title));
    if (item->type == kOneTimeEventItem) {
        // TODO(events): with a current one-time event that has unique customers, the description is the format of
        // explanation->desc with "str_title_onetime_event" of its first customer's name.
        return;
    }
    descText->SetText(LocalizeExtention::GetString(explanation->desc));
}
