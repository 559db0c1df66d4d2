/*
 * Sells pet cloche openings in the shop and reveals what they gave. The tab binds one card to each
 * table row; a card takes the price, or uses the free opening, has PetGachaReward draw the result
 * and passes it to a page laid over the shop. The page only plays back that finished result: it
 * walks the result vectors with two cursors, one reveal at a time. A retry on the page charges and
 * draws again through the same helpers without going back to the card. When the page closes, the
 * card is set up anew from its row.
 */
#include "game/collection/ui/PetGacha.h"

#include <cstdlib>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/adventure/DailyAdventureQuestSystem.h"
#include "game/collection/PetRules.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ui/PageShop.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ShopConetensPet);
REGISTER_COMPONENT(ItemShopPetGacha);
REGISTER_COMPONENT(ItemPetGacha);
REGISTER_COMPONENT(PagePetGacha);

namespace {

// kItem and kPetReward are reward types, while kFishCookies, kJelly and kClocheKey are item
// indices that go together with kItem.
constexpr int kItem = 2;
constexpr int kPetReward = 7;
constexpr int kFishCookies = 14;
constexpr int kJelly = 15;
constexpr int kClocheKey = 17;
// IsReddot reads true on this key while the free opening is still to be had, and SetReddot with
// true uses it up. The key is the same for every card, so the free opening is shared by all
// cloches.
constexpr const char* kFreeKey = "PetGachaOnce";

int Held(int item) {
    return GameRoot::UserData().GetItemData(item)->ItemCount();
}

// An index without a row in the item table gives an empty sprite.
Sprite ItemIcon(int item) {
    const auto row = Morvasta::ItemInfo::GetData(item);
    return row ? Config::GetDynamicImg(row->icon) : Sprite{};
}

/// Takes an opening's price; false when the player cannot pay it.
bool Charge(int item, int amount) {
    if (!ProjectUtility::CheckCost(kItem, item, BigInt(amount))) return false;
    // The price is taken as a reward of negative size: a price of 10 goes in as -10. The check has
    // to come first, as this call is not asked whether the player could pay.
    GameRoot::UserData().SetReward(kItem, item, BigInt(-amount), true);
    return true;
}

// Both page callbacks run under the game's lifetime and not the card's, so the window order is put
// back even if the card goes away while the page is open.
void OpenPage(const Morvasta::ShopPetClocheData& row, int count, ProjectUtility::PetGachaResult opening,
              Callback<> onClose) {
    // The page keeps the address of the row, so the lambda carries a pointer to the table's own
    // row. Capturing row itself would copy it and leave the page pointing into the copy.
    const Morvasta::ShopPetClocheData* cloche = &row;
    GameRoot::UISystem().OpenUI<PagePetGacha>({GameRoot::Lifetime(),
                                               [cloche, count, opening](PagePetGacha& page) {
                                                   // Over the shop, wherever the shop was opened over.
                                                   GameRoot::UISystem().FrontUIbyUI<PagePetGacha, PageShop>();
                                                   page.Init(*cloche, count, opening.first, opening.second,
                                                             opening.drawOf);
                                               }},
                                              {GameRoot::Lifetime(), [onClose] {
                                                   // Pairs with the FrontUIbyUI call above and comes
                                                   // before the card's own callback.
                                                   GameRoot::UISystem().RecoveryUIOrder<PagePetGacha>();
                                                   onClose();
                                               }});
}

}  // namespace

// The shop's tab

void ShopConetensPet::Describe(Fields& fields) {
    fields.Links("cards", cards);
}

// Card i takes table row i, so the number of cards is the limit: with three cards and two rows the
// third card is hidden, and with four rows the fourth is not shown.
void ShopConetensPet::Init() {
    // The pets' tutorial leads back out of the shop by its close button.
    if (auto* shop = Object().GetInParents<PageShop>()) {
        if (SceneObject* close = shop->Object().FindDescendant("closeBtn")) {
            close->GetOrAdd<TutorialRegister>().AddData(TutorialIdent::PageShopBackBtn);
        }
    }
    const auto& rows = Morvasta::ShopPetCloche::DataList();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const bool bound = i < rows.size();
        // A card without a row is switched off and not initialised, so its clocheData can stay
        // null; the null checks in the card cover that.
        cards[i]->Object().SetActive(bound);
        if (!bound) continue;
        cards[i]->Init(rows[i]);
        lastIdx = rows[i].idx;
    }
}

