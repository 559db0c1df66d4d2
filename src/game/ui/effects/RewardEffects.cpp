/*
 * Sends a reward's picture flying or bursting over the screen and works out where on the HUD it
 * lands. The public functions settle the points, grant the reward first when asked, and then go
 * through Launch, apart from the gem mileage text. Launch instantiates a template under the UI
 * root, runs the caller's setup on its component and adds it to a per-app signal, which
 * LandRewardEffects raises and clears to end what is in the air. Granting does not wait for the
 * template, so a flight that cannot be built costs no reward.
 */
#include "game/ui/effects/RewardEffects.h"

#include <type_traits>

#include "core/AppScope.h"
#include "core/Signal.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/adventure/ui/HUDDailyAdventure.h"
#include "game/data/tables/CoreTables.h"
#include "game/events/ui/OneTimeEventShops.h"
#include "game/frame/GameRoot.h"
#include "game/minigames/merge/ui/PageMiniGame_Merge.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/Effects.h"
#include "game/ui/effects/RewardEffectParts.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

using Config::ContentsOpenType;
using Config::ItemType;
using Config::RewardType;

constexpr std::string_view kGoodsEffect = "UI/Component/GoodsEffect";
constexpr std::string_view kCurrencyEffect = "UI/Component/CurrencyEffect";
constexpr std::string_view kPiggyEffect = "UI/Component/PiggyEffect";
/// Just under the popups, for a reward that lands on the HUD behind one.
constexpr int kUnderOrder = 9999;
constexpr float kGemMileageSeconds = 0.8f;

// underOrder wins over order: with both set, an order of 5 still ends up as 9999. Without
// underOrder, an order of 1 or more is used as it is, and 0 or less leaves the template's own
// sorting alone, which is why callers without an order pass 0.
void ApplyOrder(SceneObject& made, bool underOrder, int order) {
    Canvas* canvas = made.Get<Canvas>();
    if (!canvas) return;
    if (underOrder) {
        canvas->SetSortingOrder(kUnderOrder);
    } else if (order >= 1) {
        canvas->SetSortingOrder(order);
    }
}

/// The flights in the air, each of which lands when asked.
struct Flights {
    Signal<> land;
};

/// Builds one flight over the screen and hands it its component; a flight that cannot be built shows nothing.
template <class T, class Setup>
void Launch(std::string_view address, Setup setup) {
    // The last popup and the shown pages are read now and not in the callback, because the screen
    // may have changed by the time the template is ready.
    const Ref<Morvasta::UIBase> popupAtLaunch = GameRoot::UISystem().GetOpenPopupLastUI();
    Catalogue::Instantiate(GameRoot::Lifetime(), std::string(address), GameRoot::UISystem().UIRootT.Get())
        .Then([setup, popupAtLaunch, pagesAtLaunch = GoodEffect::ShownPages()](SceneObject& made) {
            T* part = made.GetInChildren<T>();
            // A template without the expected component would have nothing to end it, so it is
            // destroyed. The setup, and OnEnd with it, is then not run.
            if (!part) return made.Destroy();
            // GoodEffect alone is told the launch screen. With a plain if, the call would have to
            // compile for the other component types too.
            if constexpr (std::is_same_v<T, GoodEffect>) part->SetScreenAtLaunch(popupAtLaunch.Get(), pagesAtLaunch);
            setup(made, *part);
            // Added after the setup, so that Land meets a part that already has what the caller
            // gave it.
            PerApp<Flights>().land.Add(*part, [part] { part->Land(); });
        });
}

void Grant(const std::vector<GameRewardData>& rewards) {
    UserDataSystem& user = GameRoot::UserData();
    for (const GameRewardData& reward : rewards) user.SetReward(reward.type, reward.idx, BigInt(reward.value), false);
}

// Stops at the shortest of types, indexes and values, so no list is read past its end. Grades may
// be shorter and are filled up with 0: three types, three indexes, two values and one grade give
// two rewards, the second with grade 0.
std::vector<GameRewardData> Zip(const std::vector<int>& types, const std::vector<int>& indexes,
                                const std::vector<int>& grades, const std::vector<BigInt>& values) {
    std::vector<GameRewardData> rewards;
    for (std::size_t i = 0; i < types.size() && i < indexes.size() && i < values.size(); ++i) {
        rewards.emplace_back(types[i], indexes[i], values[i].ToInt(), i < grades.size() ? grades[i] : 0);
    }
    return rewards;
}

}  // namespace

