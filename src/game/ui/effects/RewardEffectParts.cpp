/*
 * Animates rewards over the UI in three forms: a single icon in flight, a shower of currency, and
 * a burst of icons at one point. Each set-up method stores the caller's callback, fills in sprites
 * and texts, and starts tweens or a clip that later lead to the finish. Finishing means running
 * the callback and then destroying the whole instance through Release, with the HUD's currency
 * brought up to date beforehand. The Land methods cut the animation short and go straight to that
 * finish. A flying icon also checks on each frame whether a newer popup or page covers it.
 */
#include "game/ui/effects/RewardEffectParts.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(GoodEffect);
REGISTER_COMPONENT(CurrencyEffect);
REGISTER_COMPONENT(GetRewardEffect);

namespace {

using Config::CurrencyID;
using Config::RewardType;

constexpr float kShowerSeconds = 1.6f;
constexpr float kShowerLingers = 3.5f;
constexpr float kScatter = 50;
// Delay and gathering add up to the 1.6 seconds of kShowerSeconds, so in a shower without a wait
// the coins come together just as their group lands.
constexpr float kGatherDelay = 1;
constexpr float kGatherSeconds = 0.6f;
constexpr float kTitleWait = 1.5f;
constexpr float kReleaseAfter = 1;
constexpr float kIconMostSize = 100;
constexpr int kMostBurstIcons = 6;
constexpr int kNoAdsPackage = 12;
/// The amount of a shower stands over its coins, in screen pixels.
constexpr Vec2 kCountAbove{0, 90};

// Money gets the game's shortened form and everything else is written out in full. Both type and
// index must match: Money's index under another reward type is not money.
std::string AmountText(int type, int idx, const BigInt& amount) {
    const bool isMoney = type == static_cast<int>(RewardType::Currency) && idx == static_cast<int>(CurrencyID::Money);
    return isMoney ? Morvasta::MvUtility::CalculateMoneyToString(amount) : amount.ToString();
}

void Switch(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void PlayParticles(SceneObject& object) {
    // Inactive emitters are included because a group or hit effect may still be switched off when
    // this runs. Clearing first drops particles left from an earlier run.
    for (ParticleEmitter* emitter : object.GetAllInChildren<ParticleEmitter>(Search::IncludeInactive)) {
        emitter->Clear();
        emitter->Play();
    }
}

Sprite FindIcon(std::string_view name) {
    // The order decides which atlas wins when several hold the same name. All four lookups are
    // made before the loop starts, even if the first one succeeds.
    for (const Sprite& sprite : {Config::GetHUDImage(name), Config::GetDynamicShop(name), Config::GetDynamicImg(name),
                                 Config::GetCommonImg(name)}) {
        if (sprite) return sprite;
    }
    return {};
}

/// Keeps a step from leaving the plane of the screen.
void FlattenAfter(const Tween& step, SceneObject& object) {
    step.OnUpdate({object, [&object] { object.SetLocalPosition(object.LocalPosition()); }});
}

/// Destroys the whole instance that a flight belongs to, which hangs under the UI root.
void Release(SceneObject& part) {
    // Climbs until the parent is the UI root, so a part nested deep in a template takes its whole
    // template with it. If the UI root is not among its ancestors, the topmost ancestor is
    // destroyed instead.
    SceneObject* instance = &part;
    const SceneObject* root = GameRoot::UISystem().UIRootT.Get();
    while (instance->Parent() && instance->Parent() != root) instance = instance->Parent();
    instance->Destroy();
}

}  // namespace

// The links declared with Link are used below without a null check, while those declared with
// OptionalLink are tested before each use. Moving a field from one kind to the other means
// changing its uses as well.
void GoodEffect::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.OptionalLink("Bg", Bg);
    fields.OptionalLink("Frame", Frame);
    fields.Link("animator", animator);
    fields.Value("first-move-time", firstMoveTime);
    fields.Value("second-move-time", secondMoveTime);
    fields.Value("first-effect-time", firstEffectTime);
    fields.Value("icon-idle-scale", iconIdleScale);
    fields.OptionalLink("itemCnt", itemCnt);
    fields.OptionalLink("hitEffect", hitEffect);
    fields.OptionalLink("titleText", titleText);
    fields.Link("ClothEffect", ClothEffect);
}

// Without this call the remembered popup is null and the page list is empty, so any popup or page
// on show counts as covering the flight.
void GoodEffect::SetScreenAtLaunch(Morvasta::UIBase* popup, std::vector<Ref<Morvasta::UIBase>> pages) {
    popupAtLaunch = popup;
    pagesAtLaunch = std::move(pages);
}

