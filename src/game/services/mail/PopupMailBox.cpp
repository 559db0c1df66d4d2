/*
 * Shows the player's mails as rows and carries a claim from the button to the receipt.
 * PopupMailBox builds its rows from the mail property's list in Init, and again when
 * OnMailListUpdated fires while the box is on screen. Each ItemMail keeps its own copy of its
 * Post, so the list can change while a claim is under way. A one-second tick redraws the time left
 * and, on expiry, asks the mail property to drop the mail. Rewards reach the slots of rows and
 * receipts alike through MailArticle::From, which unpacks packages, and then MailArticle::Fill.
 */
#include "game/services/mail/PopupMailBox.h"

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimerSystem.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemMail);
REGISTER_COMPONENT(PopupMailBox);
REGISTER_COMPONENT(PopupMailReceive);

namespace {

constexpr int kCostume = 3;
constexpr int kNoAds = 99;
constexpr int kMultiRevenue = 100;
constexpr int kChapterPass = 101;
constexpr int kPackage = 102;

VtMailProp& Mail() {
    return GameRoot::PluginSystem().MailProp;
}

std::string IconOf(int type) {
    switch (type) {
        case kChapterPass: return "DynamicShop_Icon_Package_Chapterpass";
        case kMultiRevenue: return "DynamicShop_Icon_Package_RevenueX2";
        // The define picks the art: a value of 1 gives _02, anything else gives _01, and 0 stands
        // in when the define is absent.
        case kNoAds:
            return Morvasta::Define::ValueOr("premium_hud_test", 0) == 1 ? "DynamicShop_Icon_Package_NoAds_02"
                                                                         : "DynamicShop_Icon_Package_NoAds_01";
        default: return "";
    }
}

}  // namespace

// Keeps the order of the rewards and replaces a package by its goods. A package whose element
// types are 5, 7, 0 and 0 gives two articles, because elements with a type below 1 are empty
// places.
std::vector<MailArticle> MailArticle::From(const std::vector<Post::PostReward>& rewards) {
    std::vector<MailArticle> articles;
    for (const Post::PostReward& reward : rewards) {
        if (reward.type == kCostume) {
            articles.push_back({kCostume, reward.idx, reward.grade, reward.count});
        } else if (reward.type == kPackage) {
            const auto row = Morvasta::ShopPackage::GetData(reward.idx);
            // A package that the table does not know adds nothing, so a mail with rewards can
            // still give an empty list.
            if (!row) continue;
            const MailArticle elements[] = {
                {row->element_type1, row->element_idx1, row->element_grade1, row->element_count1},
                {row->element_type2, row->element_idx2, row->element_grade2, row->element_count2},
                {row->element_type3, row->element_idx3, row->element_grade3, row->element_count3},
                {row->element_type4, row->element_idx4, row->element_grade4, row->element_count4}};
            for (const MailArticle& element : elements) {
                if (element.type >= 1) articles.push_back(element);
            }
        } else {
            articles.push_back({reward.type, reward.idx, -1, reward.count});
        }
    }
    return articles;
}

// Slot i shows article i. With five articles and four slots the fifth is not shown, and a null
// slot still uses up its index.
void MailArticle::Fill(const std::vector<MailArticle>& articles, const std::vector<Ref<ItemArticle>>& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        slots[i]->Object().SetActive(i < articles.size());
        if (i >= articles.size()) continue;
        const MailArticle& article = articles[i];
        if (article.type == kCostume) {
            // A costume passes a fixed 1, so article.count has no effect on its slot.
            slots[i]->SetCostume(article.idx, article.grade, 1);
        } else {
            slots[i]->Set(article.type, article.idx, -1, BigInt(article.count), IconOf(article.type));
        }
    }
}

// The row

void ItemMail::Describe(Fields& fields) {
    fields.Link("date", date);
    fields.Link("expire", expire);
    fields.Link("content", content);
    fields.Link("receiveBtn", receiveBtn);
    fields.Links("itemArticles", itemArticles);
}

void ItemMail::OnCreate() {
    receiveBtn->onClick.Add(this, &ItemMail::OnClickReceive);
}

void ItemMail::Init(const Post& post) {
    postData = post;
    date->SetText(Format("{0:D4}-{1:D2}-{2:D2}", post.startAt.Year(), post.startAt.Month(), post.startAt.Day()));
    content->SetText(post.title.empty() ? post.content : post.title + "\n" + post.content);
    // Clearing first keeps the row to one tick if Init runs on it again.
    StopExpireTick();
    GameRoot::TimerSystem().OneSecondCall.Add(expireTick, [this] { OnExpireTick(); });
    // Passing false keeps an already expired mail from starting a refresh while the box is still
    // adding rows; the ticks pass true.
    RefreshExpireState(false);
    MailArticle::Fill(MailArticle::From(post.rewards), itemArticles);
}

void ItemMail::RefreshExpireState(bool removeIfExpired) {
    if (!postData) return;
    const double seconds = (postData->expireAt - MailTimeUtility::GetKstNow()).TotalSeconds();
    // The fraction is cut off: with 0.9 seconds left this is 0, so the button goes off just before
    // expireAt itself.
    const int left = seconds > 0 ? static_cast<int>(seconds) : 0;
    expire->SetText(
        LocalizeExtention::GetFormat("str_expire_post", Morvasta::MvUtility::GetTimeStringFormattingShort(left)));
    receiveBtn->SetInteractable(left > 0 && postData->isCanReceive);
    if (left > 0 || !removeIfExpired) return;
    StopExpireTick();
    Mail().RefreshMailVisibility();
}