Vec2 ProjectUtility::RestaurantCameraCentre() {
    const InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get();
    return mode ? Vec2{mode->CamPixelWidth / 2, mode->CamPixelHeight / 2} : Vec2{0, 0};
}

void ProjectUtility::LandRewardEffects() {
    PerApp<Flights>().land.RaiseAndClear();
}

bool ProjectUtility::HasRewardScene() {
    return GameRoot::InGameSystem().CurInGame.Get() != nullptr;
}

void ProjectUtility::PlayRewardEffect(Vec2 startPos, const std::vector<GameRewardData>& rewards, Callback<> OnEnd,
                                      [[maybe_unused]] float delay, [[maybe_unused]] bool ispopup, bool reward,
                                      bool underOrder) {
    if (reward) Grant(rewards);
    if (!HasRewardScene()) return;
    RewardGetEffect(startPos, rewards, std::move(OnEnd), 0, false, underOrder);
}

void ProjectUtility::PlayRewardEffect(Vec2 startPos, const std::vector<int>& rewardType,
                                      const std::vector<int>& rewardIdx, const std::vector<int>& rewardGrade,
                                      const std::vector<BigInt>& value, Callback<> OnEnd, float delay, bool ispopup,
                                      bool reward, bool underOrder) {
    const std::vector<GameRewardData> rewards = Zip(rewardType, rewardIdx, rewardGrade, value);
    if (reward) {
        UserDataSystem& user = GameRoot::UserData();
        // Grants from the BigInt values and not from the zipped rewards, whose amounts went
        // through ToInt. Zip returns no more entries than the shortest of the three lists, so i is
        // in range for each of them.
        for (std::size_t i = 0; i < rewards.size(); ++i) user.SetReward(rewardType[i], rewardIdx[i], value[i], false);
    }
    // The reward flag goes on as false, since the loop above has done the granting; true would
    // grant a second time.
    PlayRewardEffect(startPos, rewards, std::move(OnEnd), delay, ispopup, false, underOrder);
}

void ProjectUtility::PlayRewardEffect(Vec2 startPos, int rewardType, int rewardIdx, int rewardGrade,
                                      const BigInt& value, Callback<> OnEnd, [[maybe_unused]] float delay,
                                      [[maybe_unused]] bool ispopup, bool reward, bool underOrder) {
    if (reward) GameRoot::UserData().SetReward(rewardType, rewardIdx, value, false);
    if (!HasRewardScene()) return;
    // The capture by value copies the amount too, although value is a reference: the setup may run
    // after this function has returned.
    Launch<GetRewardEffect>(GetRewardEffect::kPath, [=](SceneObject& made, GetRewardEffect& burst) {
        burst.Init(startPos, rewardType, rewardIdx, rewardGrade, value, OnEnd);
        ApplyOrder(made, underOrder, 0);
    });
}

void ProjectUtility::RewardGetEffect(Vec2 pos, const std::vector<GameRewardData>& rewards, Callback<> OnEnd,
                                     [[maybe_unused]] float delay, [[maybe_unused]] bool isreward, bool underOrder) {
    Launch<GetRewardEffect>(GetRewardEffect::kPath, [=](SceneObject& made, GetRewardEffect& burst) {
        burst.Init(pos, rewards, OnEnd);
        ApplyOrder(made, underOrder, 0);
    });
}

void ProjectUtility::PlayGoodsEffect(Vec2 startPos, int rewardType, int rewardIdx, int rewardGrade, const BigInt& value,
                                     bool isCenterStart, Callback<> OnEnd, float delay, std::string viewText,
                                     bool ispopup, bool reward, bool underOrder, bool useOneMode, bool currencyMany,
                                     int order) {
    if (!HasRewardScene()) {
        // Granted here as well, because the ordinary path grants further down, after the end point
        // is found, and this branch returns before that.
        if (reward) GameRoot::UserData().SetReward(rewardType, rewardIdx, value, false);
        return;
    }
    const Vec2 start = isCenterStart ? RestaurantCameraCentre() : startPos;
    const Vec2 end = GameRoot::GetRewardEndPos(rewardType, rewardIdx, ispopup);
    if (reward) GameRoot::UserData().SetReward(rewardType, rewardIdx, value, false);
    GoodsGetEffect(start, start, end, rewardType, rewardIdx, rewardGrade, value, std::move(OnEnd), delay,
                   std::move(viewText), reward, underOrder, "Show", useOneMode, currencyMany, order);
}