std::vector<Ref<Morvasta::UIBase>> GoodEffect::ShownPages() {
    // The HUD's own pages hang under a root of their own, beneath the flights.
    const SceneObject* root = GameRoot::UISystem().UIRootT.Get();
    std::vector<Ref<Morvasta::UIBase>> pages;
    for (SceneObject* shown : GameRoot::UISystem().GetOpendedUI()) {
        // A null ui stands both for an object that is not directly under the UI root and for one
        // that has no UIBase.
        Morvasta::UIBase* ui = shown->Parent() == root ? shown->Get<Morvasta::UIBase>() : nullptr;
        if (ui && ui->UIType() == Morvasta::UIBaseType::Page) pages.emplace_back(*ui);
    }
    return pages;
}

void GoodEffect::OnFrame() {
    // The group exists only once Begin has run, so an instance that has not been launched is left
    // alone.
    if (!fade) return;
    const bool covered = IsCovered();
    // The alpha is set anew each frame, so the flight reappears when the cover closes. The
    // sparkles do not: nothing here switches them on again.
    fade->alpha = covered ? 0.0f : 1.0f;
    // Sparkles take no part in the fade: a covered flight leaves its trail behind.
    if (covered && ClothEffect) ClothEffect->SetActive(false);
}

bool GoodEffect::IsCovered() const {
    const Morvasta::UIBase* top = GameRoot::UISystem().GetOpenPopupLastUI();
    // The popup that was on top at launch does not hide the flight, since the flight was started
    // over it. Another one counts only once it is actually shown.
    if (top && top != popupAtLaunch.Get() && top->IsShown()) return true;
    // A page covers the HUD that the flight is bound for.
    return std::ranges::any_of(ShownPages(), [this](const Ref<Morvasta::UIBase>& page) {
        return std::ranges::find(pagesAtLaunch, page) == pagesAtLaunch.end();
    });
}

// Common start of every flight. It must come before the caller's own settings, because it switches
// the sparkles and the hit effect off and places the object from which later moves are measured.
void GoodEffect::Begin(Vec2 worldStartPos) {
    fade = Object().GetOrAdd<CanvasGroup>();
    // The icon and the count are switched on at the end of the frame, after the caller has given
    // them their sprite and text. Switching the count off during set-up would be undone here, so
    // flights without an amount give it an empty text instead.
    Timers::EndOfFrame({this, [this] {
                            icon->SetActive(true);
                            if (itemCnt) itemCnt->SetActive(true);
                        }});
    Object().SetPosition(worldStartPos);
    ClothEffect->SetActive(false);
    Switch(hitEffect, false);
}

void GoodEffect::Set(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int goodsType, int goodsIdx,
                     int goodsGrade, const BigInt& goodsCnt, Callback<> OnEnd, float delay, const std::string& viewText,
                     [[maybe_unused]] bool isreward, const std::string& aniName) {
    Begin(worldStartPos);
    onEnd = std::move(OnEnd);
    // Only costumes use the grade for their icon; other rewards are looked up with -1 in its
    // place.
    icon->SetSprite(goodsType == static_cast<int>(RewardType::Costume)
                        ? CostumeLook::Icon(goodsIdx, goodsGrade)
                        : ProjectUtility::GetRewardIconImg(static_cast<RewardType>(goodsType), goodsIdx, -1));
    if (titleText) {
        titleText->SetActive(!viewText.empty());
        titleText->SetText(viewText);
    }
    if (itemCnt) {
        const bool isMoney =
            goodsType == static_cast<int>(RewardType::Currency) && goodsIdx == static_cast<int>(CurrencyID::Money);
        // A count of zero is left blank, except for money, which is written even at zero.
        itemCnt->SetText(isMoney || goodsCnt != BigInt(0) ? AmountText(goodsType, goodsIdx, goodsCnt) : "");
    }
    // Zero means that there is no currency to bring up to date on arrival.
    syncCurrency = goodsType == static_cast<int>(RewardType::Currency) ? goodsIdx : 0;
    animator->PlayFromStart(aniName);
    Fly(worldMiddlePos, worldEndPos, delay, !viewText.empty());
}