// The cloche card

void ItemShopPetGacha::Describe(Fields& fields) {
    fields.Link("btn_Free", btn_Free);
    fields.Link("btn_Paid", btn_Paid);
    fields.Link("btn_Info", btn_Info);
    fields.Link("img_PaidIcon", img_PaidIcon);
    fields.Link("text_PaidValue", text_PaidValue);
    fields.Link("text_PaidCaption", text_PaidCaption);
    fields.Link("text_Name", text_Name);
    fields.Link("obj_Reddot", obj_Reddot);
}

void ItemShopPetGacha::OnCreate() {
    btn_Free->onClick.Add(this, &ItemShopPetGacha::PetGachaFree);
    btn_Paid->onClick.Add(this, &ItemShopPetGacha::PetGachaOnce);
    btn_Info->onClick.Add(this, &ItemShopPetGacha::OpenInfoPopup);
    // The free and the paid opening both pass this count to PetGacha, and the caption of the paid
    // button shows it.
    gachaCount = Morvasta::Define::Value("btn_shop_world_gacha_cnt");
    GameRoot::UserData().GetItemData(kClocheKey);
}

void ItemShopPetGacha::Init(const Morvasta::ShopPetClocheData& row) {
    clocheData = &row;
    gachaGroupIdx = row.group_idx;
    // Init runs again each time the opening page closes. Without this, every closing would leave
    // one more key handler on the card.
    disposables.Clear();
    text_Name->SetText(LocalizeExtention::GetString(row.name));
    // Picks the currency of the paid button whenever the number of keys changes. With no key the
    // button shows the jelly price; with keys it shows how many are held, not what an opening
    // takes: with 3 keys and a key_value of 1 the label reads 3 and cost is 1. Since itemIdx and
    // cost are set only here, they change together.
    GameRoot::UserData().GetItemData(kClocheKey)->CountProperty.Subscribe(disposables, [this](int keys) {
        if (!clocheData) return;
        if (keys < 1) {
            itemIdx = kJelly;
            SetGachaButton(ItemIcon(clocheData->price_idx), clocheData->price_value);
            cost = clocheData->price_value;
        } else {
            itemIdx = kClocheKey;
            SetGachaButton(ItemIcon(clocheData->key_idx), keys);
            cost = clocheData->key_value;
        }
    });
    text_PaidCaption->SetText(LocalizeExtention::GetFormat("str_pet_gacha_open_count", gachaCount));
    // Exactly one of the two buttons shows, so a player cannot pay while the free opening waits.
    const bool free = GameRoot::UserData().IsReddot(kFreeKey);
    btn_Free->Object().SetActive(free);
    btn_Paid->Object().SetActive(!free);
    RefreshReddot();
}

void ItemShopPetGacha::SetGachaButton(const Sprite& icon, int value) {
    img_PaidIcon->SetSprite(icon);
    text_PaidValue->SetText(std::to_string(value));
}

// The dot lights when either currency covers an opening, whichever one the button charges at the
// moment: a player without keys but with enough jelly sees it too.
void ItemShopPetGacha::RefreshReddot() {
    if (!clocheData) return;
    obj_Reddot->SetActive(
        ProjectUtility::CheckCost(clocheData->Key_type, clocheData->key_idx, BigInt(clocheData->key_value)) ||
        ProjectUtility::CheckCost(clocheData->price_type, clocheData->price_idx, BigInt(clocheData->price_value)));
}

void ItemShopPetGacha::PetGachaFree() {
    PetGacha(gachaCount, true);
}

void ItemShopPetGacha::PetGachaOnce() {
    // Read before the charge: spending the last key switches the card to jelly at once.
    paidWith = itemIdx;
    // The cost goes in by value, so the key handler may rewrite the field during the charge
    // without changing this payment.
    if (!Charge(paidWith, cost)) {
        GameRoot::UISystem().OpenUI<PopupInsufficient_Jelly>();
        return;
    }
    PetGacha(gachaCount, false);
}