void ProjectUtility::GoodsGetEffect(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int goodsType,
                                    int goodsIdx, int goodsGrade, const BigInt& goodsCnt, Callback<> OnEnd, float delay,
                                    std::string viewText, bool isreward, bool underOrder, std::string ani,
                                    bool useOneMode, bool currencyMany, int order) {
    // A currency gets the shower template, which takes no middle point, grade, text or clip name.
    // useOneMode sends it down the single-icon path like other goods. The return in this branch
    // keeps an icon from flying on top of the shower.
    if (goodsType == static_cast<int>(RewardType::Currency) && !useOneMode) {
        Launch<CurrencyEffect>(kCurrencyEffect, [=](SceneObject& made, CurrencyEffect& shower) {
            shower.Set(goodsIdx, goodsCnt, worldStartPos, worldEndPos, OnEnd, delay, currencyMany);
            ApplyOrder(made, underOrder, order);
        });
        return;
    }
    Launch<GoodEffect>(kGoodsEffect, [=](SceneObject& made, GoodEffect& flight) {
        flight.Set(worldStartPos, worldMiddlePos, worldEndPos, goodsType, goodsIdx, goodsGrade, goodsCnt, OnEnd, delay,
                   viewText, isreward, ani);
        ApplyOrder(made, underOrder, 0);
    });
}

void ProjectUtility::GoodsGetEffect(Vec2 worldStartPos, Vec2 worldEndPos, [[maybe_unused]] int goodsType, int goodsIdx,
                                    const BigInt& goodsCnt, Callback<> OnEnd) {
    // goodsType is not looked at, so goodsIdx is taken as a currency index whatever the type. This
    // overload of Set takes the points first and has no delay.
    Launch<CurrencyEffect>(kCurrencyEffect, [=](SceneObject&, CurrencyEffect& shower) {
        shower.Set(worldStartPos, worldEndPos, goodsIdx, goodsCnt, OnEnd);
    });
}

void ProjectUtility::PlayCurveEffect(Vec2 startPos, int rewardType, int rewardIdx, int rewardGrade, Callback<> OnEnd,
                                     float delay, bool ispopup, bool underOrder) {
    // The end is fixed at the call, so a popup that opens or closes while the template loads does
    // not move the landing point.
    const Vec2 end = GameRoot::GetRewardEndPos(rewardType, rewardIdx, ispopup);
    Launch<GoodEffect>(kGoodsEffect, [=](SceneObject& made, GoodEffect& flight) {
        flight.SetCurveMove(startPos, end, rewardType, rewardIdx, rewardGrade, OnEnd, delay);
        ApplyOrder(made, underOrder, 0);
    });
}

void ProjectUtility::IconGetEffect(Vec2 worldStartPos, Vec2 worldEndPos, std::string_view Icon, Callback<> OnEnd,
                                   bool isCenter, std::string clipName, Callback<GoodEffect&> OnLoad) {
    const Vec2 middle = isCenter ? RestaurantCameraCentre() : worldStartPos;
    // Icon is a view, and copying a view does not keep its characters alive. The string made here
    // does, until the setup has run.
    Launch<GoodEffect>(kGoodsEffect, [=, icon = std::string(Icon)](SceneObject&, GoodEffect& flight) {
        OnLoad(flight);
        flight.SetPlayIcon(worldStartPos, middle, worldEndPos, icon, OnEnd, 0, clipName);
    });
}

void ProjectUtility::IconGetEffect(Vec2 worldStartPos, Vec2 worldEndPos, const Sprite& Icon, Callback<> OnEnd,
                                   bool isCenter, std::string clipName, Callback<GoodEffect&> OnLoad, int order) {
    const Vec2 middle = isCenter ? RestaurantCameraCentre() : worldStartPos;
    Launch<GoodEffect>(kGoodsEffect, [=](SceneObject& made, GoodEffect& flight) {
        OnLoad(flight);
        flight.SetPlayIcon(worldStartPos, middle, worldEndPos, Icon, OnEnd, 0, clipName);
        ApplyOrder(made, false, order);
    });
}

void ProjectUtility::PackageGetEffect(Vec2 worldEndPos, int packageIdx, Callback<> OnEnd) {
    const Vec2 centre = RestaurantCameraCentre();
    Launch<GoodEffect>(kGoodsEffect, [=](SceneObject&, GoodEffect& flight) {
        flight.SetPackage(centre, centre, worldEndPos, packageIdx, OnEnd, 0);
    });
}

