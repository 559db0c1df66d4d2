/*
 * Fills and times the small widgets that float over things in the restaurant. Values come from a
 * caller or from subscriptions to game data and go straight into linked labels, images and
 * sliders. Widgets that run on time do so in OnFrame, calling the base first so that they keep
 * following their object. Those that listen to game data hold their subscriptions in a scope that
 * is cleared before new ones are made, so they can be set up again for another slot or menu.
 */
#include "game/restaurant/ui/InGameDormantUI.h"

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/OpenSlotAdSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/MainFoodSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/effects/RewardEffects.h"

REGISTER_COMPONENT(InGameFacilityAddUI);
REGISTER_COMPONENT(InGameFacilityClickUI);
REGISTER_COMPONENT(InGameFacilityTimeUI);
REGISTER_COMPONENT(InGameFarmFacilityUI);
REGISTER_COMPONENT(InGameFarmProgress);
REGISTER_COMPONENT(InGameFocusArrow);
REGISTER_COMPONENT(InGameMainMenu);
REGISTER_COMPONENT(InGameOpenGemUI);
REGISTER_COMPONENT(InGameOpenSlotBonus);
REGISTER_COMPONENT(InGameProduction);
REGISTER_COMPONENT(InGameSlotCondition);
REGISTER_COMPONENT(InGameStoreMoney);

namespace {

// Keeps one decimal, so 2.34 reads "2.3s".
std::string OneDecimalSeconds(float time) {
    return Format("{0:F1}s", time);
}

}  // namespace

// Time

void InGameFacilityTimeUI::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("textTime", textTime);
}

void InGameFacilityTimeUI::SetTime(float time) {
    textTime->SetText(OneDecimalSeconds(time));
}

void InGameFacilityTimeUI::ShowAni(float updateTime) {
    // A second call within the delay replaces the waiting time and starts the wait over, so only
    // the last one asked for appears.
    saveTime = updateTime;
    deltaTime = 0;
    show = true;
}

void InGameFacilityTimeUI::OnFrame() {
    InGameFloatingUI::OnFrame();
    if (!show) return;
    deltaTime += Time::Delta();
    if (deltaTime <= kDelay) return;
    show = false;
    SetTime(saveTime);
    // An unfinished spring is stopped first, or it would go on changing the scale against the new
    // one. The label then jumps to 1.3 and settles back to 1 in a quarter of a second.
    Tweens::Kill(textTime);
    textTime->Object().SetLocalScale(1.3f);
    Tweens::Scale(textTime, 1, 0.25f).SetEase(Ease::OutBack);
}

// Farms

void InGameFarmFacilityUI::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("productSlider", productSlider);
    fields.Link("productUpgradeValue", productUpgradeValue);
    fields.Link("facilityLv", facilityLv);
    fields.Link("UpgradeBtn", UpgradeBtn);
}

void InGameFarmFacilityUI::OnCreate() {
    // The action is looked up at the tap, not here, so an owner may set or replace it after the
    // widget is created.
    UpgradeBtn->onClick.Add(this, [this] { clickAction(); });
}

void InGameFarmFacilityUI::UpdateLv(int lv, float amount) {
    facilityLv->SetText(Format("Lv.{0}", lv));
    productSlider->SetValue(amount);
}

void InGameFarmFacilityUI::SetUpgradeBtn(bool value) {
    UpgradeBtn->SetInteractable(value);
}

void InGameFarmFacilityUI::SetUpgradeValue(const BigInt& amount) {
    productUpgradeValue->SetText(Morvasta::MvUtility::CalculateMoneyToString(amount));
}

void InGameFarmProgress::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("progressImg", progressImg);
    fields.Link("autoProgressImg", autoProgressImg);
    fields.Link("productImg", productImg);
    fields.Link("AutoObject", AutoObject);
    fields.Link("NonAutoObject", NonAutoObject);
    fields.Link("productPrice", productPrice);
    fields.Link("FacilityUIBtn", FacilityUIBtn);
    fields.Link("LvUpObj", LvUpObj);
    fields.Link("FullLvUpObj", FullLvUpObj);
}

void InGameFarmProgress::OnCreate() {
    FacilityUIBtn->onClick.Add(this, [this] { clickAction(); });
}

// Writes to the image of the current mode only. After SetAuto switches modes, the newly shown
// image keeps its old fill until the next call.
void InGameFarmProgress::UpdateValue(float amount) {
    (isAuto ? autoProgressImg : progressImg)->fillAmount = amount;
}