void GoodEffect::SetPlayIcon(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, const std::string& Icon,
                             Callback<> OnEnd, float delay, const std::string& clipName) {
    // Passing a Sprite selects the other overload, which sets the sprite and starts the flight.
    // The size is read only after that.
    SetPlayIcon(worldStartPos, worldMiddlePos, worldEndPos, FindIcon(Icon), std::move(OnEnd), delay, clipName);
    const Vec2 size = icon->Object().Size();
    // Scales down to fit 100 by 100 and never up: 200 by 50 gives min(1, 0.5, 2) = 0.5 and becomes
    // 100 by 25, while 80 by 60 stays as it is. Treating sides below 1 as 1 avoids a division by
    // zero.
    const float fit = std::min({1.0f, kIconMostSize / std::max(size.x, 1.0f), kIconMostSize / std::max(size.y, 1.0f)});
    icon->Object().SetSizeDelta(Vec2{std::floor(size.x), std::floor(size.y)} * fit);
}

// Flies a bare icon: no amount, no title and no currency to bring up to date, so whatever should
// follow the arrival has to be in OnEnd.
void GoodEffect::SetPlayIcon(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, const Sprite& Icon,
                             Callback<> OnEnd, float delay, const std::string& clipName) {
    Begin(worldStartPos);
    onEnd = std::move(OnEnd);
    syncCurrency = 0;
    icon->SetSprite(Icon);
    if (itemCnt) itemCnt->SetText("");
    if (titleText) titleText->SetActive(false);
    animator->PlayFromStart(clipName);
    Fly(worldMiddlePos, worldEndPos, delay, false);
}

void GoodEffect::SetPackage(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int packageIdx, Callback<> OnEnd,
                            float delay) {
    std::string name;
    // This package is tested before the tables, so its icon comes from the define and not from a
    // shop row. Packages are then searched before the other goods, which matters if an index is in
    // both.
    if (packageIdx == kNoAdsPackage) {
        name = Morvasta::Define::Value("premium_hud_test") == 1 ? "HUD_Icon_Package_NoAds_02"
                                                                : "HUD_Icon_Package_NoAds_01";
    } else if (const auto row = Morvasta::ShopPackage::GetData(packageIdx)) {
        name = row->icon;
    } else if (const auto other = Morvasta::ShopEtc::GetData(packageIdx)) {
        // The shop's other goods offered in a package's place, such as the revenue x2, fly their own icon.
        return SetPlayIcon(worldStartPos, worldMiddlePos, worldEndPos, Config::GetDynamicImg(other->icon),
                           std::move(OnEnd), delay, "Show");
    }
    SetPlayIcon(worldStartPos, worldMiddlePos, worldEndPos, Config::GetHUDImage(name), std::move(OnEnd), delay, "Show");
}

// With the default times a flight takes 0.7 seconds to the middle, rests 0.7 and needs 1.5 to the
// end, so it arrives 2.9 seconds after the delay. A title adds 1.5 to the rest, making 4.4.
void GoodEffect::Fly(Vec2 worldMiddlePos, Vec2 worldEndPos, float delay, bool waitsForTitle) {
    SceneObject& self = Object();
    const Tween toMiddle = Tweens::Move(self, worldMiddlePos, firstMoveTime).SetEase(Ease::InQuart);
    const Tween toEnd = Tweens::Move(self, worldEndPos, secondMoveTime).SetEase(Ease::InQuart);
    // Hooked to the start of the second leg, so the clip changes when the icon leaves the middle
    // point and not when the sequence is built.
    toEnd.OnStart({this, [this] { animator->PlayFromStart("Hide"); }});
    FlattenAfter(toMiddle, self);
    FlattenAfter(toEnd, self);
    Tweens::Sequence(this)
        .AppendInterval(delay)
        .Append(toMiddle)
        .AppendInterval(firstEffectTime + (waitsForTitle ? kTitleWait : 0))
        .Append(toEnd)
        .OnComplete({this, &GoodEffect::Arrive});
}

