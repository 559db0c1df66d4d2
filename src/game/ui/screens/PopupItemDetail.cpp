/*
 * Shows one reward's icon, name, kind and description. Init first writes fallback texts that need
 * no table rows, then replaces them as far as the rows for the item are found, so each early
 * return leaves a filled popup.
 */
#include "game/ui/screens/PopupItemDetail.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/events/OneTimeEventSystem.h"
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
    // The explanation is looked up by type and index together, the item by index alone. Both must
    // exist, or the reward string stays as name and description and the kind stays empty.
    const auto explanation = Morvasta::ItemExplanation::GetData(type, idx);
    const auto item = Morvasta::ItemInfo::GetData(idx);
    if (!explanation || !item) return;
    nameText->SetText(LocalizeExtention::GetString(explanation->name));
    typeText->SetText(LocalizeExtention::GetString(explanation->type_title));
    if (item->type == kOneTimeEventItem) {
        const auto* event = GameRoot::OneTimeEventSystem().CurEvent;
        // Name and kind are already set here; without a running event or a guest in it, the
        // description stays the plain reward string.
        if (!event || event->unique_customer.empty()) return;
        const auto guest = Morvasta::Customer_Info::GetData(event->unique_customer.front());
        const std::string name = guest ? LocalizeExtention::GetString(guest->name) : std::string();
        // Formatted twice: the guest's name goes into the event title, and that title into the
        // item's description.
        descText->SetText(LocalizeExtention::GetFormat(explanation->desc,
                                                       LocalizeExtention::GetFormat("str_title_onetime_event", name)));
        return;
    }
    descText->SetText(LocalizeExtention::GetString(explanation->desc));
}