void InGameFarmProgress::SetAuto(bool value) {
    isAuto = value;
    AutoObject->SetActive(value);
    NonAutoObject->SetActive(!value);
}

// A negative step hides both marks, 0 shows the first alone, and 1 or more shows both.
void InGameFarmProgress::SetLvUpEnable(int step) {
    LvUpObj->SetActive(step >= 0);
    FullLvUpObj->SetActive(step > 0);
}

void InGameFarmProgress::SetProductImg(const Sprite& sprite) {
    productImg->SetSprite(sprite);
}

void InGameFarmProgress::SetPrice(const BigInt& price) {
    productPrice->SetText(Morvasta::MvUtility::CalculateMoneyToShortString(price));
}

// Arrows and markers

void InGameFocusArrow::Show() {
    // Showing the arrow again restarts its time. Neither this nor Hide calls the base, so the
    // arrow appears and goes at once, without the base's show and hide animations.
    deltaTime = 0;
    isHide = false;
    Object().SetActive(true);
}

void InGameFocusArrow::Hide() {
    isHide = true;
    Object().SetActive(false);
}

void InGameFocusArrow::OnFrame() {
    InGameFloatingUI::OnFrame();
    deltaTime += Time::Delta();
    if (deltaTime > hideTime) Hide();
}

void InGameMainMenu::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("progressImg", progressImg);
}

void InGameMainMenu::SetSlotGroup(int slot) {
    SlotGroup = slot;
    watch.Clear();
    // This listens to the mode that is current at the time of the call.
    GameRoot::UserData().CurMode->MainFoodData.SelectFoodProperty.Subscribe(watch, [this](int) { Refresh(); });
    GameRoot::MainFoodSystem().ResetTimeProperty.Subscribe(watch, [this](int) { Refresh(); });
}

void InGameMainMenu::Refresh() {
    const bool featured = GameRoot::UserData().CurMode->MainFoodData.SelectFood() == SlotGroup;
    Object().SetActive(featured);
    const int length = GameRoot::MainFoodSystem().hit_menu_activetime;
    // The length is checked because it is the divisor. With 45 left of 180 the image is filled to
    // 0.25; the casts keep the division from being cut down to 0.
    if (featured && length > 0) {
        progressImg->fillAmount =
            static_cast<float>(GameRoot::MainFoodSystem().ResetTimeProperty.Value()) / static_cast<float>(length);
    }
}

// Offers

void InGameOpenGemUI::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("gemBtn", gemBtn);
    fields.Link("timeSlider", timeSlider);
}

void InGameOpenGemUI::OnCreate() {
    gemBtn->onClick.Add(this, [this] { OnTap(); });
}

void InGameOpenGemUI::Init(int menu_idx, SceneObject* parent, float start) {
    InGameFloatingUI::Init(parent);
    menuIdx = menu_idx;
    openTime = start;
    watch.Clear();
    OpenSlotAdSystem& pot = GameRoot::OpenSlotAdSystem();
    const float life = static_cast<float>(pot.machineopen_ad_gem_limit_time);
    timeSlider->SetRange(0, life);
    // The bar starts full and takes its real value from the timer's updates.
    timeSlider->SetValue(life);
    const auto* timer = pot.RemainTimeProperty.Find(menuIdx);
    // A menu with no running timer has no offer, so the widget hides before it subscribes to
    // anything.
    if (!timer) return Object().SetActive(false);
    (*timer)->Subscribe(watch, [this](int seconds) { timeSlider->SetValue(static_cast<float>(seconds)); });
    // The offer ends when its timer is removed. Removals for other menus arrive here too, hence
    // the comparison. Deactivation clears the scope, so the widget needs Init again before its
    // next offer.
    pot.RemainTimeProperty.removed.Add(watch, [this](const int& menu, const auto&) {
        if (menu == menuIdx) Object().SetActive(false);
    });
}