// Both buttons end here. For a paid opening the price is already taken, so nothing below may turn
// the player away for lack of money.
void ItemShopPetGacha::PetGacha(int count, bool isFree) {
    if (!clocheData) return;
    // The free opening is the player's once: a second tap while the page comes finds the key set.
    if (isFree && !GameRoot::UserData().IsReddot(kFreeKey)) return;
    // The logged buy_type is -1 for the free opening, 0 for jelly and 1 for keys. It reads
    // paidWith and not itemIdx, which may already have moved on to jelly.
    const int buyType = isFree ? -1 : (paidWith == kJelly ? 0 : 1);
    ProjectUtility::PetGachaResult opening =
        ProjectUtility::PetGachaReward(clocheData->idx, gachaGroupIdx, count, isFree);
    const Morvasta::ShopPetClocheData* row = clocheData;
    // Init on closing brings the buttons and the dot up to date with what retries on the page have
    // spent meanwhile.
    OpenPage(*row, count, std::move(opening), {this, [this, row] { Init(*row); }});
    LogStageEvent("m_pet_suitcase", {{"buy_type", buyType}});
    // Set only after PetGachaReward has run, since the check at the top reads the same key. For a
    // paid opening it merely repeats the value, as the paid button shows once the key is set.
    GameRoot::UserData().SetReddot(kFreeKey, true);
    btn_Free->Object().SetActive(false);
    btn_Paid->Object().SetActive(true);
    RefreshReddot();
}

void ItemShopPetGacha::OpenInfoPopup() {
    const int group = gachaGroupIdx;
    GameRoot::UISystem().OpenUI<PopupPetPercentageInfo>(
        {this, [group](PopupPetPercentageInfo& popup) { popup.Init(group); }});
}

// A result card

void ItemPetGacha::Describe(Fields& fields) {
    fields.Link("petRoot", petRoot);
    fields.Link("article", article);
    fields.Link("img_Bg", img_Bg);
    // The animator may be missing, so SetChange and Change both test it. The two methods are
    // registered by name for the card's animation to call.
    fields.OptionalLink("animator", animator);
    fields.Method("SetChange", [this] { SetChange(); });
    fields.Method("Change", [this] { Change(); });
}

// Shows a pet's pieces. The page passes a result of -3 as a count of 3 with isMaterial true, so
// the card opens with three pieces and Change swaps them for cookies later.
void ItemPetGacha::Init(int petIdx, int _petCnt, bool _isMaterial) {
    petCnt = _petCnt;
    isMaterial = _isMaterial;
    petRoot->SetActive(true);
    info = Morvasta::PetInfo::GetData(petIdx).Get();
    // For a pet without a table row the card keeps its former picture, and with info null Change
    // does nothing.
    if (!info) return;
    article->Set(kPetReward, petIdx, 0, BigInt(petCnt));
    img_Bg->color =
        Config::GetImageColor("Item_PetGrade_" + EnumName(static_cast<Config::PetShowGrade>(info->show_grade)));
}

// Shows an item that is already in its final form. Clearing info and isMaterial keeps SetChange
// from raising the flag and makes Change return at once, even if the card held turned pieces
// before.
void ItemPetGacha::Init(int itemType, int itemIdx, int itemCnt, bool) {
    info = nullptr;
    isMaterial = false;
    petRoot->SetActive(true);
    article->Set(itemType, itemIdx, 1, BigInt(itemCnt));
    img_Bg->color = Config::GetImageColor("Item_PetGrade_Common");
}

void ItemPetGacha::SetChange() {
    if (animator) animator->SetBool("Change", isMaterial);
}

void ItemPetGacha::Change() {
    if (!info || !isMaterial) return;
    // Grade 1 takes the common multiple and every other grade the rare one. With petCnt 3 and a
    // multiple of 10 the card then reads 30 cookies.
    const char* multiple = info->pet_grade == 1 ? "common_pet_fish_multiple" : "rare_pet_fish_multiple";
    article->Set(kItem, kFishCookies, 1, BigInt(petCnt * Morvasta::Define::Value(multiple)));
    if (animator) animator->SetBool("Change", false);
}

// The opening page