// Bends the path by moving x and y on different timings. Three sequences share the same delay and
// each lasts 1 second after it: one nudges and then carries one axis, one carries the other axis
// evenly through, and one handles the scale. Changing one duration alone would break their common
// end.
void GoodEffect::SetCurveMove(Vec2 worldStartPos, Vec2 worldEndPos, int goodsType, int goodsIdx,
                              [[maybe_unused]] int goodsGrade, Callback<> OnEnd, float delay) {
    animator->SetEnabled(false);
    Begin(worldStartPos);
    // Has to follow Begin, which switches the sparkles off.
    ClothEffect->SetActive(true);
    if (hitEffect) hitEffect->SetLocalScale(2);
    // At scale zero the icon stays unseen through the delay, until the scale sequence opens it up
    // to 3.5 and then shrinks it to 0.3.
    Object().SetLocalScale(0);
    onEnd = std::move(OnEnd);
    syncCurrency = 0;
    if (goodsType != static_cast<int>(RewardType::Costume)) {
        icon->SetSprite(ProjectUtility::GetRewardIconImg(static_cast<RewardType>(goodsType), goodsIdx, -1));
    }
    if (itemCnt) itemCnt->SetText("");

    SceneObject& self = Object();
    // Right of the camera's centre, x first backs off by 50 and then runs to the end while y moves
    // steadily. Otherwise, the exact centre included, y backs off by 40 and x moves steadily.
    const bool fromRight = worldStartPos.x > ProjectUtility::RestaurantCameraCentre().x;
    // The nudge is relative to the local position read now, so Begin must already have placed the
    // object.
    const Tween nudge = fromRight ? Tweens::LocalMoveX(self, self.LocalPosition().x - 50, 0.4f)
                                  : Tweens::LocalMoveY(self, self.LocalPosition().y - 40, 0.4f);
    const Tween along = fromRight ? Tweens::MoveX(self, worldEndPos.x, 0.6f) : Tweens::MoveY(self, worldEndPos.y, 0.6f);
    const Tween across =
        fromRight ? Tweens::MoveY(self, worldEndPos.y, 1.0f) : Tweens::MoveX(self, worldEndPos.x, 1.0f);
    // Only this sequence reports completion, so Arrive runs once although three sequences finish
    // together.
    Tweens::Sequence(this)
        .AppendInterval(delay)
        .Append(nudge.SetEase(Ease::OutQuad))
        .Append(along.SetEase(Ease::InCubic))
        .OnComplete({this, [this] {
                         if (hitEffect) PlayParticles(*hitEffect);
                         icon->SetActive(false);
                         Arrive();
                     }});
    Tweens::Sequence(this).AppendInterval(delay).Append(across.SetEase(Ease::InQuad));
    Tweens::Sequence(this)
        .AppendInterval(delay)
        .Append(Tweens::Scale(self, 3.5f, 0.4f).SetEase(Ease::OutExpo))
        .Append(Tweens::Scale(self, 0.3f, 0.6f).SetEase(Ease::InExpo));
}

// The natural end of a flight. A covered flight skips the hit effect, but the sound, the currency
// update and the callback still happen, because the reward has to count whether or not it was
// seen.
void GoodEffect::Arrive() {
    if (hitEffect) {
        hitEffect->SetActive(!IsCovered());
        // With a hit effect the icon settles at its idle scale and the count disappears; without
        // one both stay as they are until the release.
        icon->Object().SetLocalScale(iconIdleScale);
        if (itemCnt) itemCnt->SetActive(false);
    }
    if (Bg) Bg->SetActive(false);
    if (Frame) Frame->SetActive(false);
    SoundPlayer::PlaySound("get", SoundPlayer::PeekLayer());
    // Comes before the callback, so that the caller finds the HUD's copy already up to date.
    if (syncCurrency > 0) GameRoot::UserData().SyncHUDCurrency(syncCurrency);
    onEnd.CallOnce();
    // The instance is kept for another second, which gives the hit effect time to show.
    ReleaseSoon();
}

// Leaves out the sound, the hit effect and the wait of a normal arrival.
void GoodEffect::Land() {
    // The sequences are owned by this component while the moves act on its object, so both have to
    // be killed.
    Tweens::KillOwnedBy(this);
    Tweens::Kill(&Object());
    if (syncCurrency > 0) GameRoot::UserData().SyncHUDCurrency(syncCurrency);
    onEnd.CallOnce();
    Release(Object());
}

void GoodEffect::ReleaseSoon() {
    Timers::After(kReleaseAfter, {this, [this] { Release(Object()); }});
}

void CurrencyEffect::Describe(Fields& fields) {
    fields.Link("GemItem", GemItem);
    fields.Link("GoldItem", GoldItem);
    fields.Link("ManyGold", ManyGold);
    fields.Link("EventPointItem", EventPointItem);
    fields.Link("RewardCount", RewardCount);
}

SceneObject& CurrencyEffect::GroupOf(int currencyID) const {
    if (currencyID == static_cast<int>(CurrencyID::Cash)) return *GemItem;
    if (currencyID == static_cast<int>(CurrencyID::EventQuestPoint)) return *EventPointItem;
    // Gold is the fallback: money and any other currency without a group of its own use it.
    return *GoldItem;
}