void ItemMail::StopExpireTick() {
    expireTick.Clear();
}

void ItemMail::OnDeactivate() {
    StopExpireTick();
}

void ItemMail::OnDestroy() {
    StopExpireTick();
}

void ItemMail::OnClickReceive() {
    if (!postData) return;
    // Switched off before anything else, so a second tap cannot start a second claim.
    receiveBtn->SetInteractable(false);
    // The mail may have expired since the last tick, so the time is checked again before the
    // server is asked.
    if (!postData->isCanReceive || postData->expireAt <= MailTimeUtility::GetKstNow()) {
        Mail().RefreshMailVisibility();
        return;
    }
    if (const Ref<LoadingBasic> spinner = GameRoot::Loading()) spinner->Show(false, true);
    // The claim grants and saves whatever becomes of this row, and its spinner goes when it answers: a box rebuilt
    // meanwhile has new rows, and a spinner left up would hold the restaurant's clocks as a loading screen does.
    Mail().ClaimMail(*postData, {GameRoot::Lifetime(), [row = Ref(*this), post = *postData](bool success) {
                                     if (const Ref<LoadingBasic> spinner = GameRoot::Loading()) spinner->Hide(true, {});
                                     if (row) return row->OnClaimed(success);
                                     // The row is gone but the rewards were granted, so the
                                     // receipt opens from the captured copy of the post.
                                     if (success) ShowReceipt(post);
                                 }});
}

void ItemMail::ShowReceipt(const Post& received) {
    GameRoot::UISystem().OpenUI<PopupMailReceive>(
        {GameRoot::Lifetime(), [received](PopupMailReceive& popup) { popup.Init(received); }});
}

void ItemMail::OnClaimed(bool success) {
    if (!success) {
        if (postData) {
            // After a failure the button comes back only if the mail can still be taken at this
            // moment.
            receiveBtn->SetInteractable(postData->isCanReceive && postData->expireAt > MailTimeUtility::GetKstNow());
        }
        return;
    }
    // The granted rewards are the server's, which may differ from what the mail showed.
    Post received = *std::exchange(postData, std::nullopt);
    // The exchange above emptied postData, so a late tick or click returns at once. Destroying the
    // row before OnMailClaimed lets the box recognise it as going and take it out of postList.
    Object().Destroy();
    ShowReceipt(received);
    if (auto* box = Object().GetInParents<PopupMailBox>()) box->OnMailClaimed();
}

// The box

void PopupMailBox::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("emptyRoot", emptyRoot);
    fields.Link("listRoot", listRoot);
    fields.Link("listContent", listContent);
}

void PopupMailBox::OnActivate() {
    UIBase::OnActivate();
    // Without this, activating twice would leave two subscriptions and rebuild the list twice for
    // each update.
    listUpdates.Clear();
    Mail().OnMailListUpdated.Add(listUpdates, [this] { RefreshList(); });
}

void PopupMailBox::OnDeactivate() {
    listUpdates.Clear();
}

void PopupMailBox::RefreshList() {
    if (Object().IsActiveInHierarchy()) Init();
}

void PopupMailBox::Init() {
    // Stops a rebuild from starting inside another one, which would change postList while it is
    // being filled.
    if (isRefreshing) return;
    isRefreshing = true;
    for (const Ref<SceneObject>& row : postList) {
        if (row) row->Destroy();
    }
    postList.clear();
    // The silent form is used because the rows are about to be built anyway, and an announcement
    // would call back into this popup.
    Mail().DiscardInvisibleMails();
    Mail().RefreshTexts();
    // A copy, so the loop stays valid if the mail property changes its list while rows are being
    // made.
    const std::vector<Post> posts = Mail().MailList();
    ShowEmpty(posts.empty());
    for (const Post& post : posts) {
        Guarded([&] {
            SceneObject& row = Templates::Instantiate(ItemMail::kTemplate, listContent.Get());
            auto* item = row.Get<ItemMail>();
            if (!item) return;
            item->Init(post);
            postList.push_back(&row);
        });
    }
    isRefreshing = false;
}

// Removes just the claimed row instead of rebuilding all of them. Whether the box is empty is read
// from the mail property, not from the rows.
void PopupMailBox::OnMailClaimed() {
    std::erase_if(postList, [](const Ref<SceneObject>& row) { return !row || row->IsBeingDestroyed(); });
    ShowEmpty(Mail().MailList().empty());
}

void PopupMailBox::ShowEmpty(bool empty) {
    emptyRoot->SetActive(empty);
    listRoot->SetActive(!empty);
}

// The receipt

void PopupMailReceive::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("itemArticles", itemArticles);
}

void PopupMailReceive::Init(const Post& post) {
    // Returning here leaves the slots as they are, whereas Fill with an empty list would hide
    // them.
    if (post.rewards.empty() || itemArticles.empty()) return;
    MailArticle::Fill(MailArticle::From(post.rewards), itemArticles);
}
