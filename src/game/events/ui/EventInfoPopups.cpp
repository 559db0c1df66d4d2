/*
 * Shows what the seasonal event pays, taken from the missions of its first regular theme. One
 * popup names the stage that opens the event and shows three headline rewards; its button opens
 * another that lists all rewards, the normal and the premium ones apart. For that list, equal
 * rewards are first summed in plain vectors, and only then is one cell made for each entry.
 */
#include "game/events/ui/EventInfoPopups.h"

#include "core/BigInt.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigEnums.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/SeasonalGuestOffer.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupEventOpenInfo);
REGISTER_COMPONENT(PopupEventSeasonInfo);
REGISTER_COMPONENT(PopupEventRewardInfo);

namespace {

using Morvasta::EventSystem;

constexpr int kCostume = static_cast<int>(Config::RewardType::Costume);
constexpr std::size_t kHeadlineRewards = 3;

}  // namespace

void PopupEventOpenInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("text_Unlock", text_Unlock);
    fields.Link("btnRewardMore", btnRewardMore);
    fields.Links("list_article", list_article);
}

void PopupEventOpenInfo::OnCreate() {
    UIBase::OnCreate();
    btnRewardMore->onClick.Add(this, &PopupEventOpenInfo::OnClick_MoreReward);
}

void PopupEventOpenInfo::OnShowBefore() {
    UIBase::OnShowBefore();
    const auto open = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::eventopen));
    // Without the opening row or its stage, the label keeps the text it has.
    const auto stage = open ? Morvasta::StageSet::GetData(open->open_stage) : nullptr;
    if (stage) {
        text_Unlock->SetText(
            LocalizeExtention::GetFormat("str_popup_event_condition", LocalizeExtention::GetString(stage->stage_name)));
    }
    // The first regular theme's last three missions, which pay the most.
    const auto missions = Morvasta::ThemeMissions(EventSystem::FirstEventTheme);
    // The sizes are unsigned, so with fewer than three missions the subtraction below would wrap
    // round.
    if (missions.size() < kHeadlineRewards) return;
    for (std::size_t i = 0; i < kHeadlineRewards && i < list_article.size(); ++i) {
        // With 20 missions the cells take rows 17, 18 and 19, so the last mission stands last.
        const auto* row = missions[missions.size() - kHeadlineRewards + i];
        list_article[i]->Set(row->premium_element_type, row->premium_element_idx, row->premium_element_grade,
                             BigInt(row->premium_element_count));
    }
}

void PopupEventOpenInfo::OnClick_MoreReward() {
    GameRoot::UISystem().OpenUI<PopupEventRewardInfo>();
}

void PopupEventRewardInfo::RewardData::SetData(int rewardType, int rewardIdx, int rewardGrade, int rewardCount) {
    type = rewardType;
    idx = rewardIdx;
    grade = rewardGrade;
    count = rewardCount;
}

bool PopupEventRewardInfo::RewardData::IsEqual(int rewardType, int rewardIdx, int rewardGrade) const {
    // A costume does not even equal the same costume, so two of them make two entries. The count
    // plays no part.
    return type != kCostume && type == rewardType && idx == rewardIdx && grade == rewardGrade;
}

void PopupEventRewardInfo::AddTo(std::vector<RewardData>& list, int type, int idx, int grade, int count) {
    for (RewardData& entry : list) {
        // Leaves at the first match: 10 and then 15 of one kind become a single entry of 25, at
        // the place where the kind first appeared.
        if (entry.IsEqual(type, idx, grade)) return entry.AddCount(count);
    }
    list.emplace_back().SetData(type, idx, grade, count);
}

void PopupEventRewardInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("customerBanner", customerBanner);
    fields.Link("parent_Normal", parent_Normal);
    fields.Link("parent_Premium", parent_Premium);
}

void PopupEventRewardInfo::OnShowBefore() {
    UIBase::OnShowBefore();
    Init();
}

void PopupEventRewardInfo::Init() {
    // The exchange sets the flag and returns its old value. The cells are added under their
    // parents, so a second run would list every reward twice.
    if (std::exchange(isInit, true)) return;
    customerBanner->SetInfo(EventSystem::FirstEventTheme, false, 0);
    std::vector<RewardData> normal;
    std::vector<RewardData> premium;
    // Each mission gives one reward to either list, and the two are never summed together.
    for (const auto* row : Morvasta::ThemeMissions(EventSystem::FirstEventTheme)) {
        AddTo(normal, row->normal_element_type, row->normal_element_idx, row->normal_element_grade,
              row->normal_element_count);
        AddTo(premium, row->premium_element_type, row->premium_element_idx, row->premium_element_grade,
              row->premium_element_count);
    }
    const auto fill = [](const std::vector<RewardData>& list, SceneObject& parent) {
        for (const RewardData& entry : list) {
            SceneObject& cell = Templates::Instantiate("Widgets/ItemArticle", &parent);
            cell.SetName("ItemArticle");
            if (auto* article = cell.Get<ItemArticle>()) {
                // The sums are kept as int up to this point, so a kind's total over the theme has
                // to fit one.
                article->Set(entry.type, entry.idx, entry.grade, BigInt(entry.count));
            }
        }
    };
    fill(normal, *parent_Normal);
    fill(premium, *parent_Premium);
}