void CurrencyEffect::InitPos(SceneObject& targetObj) {
    for (SceneObject* coin : targetObj.Children()) {
        // A gathering tween still running from an earlier shower would pull the coin away from the
        // centre again. For the same reason this must run before Scatter, whose new tweens it
        // would otherwise kill.
        Tweens::Kill(coin);
        coin->SetLocalPosition({0, 0});
    }
}

void CurrencyEffect::Scatter(SceneObject& group) {
    const std::vector<SceneObject*> coins = group.Children();
    // The last child stays in the centre: of five, the first four are scattered by up to 50 along
    // each axis. Writing i + 1 on the left keeps an empty group from wrapping around, as size() -
    // 1 would.
    for (std::size_t i = 0; i + 1 < coins.size(); ++i) {
        coins[i]->SetLocalPosition({Random::Range(-kScatter, kScatter), Random::Range(-kScatter, kScatter)});
        Tweens::LocalMove(coins[i], {0, 0}, kGatherSeconds).SetEase(Ease::InQuart).SetDelay(kGatherDelay);
    }
}

void CurrencyEffect::ShowGroup(SceneObject& group) {
    group.SetActive(true);
    PlayParticles(group);
}

// The shower with a wait. It lands 1.6 seconds after the delay, lingers for 3.5, and only then
// hides its coins and runs OnEnd, at 5.1 seconds; the instance goes one second later.
void CurrencyEffect::Set(int currencyID, const BigInt& currencyCount, Vec2 worldStartPos, Vec2 worldEndPos,
                         Callback<> OnEnd, float delay, bool isMany) {
    RewardCount->SetText(currencyID == static_cast<int>(CurrencyID::Cash)
                             ? currencyCount.ToString()
                             : Morvasta::MvUtility::CalculateMoneyToString(currencyCount));
    // All groups start hidden, and the chosen one is placed and scattered unseen until ShowGroup
    // runs after the delay.
    GemItem->SetActive(false);
    GoldItem->SetActive(false);
    EventPointItem->SetActive(false);
    ManyGold->SetActive(isMany);
    onEnd = std::move(OnEnd);
    SceneObject& group = GroupOf(currencyID);
    group.SetPosition(worldStartPos);
    // The amount does not travel with the coins. It shows from the start, during the delay too: a
    // start at (200, 300) puts it at (200, 390).
    RewardCount->Object().SetPosition(worldStartPos + kCountAbove);
    RewardCount->SetActive(true);
    InitPos(group);
    Scatter(group);

    const Tween fly = Tweens::Move(group, worldEndPos, kShowerSeconds).SetEase(Ease::InExpo);
    FlattenAfter(fly, group);
    Tweens::Sequence(this)
        .AppendInterval(delay)
        .AppendCallback({this, [this, &group] { ShowGroup(group); }})
        .Append(fly)
        .AppendCallback({this,
                         [this] {
                             GameRoot::UserData().SyncHUDCurrency(-1);
                             SoundPlayer::PlaySound("get", SoundLayer::Main);
                             // The amount has come with the shower, and would otherwise hang over what opens next.
                             RewardCount->SetActive(false);
                         }})
        .AppendInterval(kShowerLingers)
        .AppendCallback({this, [this, &group] {
                             group.SetActive(false);
                             onEnd.CallOnce();
                             Timers::After(kReleaseAfter, {this, [this] { Release(Object()); }});
                         }});
}

// The shower without a wait. The amount waits hidden at the end point and appears on landing, at
// 1.6 seconds. OnEnd runs in that same step and not after a linger, and two seconds later the
// instance is destroyed.
void CurrencyEffect::Set(Vec2 worldStartPos, Vec2 worldEndPos, int goodIdx, const BigInt& currencyCount,
                         Callback<> OnEnd) {
    RewardCount->SetText(goodIdx == static_cast<int>(CurrencyID::Money)
                             ? Morvasta::MvUtility::CalculateMoneyToString(currencyCount)
                             : currencyCount.ToString());
    RewardCount->Object().SetPosition(worldEndPos);
    RewardCount->SetActive(false);
    GemItem->SetActive(false);
    GoldItem->SetActive(false);
    EventPointItem->SetActive(false);
    ManyGold->SetActive(false);
    onEnd = std::move(OnEnd);
    SceneObject& group = GroupOf(goodIdx);
    group.SetPosition(worldStartPos);
    InitPos(group);
    Scatter(group);
    const Tween fly = Tweens::Move(group, worldEndPos, kShowerSeconds).SetEase(Ease::InExpo);
    FlattenAfter(fly, group);
    Tweens::Sequence(this)
        .AppendCallback({this, [this, &group] { ShowGroup(group); }})
        .Append(fly)
        .AppendCallback({this, [this, &group] {
                             GameRoot::UserData().SyncHUDCurrency(-1);
                             SoundPlayer::PlaySound("get", SoundLayer::Main);
                             RewardCount->SetActive(true);
                             onEnd.CallOnce();
                             Timers::After(2, {this, [this, &group] {
                                                   group.SetActive(false);
                                                   Release(Object());
                                               }});
                         }});
}