void PagePetGacha::Describe(Fields& fields) {
    FullScreenUI::Describe(fields);
    fields.Link("pageAnimator", pageAnimator);
    fields.Link("btn_Next", btn_Next);
    fields.Link("btn_Retry", btn_Retry);
    fields.Link("btn_Confirm", btn_Confirm);
    fields.Link("text_Title", text_Title);
    fields.Link("text_Grade", text_Grade);
    fields.Link("text_Remain", text_Remain);
    fields.Link("text_RetryCost", text_RetryCost);
    fields.Link("img_Grade", img_Grade);
    fields.Link("img_RetryIcon", img_RetryIcon);
    fields.Links("cards", cards);
    // The page never calls these three itself. They are reached by name, so the strings must stay
    // in step with whatever triggers them.
    fields.Method("ShowGacha", [this] { ShowGacha(); });
    fields.Method("DisableNextBtn", [this] { DisableNextBtn(); });
    fields.Method("ShowEndRedraw", [this] { ShowEndRedraw(); });
}

void PagePetGacha::OnCreate() {
    FullScreenUI::OnCreate();
    btn_Next->onClick.Add(this, &PagePetGacha::OnClickOpen);
    btn_Retry->onClick.Add(this, &PagePetGacha::OnClickRetry);
    btn_Confirm->onClick.Add(this, &PagePetGacha::OnClickConfirm);
    // Stays locked until ShowGacha has compared the held currency with the price.
    btn_Retry->SetInteractable(false);
}

void PagePetGacha::OnShowBefore() {
    FullScreenUI::OnShowBefore();
    // A page shown again starts with nothing to retry or confirm, so that a second tap charges nothing.
    btn_Retry->Object().SetActive(false);
    btn_Confirm->Object().SetActive(false);
}

// Puts the page at the start of an opening, for the first one and for each retry alike. The result
// is taken over by move.
void PagePetGacha::Init(const Morvasta::ShopPetClocheData& row, int count, std::vector<Config::RewardItemData> _result,
                        std::vector<int> _materialResult, std::vector<int> _drawOf) {
    drawOf = std::move(_drawOf);
    clocheData = &row;
    group = row.group_idx;
    gachaCount = count;
    result = std::move(_result);
    materialResult = std::move(_materialResult);
    // The cursors must restart together with the new vectors; an old iter would skip the first
    // entries or end the opening at once.
    curShowCnt = 0;
    iter = 0;
    iterMaterial = 0;
    text_Remain->SetText(std::to_string(gachaCount));
    btn_Next->Object().SetActive(true);
    btn_Retry->Object().SetActive(false);
    btn_Confirm->Object().SetActive(false);
    for (const Ref<ItemPetGacha>& card : cards) card->Object().SetActive(false);
}

// Reveals one draw. It uses up one entry of result, or two when part of the same draw was turned
// into cookies, and one entry of materialResult. Card 0 has the pet, card 1 the turned part and
// card 2 the cookies of the roll.
void PagePetGacha::ShowGacha() {
    // A call after the last entry changes nothing and reports no quest progress.
    if (iter >= result.size()) return;
    SoundPlayer::PlaySound("effect_suitcase_pet_get");
    // Cards 1 and 2 are switched on only when a draw needs them, so those of the previous draw
    // have to go first.
    for (const Ref<ItemPetGacha>& card : cards) card->Object().SetActive(false);
    const Config::RewardItemData& entry = result[iter];
    const int amount = entry.rewardValue.ToInt();
    cards[0]->Object().SetActive(true);
    // The sign carries the kind: a negative amount stands for pieces that became cookies.
    cards[0]->Init(entry.rewardIdx, std::abs(amount), amount < 0);
    if (const auto info = Morvasta::PetInfo::GetData(entry.rewardIdx)) {
        const auto grade = static_cast<Config::PetShowGrade>(info->show_grade);
        text_Title->SetText(LocalizeExtention::GetString(info->name));
        text_Grade->SetText(LocalizeExtention::GetString(Format("str_pet_grade_{0}", info->show_grade)));
        text_Grade->color = Config::GetGradeTextColor(grade, "Item_Grade");
        img_Grade->color = Config::GetGradeImageColor(grade, "Item_Grade");
    }
    ++iter;
    // The part of the same draw that became fish cookies shows beside it; a later draw of the pet has its own reveal.
    const bool sameDraw = iter < drawOf.size() && iter > 0 && drawOf[iter] == drawOf[iter - 1];
    // With entries +2 and -1 of one pet and drawOf {0, 0}, the second entry goes on card 1 and
    // iter ends at 2. With drawOf {0, 1} it is left for the next reveal, on card 0.
    if (iter < result.size() && sameDraw && result[iter].rewardIdx == entry.rewardIdx && amount > 0 &&
        result[iter].rewardValue < BigInt(0)) {
        cards[1]->Object().SetActive(true);
        cards[1]->Init(result[iter].rewardIdx, std::abs(result[iter].rewardValue.ToInt()), true);
        ++iter;
    }
    if (iterMaterial < materialResult.size()) {
        // The cursor moves on even for a value of 0, so a draw without cookies needs its 0 in the
        // vector to keep the later ones in step.
        const int fish = materialResult[iterMaterial++];
        cards[2]->Object().SetActive(fish >= 1);
        if (fish >= 1) cards[2]->Init(kItem, kFishCookies, fish, true);
    }
    // Keys go before jelly, judged anew at each reveal. Retry charges this stored choice, so the
    // player pays what the button shows.
    itemIdx = Held(kClocheKey) > 0 ? kClocheKey : kJelly;
    if (clocheData) {
        img_RetryIcon->SetSprite(ItemIcon(itemIdx == kJelly ? clocheData->price_idx : clocheData->key_idx));
        const int price = itemIdx == kJelly ? clocheData->price_value : clocheData->key_value;
        text_RetryCost->SetText(std::to_string(price));
        btn_Retry->SetInteractable(Held(itemIdx) >= price);
    }
    // Counted for each reveal and not for each opening: an opening with ten reveals adds ten.
    GameRoot::DailyAdventureQuestSystem().ReportQuest(DailyAdventureQuestSystem::QuestType::PetGachaCount, 1, true);
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::PetGachaCount, 1);
}