void ProjectUtility::PiggyGetEffect(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int goodsType,
                                    int goodsIdx, int goodsGrade, const BigInt& goodsCnt, Callback<> OnEnd, float delay,
                                    std::string viewText, bool isreward, bool underOrder, std::string ani) {
    // Unlike GoodsGetEffect this has no branch for currencies, so they too travel as one flight of
    // the piggy template.
    Launch<GoodEffect>(kPiggyEffect, [=](SceneObject& made, GoodEffect& flight) {
        flight.Set(worldStartPos, worldMiddlePos, worldEndPos, goodsType, goodsIdx, goodsGrade, goodsCnt, OnEnd, delay,
                   viewText, isreward, ani);
        ApplyOrder(made, underOrder, 0);
    });
}

void ProjectUtility::PlayGemMileageEffect(Vec2 pos, int gem) {
    if (!ContentsOpenCheck(ContentsOpenType::badge, true)) return;
    // Played by the effect system and not by Launch, so it is not in the signal that
    // LandRewardEffects raises. It is set to remove itself after 0.8 seconds instead.
    GameRoot::EffectSystem().Play<GemMileageEffect>(pos, {GameRoot::Lifetime(), [gem](GemMileageEffect& effect) {
                                                              effect.SetAutoRemove(true, kGemMileageSeconds);
                                                              effect.SetText(gem);
                                                          }});
}

// Picks the landing point by reward type and, for items, by the type in the item's table row. A
// missing HUD, an unknown item or a type without a case gives (0, 0), so callers need no check of
// their own before they launch.
Vec2 GameRoot::GetRewardEndPos(int rewardType, int rewardIdx, [[maybe_unused]] bool ispopup) {
    constexpr Vec2 kOrigin{0, 0};
    const HUDTotal* hud = UISystem().GetUI<HUDTotal>();
    switch (static_cast<RewardType>(rewardType)) {
        case RewardType::Currency:
            // In the daily adventure currencies land on that mode's own HUD. If it is missing the
            // result is the origin, and the total HUD is not tried.
            if (CurGameType() == GameType::DailyAdventure) {
                const HUDDailyAdventure* run = UISystem().GetUI<HUDDailyAdventure>();
                return run ? run->GetHUDWorldPos(rewardIdx) : kOrigin;
            }
            return hud ? hud->GetHUDWorldPos(static_cast<Config::CurrencyID>(rewardIdx)) : kOrigin;
        case RewardType::Item: {
            const auto row = Morvasta::ItemInfo::GetData(rewardIdx);
            // Checked once here so that the item cases below can use hud and row without a test. A
            // merge heart therefore needs the HUD to exist as well, though its point comes from
            // the page.
            if (!hud || !row) return kOrigin;
            switch (static_cast<ItemType>(row->type)) {
                case ItemType::SuitcaseKey: return hud->GetShopPos();
                case ItemType::Treat: {
                    // While the treat popup is up, a token lands on its own treat's cell.
                    const auto* popup = GameRoot::UISystem().GetUI<PopupTreat>();
                    const ItemTreat* cell = popup && popup->IsShown() ? popup->GetItemTreat(rewardIdx) : nullptr;
                    // A popup that is hidden, or that has no cell for this treat, falls back to
                    // the treat place on the HUD.
                    return cell ? cell->GetBtnPos()->Position() : hud->GetTreatPos();
                }
                case ItemType::ClothEvent: return hud->GetEventPos();
                case ItemType::OneTime: {
                    const auto* shop = GameRoot::UISystem().GetUI<PopupCatDayEventShop>();
                    return shop && shop->IsShown() ? shop->GetMatEndPos() : hud->GetOneTimeEventPos();
                }
                case ItemType::DailyAdventureTicket: return hud->GetDailyAdventureTicketPos();
                case ItemType::MiniGameMergeHeart: {
                    const auto* page = GameRoot::UISystem().GetUI<PageMiniGame_Merge>();
                    return page && page->IsShown() ? page->GetHeartPos() : kOrigin;
                }
                default: return kOrigin;
            }
        }
        case RewardType::Costume: return hud ? hud->GetCostumePos() : kOrigin;
        case RewardType::Badge: return hud ? hud->GetBadgePos() : kOrigin;
        default: return kOrigin;
    }
}