// Each coin has its own gathering tween, so killing the sequences and the group's move is not
// enough. All three groups are gone through, since the one in use is not remembered.
void CurrencyEffect::Land() {
    Tweens::KillOwnedBy(this);
    for (SceneObject* group : {GemItem.Get(), GoldItem.Get(), EventPointItem.Get()}) {
        if (!group) continue;
        Tweens::Kill(group);
        for (SceneObject* coin : group->Children()) Tweens::Kill(coin);
    }
    GameRoot::UserData().SyncHUDCurrency(-1);
    onEnd.CallOnce();
    Release(Object());
}

void GetRewardEffect::Describe(Fields& fields) {
    fields.Link("anim", anim);
    fields.Links("goodsImgArr", goodsImgArr);
    fields.Link("countText", countText);
    // Makes OnHide callable by name from outside the code. Apart from Land, it is the only way a
    // burst runs its callback and is destroyed.
    fields.Method("OnHide", [this] { OnHide(); });
}

void GetRewardEffect::Init(Vec2 position, int rewardType, int rewardIdx, int rewardGrade, const BigInt& rewardCount,
                           Callback<> onEnd) {
    // A burst of one carries its amount as a whole number; amounts beyond that are shown by the count alone.
    Init(position, {GameRewardData(rewardType, rewardIdx, 0, rewardGrade)}, std::move(onEnd));
    const bool isCostume = rewardType == static_cast<int>(RewardType::Costume);
    // These lines must follow the inner Init, which has already set the label from the zero amount
    // passed to it; the real amount replaces that here.
    countText->SetActive(!isCostume);
    countText->SetText("+" + AmountText(rewardType, rewardIdx, rewardCount));
}

void GetRewardEffect::Init(Vec2 position, const std::vector<GameRewardData>& rewards, Callback<> onEnd) {
    onEndEvent = std::move(onEnd);
    Object().SetPosition(position);
    // An amount makes sense only for one reward that is not a costume; bursts of several show
    // icons alone.
    const bool single = rewards.size() == 1 && rewards[0].Type() != RewardType::Costume;
    countText->SetActive(single);
    if (single) countText->SetText("+" + AmountText(rewards[0].type, rewards[0].idx, BigInt(rewards[0].value)));
    int filled = 0;
    // Slots are switched through their parents, so whatever surrounds an icon goes with it. All
    // are cleared first, leaving none on from the layout.
    for (const Ref<Image>& slot : goodsImgArr) slot->Object().Parent()->SetActive(false);
    for (const GameRewardData& reward : rewards) {
        // Rewards beyond the number of slots are not drawn: with six slots, eight rewards show the
        // first six.
        if (filled >= static_cast<int>(goodsImgArr.size())) break;
        const Ref<Image>& slot = goodsImgArr[filled++];
        slot->Object().Parent()->SetActive(true);
        slot->SetSprite(reward.Type() == RewardType::Costume
                            ? CostumeLook::Icon(reward.idx, reward.grade)
                            : ProjectUtility::GetRewardIconImg(reward.Type(), reward.idx, reward.grade));
    }
    GameRoot::UserData().SyncHUDCurrency(-1);
    // The clip is chosen by the number of filled slots: three give "Show_03". An empty list still
    // plays "Show_01", so the burst has a clip to run.
    anim->PlayFromStart(Format("Show_{0:00}", std::clamp(filled, 1, kMostBurstIcons)));
}

void GetRewardEffect::OnHide() {
    onEndEvent.CallOnce();
    Release(Object());
}

void GetRewardEffect::Land() {
    // The clip is stopped first, so that it does not reach its own end and call OnHide again.
    anim->SetEnabled(false);
    OnHide();
}