void InGameOpenGemUI::OnTap() {
    Tweens::Kill(gemBtn);
    gemBtn->Object().SetLocalScale(1.15f);
    Tweens::Scale(gemBtn, 1, 0.2f).SetEase(Ease::OutBack);
    if (GameRoot::ShopSystem().NoAds) {
        // The menu and position are copied because the grant may come later, when this widget
        // could have been hidden, moved or set up for another menu. The callback therefore
        // captures no pointer to the widget.
        const int menu = menuIdx;
        const Vec2 from = Object().Position();
        GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::OpenSlotAd, [menu, from] {
            GameRoot::UserData().OpenSlotAdData.OpenTimeDict.Remove(menu);
            ProjectUtility::PlayGoodsEffect(from, static_cast<int>(Config::RewardType::Currency),
                                            static_cast<int>(Config::CurrencyID::Cash), -1,
                                            BigInt(GameRoot::OpenSlotAdSystem().machineopen_ad_gem_count));
        });
        return;
    }
    SoundPlayer::PlaySound("effect_machineopengem");
    ProjectUtility::Vibrate();
}

void InGameOpenSlotBonus::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("imgIcon", imgIcon);
    fields.Link("textValue", textValue);
}

void InGameOpenSlotBonus::Init(float pos_x, float pos_y) {
    Object().SetPosition({pos_x, pos_y});
    // Where the table has no entry the text is "+0"; an entry of 5 gives "+5".
    textValue->SetText("+" + std::to_string(Morvasta::Define::ValueOr("machineopen_ad_gem_count", 0)));
}

// A run of lines

void InGameProduction::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("title", title);
    fields.Link("value", value);
    fields.Link("icon", icon);
    fields.Link("productionAni", productionAni);
}

void InGameProduction::Show(std::vector<Sequence> seqList, Callback<> OnEnd) {
    // A new run replaces whatever lines and end callback were left from the one before, and that
    // older callback is not called. An empty list hides the widget and calls the new callback
    // straight away.
    sequences.assign(seqList.begin(), seqList.end());
    onEnd = std::move(OnEnd);
    Object().SetActive(true);
    PlayNext();
}

void InGameProduction::PlayNext() {
    if (sequences.empty()) {
        // The widget is put away before the callback runs, so a callback that starts another run
        // is not undone by this branch.
        playing = false;
        Object().SetActive(false);
        onEnd.CallOnce();
        return;
    }
    // Copied, not referenced, because pop_front destroys the element that the labels below still
    // read from.
    const Sequence line = sequences.front();
    sequences.pop_front();
    title->SetText(line.title);
    icon->SetSprite(Config::GetImgAll(line.icon));
    value->SetText(line.value);
    productionAni->Play("ShowValue", 0, 0);
    playing = true;
}

void InGameProduction::OnFrame() {
    InGameFloatingUI::OnFrame();
    // The state is checked along with the time, so that progress through some other state does not
    // skip a line. A value of 1 means one full play.
    if (playing && productionAni->IsInState("ShowValue") && productionAni->NormalizedTime() >= 1) PlayNext();
}

void InGameSlotCondition::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("text", text);
    fields.Links("scaleComponents", scaleComponents);
    fields.Link("layoutGroup", layoutGroup);
}

void InGameSlotCondition::SetLvCnt(int cnt) {
    text->SetText(Format("Lv.{0}", cnt));
}

void InGameSlotCondition::SetDir(bool Left) {
    // A right-hand tag is mirrored as a whole. The listed parts get the same scale, and inside the
    // mirrored tag -1 times -1 is 1, so they read the right way round.
    const Vec2 scale{Left ? 1.0f : -1.0f, 1};
    Object().SetLocalScale(scale);
    for (const Ref<SceneObject>& part : scaleComponents) {
        if (part) part->SetLocalScale(scale);
    }
    // The row reads from the tag's point outwards, whichever way the tag points.
    if (reversed == !Left) return;
    reversed = !Left;
    // Moving each child to the front in turn reverses the row: A B C becomes B A C, then C B A.
    // The loop walks a copy because each move reorders the children. It must run only when the
    // side changes, since a second pass would restore the old order.
    for (SceneObject* child : std::vector(layoutGroup->Children())) child->SetAsFirstSibling();
}

void InGameStoreMoney::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("StoreMoneyText", StoreMoneyText);
    fields.Link("GetMoneyBtn", GetMoneyBtn);
}

void InGameStoreMoney::OnCreate() {
    GetMoneyBtn->onClick.Add(this, [this] { clickAction(); });
}

// The text arrives ready to show, unlike the farm widgets' amounts, which are formatted here.
void InGameStoreMoney::UpdateValue(const std::string& text) {
    StoreMoneyText->SetText(text);
}