void PagePetGacha::Redraw() {
    // The opening is over when the count is reached or the entries run out, whichever comes first.
    // Next never shows together with Retry and Confirm.
    const bool done = curShowCnt >= gachaCount || iter >= result.size();
    btn_Next->Object().SetActive(!done);
    btn_Retry->Object().SetActive(done);
    btn_Confirm->Object().SetActive(done);
    // OnClickConfirm locks the button, so it has to be unlocked for the next opening.
    if (done) btn_Confirm->SetInteractable(true);
    text_Remain->SetText(std::to_string(std::max(gachaCount - curShowCnt, 0)));
}

void PagePetGacha::OnClickOpen() {
    pageAnimator->PlayFromStart("Open_Grid");
    btn_Next->Object().SetActive(false);
    ++curShowCnt;
    SoundPlayer::PlaySound("effect_suitcase_pet_open");
    Redraw();
}

void PagePetGacha::ShowEndRedraw() {
    ++curShowCnt;
    Redraw();
}

void PagePetGacha::DisableNextBtn() {
    btn_Next->Object().SetActive(false);
}

void PagePetGacha::OnClickRetry() {
    Retry();
}

void PagePetGacha::Retry() {
    // The page's own row: the one it was opened with.
    if (!clocheData) return;
    const Morvasta::ShopPetClocheData& row = *clocheData;
    // The same choice as in ShowGacha, from the same itemIdx, so that the charge matches the price
    // on the button.
    const int price = itemIdx == kJelly ? row.price_value : row.key_value;
    // When the charge fails the finished page stays as it is, and nothing is drawn.
    if (!Charge(itemIdx, price)) return;
    ProjectUtility::PetGachaResult opening = ProjectUtility::PetGachaReward(row.idx, group, gachaCount, false);
    Init(row, gachaCount, std::move(opening.first), std::move(opening.second), std::move(opening.drawOf));
    // Comes after Init, so the animation starts with hidden cards and fresh cursors.
    pageAnimator->PlayFromStart("Show");
}

void PagePetGacha::OnClickConfirm() {
    // Keeps a second tap from starting another hide; Redraw unlocks the button.
    btn_Confirm->SetInteractable(false);
    Hide();
}

void PagePetGacha::Hide() {
    FullScreenUI::Hide();
    // Locks and hides Retry at once, so that a tap during the hide cannot pay for an opening on a
    // closing page.
    btn_Retry->SetInteractable(false);
    btn_Retry->Object().SetActive(false);
}

void PagePetGacha::OnHideAfter() {
    FullScreenUI::OnHideAfter();
    // The page may close with no shop shown, and then there is nothing to update.
    if (PageShop* shop = GameRoot::UISystem().GetShownUI<PageShop>()) {
        shop->UpdateContent(PageShop::ShopContentsType::WorldShopDayLimit);
    }
}
