/*
 * Gives a staff cat its visible side: the character look, the box it comes out of, the dish in its
 * paw and the floating bars and badges. Looks and widgets come through load callbacks, so methods
 * that use them first check that they are there, and the callbacks apply the cat's current state
 * when they run. LookAddress chooses a look, LoadCharacter requests it and WearLook connects its
 * parts, after which SetAni and ShowDish drive them. A tap on the box goes through OnClick to
 * WaitShowAniEnded, which makes the cat idle and asks the restaurant for work.
 */
#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/CostumeEquip.h"
#include "game/collection/StaffSkinEquip.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventCharacterAniController.h"
#include "game/events/EventSystem.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/MvUtility.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/restaurant/customers/LookSprites.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/staff/TreatControlComponent.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/restaurant/ui/InGameProgress.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

// Stands in when the stage has no row, or when a cashier's look is not in the catalogue.
constexpr char kDefaultLook[] = "Character_Cashier_1";
constexpr char kDefaultChefLook[] = "Character_Chef_1";
constexpr char kOwnCatLook[] = "Character_Cat";
constexpr char kRapidCatLook[] = "Character_Rapid_Cashier";
constexpr char kHelperLook[] = "Character_Helper";
constexpr char kBox[] = "Character_Box";
constexpr char kAdsBox[] = "Character_Box01";
/// The stage on which the box points at itself, to teach the first tap.
constexpr int kBoxArrowStage = 2;

// Gives the table row of the current stage, or null if there is none, so callers must check it.
const Morvasta::StageSetData* CurrentStageRow() {
    return Morvasta::StageSet::GetData(GameRoot::UserData().CurMode->StageData.StageIdx).Get();
}

// Skips the call when the object already has the wanted state, so repeated updates do not switch
// it again.
void SetActiveCheck(SceneObject& object, bool active) {
    if (object.IsActive() != active) object.SetActive(active);
}

}  // namespace

void IStaff::ShowUI() {
    // Set on the first request and not on arrival, so a second call made while the widgets are
    // still loading does not create them twice.
    if (uiRequested) return;
    uiRequested = true;
    GameRoot::UISystem().LoadFloatingUI<InGameProgress>({this, [this](InGameProgress& bar) {
                                                             bar.Init(ProgressTrans.Get(), true);
                                                             progressUI = bar;
                                                             // Work may have begun or ended during the load, so
                                                             // the state is read now.
                                                             bar.Object().SetActive(CurState() == State::Process);
                                                         }});
    GameRoot::UISystem().LoadFloatingUI<InGameItemValue>({this, [this](InGameItemValue& label) {
                                                              label.Init(ObjectValueTrans.Get());
                                                              label.TrackingPos = true;
                                                              label.GiveWayToOthers();
                                                              itemvalueUI = label;
                                                              // The label starts hidden; ShowDish brings it out
                                                              // when there is a dish to price.
                                                              label.Object().SetActive(false);
                                                              // A dish may already be in its paw.
                                                              if (FoodInfo) ShowDish(true);
                                                          }});
}

void IStaff::LoadRapidUI() {
    GameRoot::UISystem().LoadFloatingUI<InGameRapidCatUI>({this, [this](InGameRapidCatUI& badge) {
                                                               badge.Init(ProgressTrans.Get());
                                                               RapidUI = badge;
                                                               // Decided when the badge arrives, not when it was
                                                               // requested, because the cat may have been hired in
                                                               // between.
                                                               if (IsHireSpot()) {
                                                                   badge.Show();
                                                               } else {
                                                                   badge.Hide();
                                                               }
                                                           }});
}

void IStaff::ShowRapidUI(bool value) {
    // A call before the badge has loaded is dropped without harm, as the load callback works out
    // for itself whether to show it.
    if (!RapidUI) return;
    if (value) {
        RapidUI->Show();
    } else {
        RapidUI->Hide();
    }
}

// Loads the bar that counts down a temporary cat's stay. loadComp runs last, when RapidProgress is
// already set, so it can call SetProgressEndTime at once.
void IStaff::LoadRapidProgress(bool active, Callback<> loadComp) {
    GameRoot::UISystem().LoadFloatingUI<InGameRapidProgress>({this, [this, active, loadComp](InGameRapidProgress& bar) {
                                                                  bar.Init(RapidProgressTrans.Get());
                                                                  RapidProgress = bar;
                                                                  bar.ShowLevel(isEventStaff);
                                                                  bar.Object().SetActive(active);
                                                                  loadComp();
                                                              }});
}

void IStaff::SetProgressEndTime(float ActiveTime, DateTime endTime) {
    // The time is not remembered for a bar that is still loading; callers that need it set on
    // arrival pass a callback to LoadRapidProgress.
    if (!RapidProgress) return;
    RapidProgress->SetEndTime(ActiveTime, endTime);
    RapidProgress->Show();
}

// The badge hangs from the same anchor as the time bar. Its first visibility is the value given at
// the request, and ShowHelperUI has no effect until the badge is there.
void IStaff::LoadHelperUI(bool shown) {
    GameRoot::UISystem().LoadFloatingUI<InGameHelperUI>({this, [this, shown](InGameHelperUI& badge) {
                                                             badge.Init(RapidProgressTrans.Get());
                                                             HelperUI = badge;
                                                             badge.Object().SetActive(shown);
                                                         }});
}

void IStaff::ShowHelperUI(bool show) {
    if (!HelperUI) return;
    if (show) {
        HelperUI->Show();
    } else {
        HelperUI->Object().SetActive(false);
    }
}

void IStaff::LoadExpireCostumeProgress(const Sprite& _sprite, int _dutation, DateTime _endTime) {
    // The values are captured by copy because the callback may run after the caller's own have
    // gone. The bar is not kept in a field, so later calls here cannot reach it.
    GameRoot::UISystem().LoadFloatingUI<InGameExpireCostumeProgress>(
        {this, [this, _sprite, _dutation, _endTime](InGameExpireCostumeProgress& bar) {
             bar.Init(RapidProgressTrans.Get());
             bar.SetTime(_sprite, _dutation, _endTime);
             bar.Show();
         }});
}

void IStaff::OnCreate() {
    // Taps reach OnClick only on an object that carries a ClickCallback.
    if (auto* click = Object().Get<ClickCallback>()) click->OnCallback.Add(this, [this] { OnClick(); });
}

// Picks the look in order of rank: own cat, helper, event cat, then the stage's crew by staff
// type. A missing stage row comes before all of these and gives the default cashier look. The
// result may be empty, and LoadCharacter then loads nothing.
std::string IStaff::LookAddress() const {
    const Morvasta::StageSetData* row = CurrentStageRow();
    if (!row) return kDefaultLook;
    if (bSelf) return kOwnCatLook;
    if (isHelperStaff) return kHelperLook;
    if (isEventStaff) return kRapidCatLook;
    const bool cashier = StaffType == Config::StaffType::Cashier;
    const std::string& look = cashier ? row->crew1_prefab : row->crew2_prefab;
    // A region whose crew has no looks yet borrows the park's.
    if (!look.empty() && !Catalogue::Exists(look)) return cashier ? kDefaultLook : kDefaultChefLook;
    return look;
}

void IStaff::LoadCharacter() {
    const std::string address = LookAddress();
    if (address.empty() || !CharRoot) return;
    // Looks are loaded under lookLoads and not under the cat itself, so they can be cleared here
    // without touching the box, which loads under the cat.
    lookLoads.Clear();
    if (CharacterObj) CharacterObj->Destroy();
    Catalogue::Instantiate(lookLoads, address, CharRoot.Get()).Then([this](SceneObject& look) {
        // The own cat and the helper take ordinary character sprites; the rest take staff sprites.
        WearLook(look, !bSelf && !isHelperStaff);
    });
}

// Connects a newly made look to the cat: dish image, animator, sprites, costumes, skin and treat
// parts. It ends by replaying the cat's present state, because a look can arrive in the middle of
// a walk, a pause or a delivery.
void IStaff::WearLook(SceneObject& look, bool staffSprites) {
    look.SetName("Character");
    CharacterObj = look;
    if (SceneObject* food = look.FindDescendant("Food")) {
        FoodItemImg = food->Get<SpriteRenderer>();
        food->SetActive(false);
        // The first child of "Food" is the mark that ShowDish turns on for a critical dish, so its
        // place among the children matters.
        if (food->ChildCount() > 0) {
            CriticalObj = food->Child(0);
            CriticalObj->SetActive(false);
        }
    }
    CharAni = look.Get<Animator>();
    EventAniChanger = EventCharacterAniController::ForEventStage(look);
    const bool onEvent = GameRoot::CurGameType() == GameType::Event;
    if (staffSprites) {
        RebindLookSprites(look,
                          [onEvent](const std::string& name) { return Config::GetCharacterStaffImg(name, onEvent); });
    } else {
        RebindLookSprites(look, [onEvent](const std::string& name) { return Config::GetCharacterImg(name, onEvent); });
    }
    if (CostumeEquip* wardrobe = look.Get<CostumeEquip>(); wardrobe && bSelf) wardrobe->InitSelfUser();
    if (isHelperStaff) WearHelperCostumes(look);
    skinEquip = look.Get<StaffSkinEquip>();
    if (skinEquip) SetSkin(GameRoot::UserData().StaffSkinData.selectSkin);
    TreatControl = look.GetOrAdd<TreatControlComponent>();
    TreatControl->Bind(look);
    TreatControl->Init(true, *this);
    // A look that arrives during a pause has to be frozen too. The saved speed must be that of the
    // new animator, not of the one it replaced.
    if (isPause && CharAni) {
        pauseSaveSpeed = CharAni->Speed();
        CharAni->SetSpeed(0);
    }
    SetAni(state == State::Move ? State::Move : state, curDir);
    // The dish image was hidden above, so a cat that already holds a dish must show it again.
    if (FoodInfo) ShowDish(true);
}

// Makes a plain working cat at a given place, without box, owner or end time. It waits for the
// look to load, so the look is in place on return.
void IStaff::CreateClearStaff(InGameRestaurantStage& stage, Config::StaffType staffType, Vec2 pos) {
    StaffType = staffType;
    EndTime = {};
    state = State::Idle;
    // Cleared before the look is worn, because WearLook chooses costumes and the skin's setup by
    // these flags, and its motion by the state.
    stateChanged = isAdsStaff = isHelperStaff = isEventStaff = bSelf = false;
    IngameStage = stage;
    FoodInfo.reset();
    const Morvasta::StageSetData* row = CurrentStageRow();
    const std::string address =
        !row ? kDefaultLook : (staffType == Config::StaffType::Cashier ? row->crew1_prefab : row->crew2_prefab);
    if (!address.empty() && CharRoot) {
        const Ref<SceneObject> look = Catalogue::Instantiate(this, address, CharRoot.Get()).WaitForCompletion();
        if (look) WearLook(*look, true);
    }
    SetLockObj();
    Object().SetPosition(pos);
    SetCurPos();
}

// Gives the ending of a motion's name while a treat runs. Ordinary staff wearing the candle skin
// get none: Process facing Front plays "Process_Treat_Front" during a treat, but "Process_Front"
// with that skin.
std::string_view IStaff::CheckTreat() const {
    const bool candle = !bSelf && !isHelperStaff && !IsRapidCat() && skinEquip &&
                        GameRoot::UserData().StaffSkinData.selectSkin == TreatControlComponent::CandleSkin;
    return treatActive && !candle ? "_Treat" : "";
}

void IStaff::SetAni(State shown, Direction facing) {
    if (!CharAni) return;
    curDir = facing;
    // These two states have no motion of their own here. The new direction is kept and the motion
    // already playing goes on.
    if (shown == State::Closed || shown == State::Get) return;
    // An event theme's own motion stands in for the state's while no treat runs.
    std::string name = EventAniChanger && !treatActive
                           ? EventAniChanger->GetAniName(GameRoot::EventSystem().CurOpenedEventTheme, shown)
                           : std::string(EnumName(shown)) + std::string(CheckTreat());
    // Wait has no directions, so its name stays "Wait" or "Wait_Treat".
    if (shown != State::Wait) name += "_" + std::string(EnumName(facing));
    // Starting a motion that already plays would throw it back to its first frame, and repeated
    // calls would hold it there.
    if (!CharAni->IsInState(name)) CharAni->Play(name, 0);
    if (!TreatControl) return;
    if (shown == State::Wait) {
        TreatControl->SetSleep();
    } else {
        TreatControl->SetDir(facing, shown == State::Process);
    }
}

void IStaff::PlayAnimation(std::string_view aniKey) {
    if (CharAni && !CharAni->IsInState(aniKey)) CharAni->Play(aniKey, 0);
}

void IStaff::SetSkin(int skinIdx) {
    if (skinEquip) skinEquip->SetInfo(skinIdx);
}

// Brings the dish image and the price label in line with FoodInfo. Asking to show without a dish
// hides both, so callers may clear FoodInfo first and then call with false.
void IStaff::ShowDish(bool shown) {
    if (!FoodItemImg) return;
    if (shown && FoodInfo) {
        // The picture is found in two steps: stage and item give the machine, and its menu_idx
        // gives the food with the icon. If either row is missing, the image keeps its earlier
        // sprite.
        const auto* machine =
            Morvasta::StageMachine::GetData(GameRoot::UserData().CurMode->StageData.StageIdx, FoodInfo->itemIdx).Get();
        const auto* food = machine ? Morvasta::Food::GetData(machine->menu_idx).Get() : nullptr;
        if (food) FoodItemImg->sprite = Config::GetStageImg(food->icon);
        if (CriticalObj) SetActiveCheck(*CriticalObj, FoodInfo->isCritical);
    }
    SetActiveCheck(FoodItemImg->Object(), shown && FoodInfo.has_value());
    // The image is already updated even when the label has not loaded; ShowUI calls back here once
    // the label arrives.
    if (!itemvalueUI) return;
    if (shown && FoodInfo) {
        itemvalueUI->UpdateValue(Morvasta::MvUtility::CalculateMoneyToString(FoodInfo->itemValue),
                                 FoodInfo->isCritical);
        // Placed before it is shown, so that it does not appear for a moment where the last dish
        // was.
        itemvalueUI->UpdatePos();
        itemvalueUI->Show();
    } else if (itemvalueUI->Object().IsActive()) {
        itemvalueUI->Object().SetActive(false);
    }
}

// Loads the box for the cat to come out of, with a look of its own for an ads cat.
void IStaff::LoadBox() {
    if (!BoxRoot) return;
    const std::string address = isAdsStaff ? kAdsBox : kBox;
    Catalogue::Instantiate(this, address, BoxRoot.Get()).Then([this, address](SceneObject& box) {
        box.SetName(address);
        BoxObj = box;
        BoxAni = box.Get<Animator>();
        if (SceneObject* arrow = box.FindDescendant("Arrow")) {
            BoxArrow = arrow;
            arrow->SetActive(GameRoot::UserData().CurMode->StageData.StageIdx == kBoxArrowStage);
        }
        RebindLookSprites(box, [](const std::string& name) { return Config::GetCharacterImg(name, false); });
        // Called again now that BoxObj is set: until then a closed cat's collider stays off, since
        // there is no box to open.
        SetLockObj();
    });
}

// Shows either the locked or the unlocked objects, depending on the state, and sets whether the
// cat takes taps. It reads state and BoxObj, so call it after a change to either.
void IStaff::SetLockObj() {
    // The cat at the hire spot waits in the open, not in a box.
    const bool closed = state == State::Closed && !IsHireSpot();
    for (const Ref<SceneObject>& locked : LockObj) {
        if (locked) SetActiveCheck(*locked, closed);
    }
    for (const Ref<SceneObject>& unlocked : UnLockObj) {
        if (unlocked) SetActiveCheck(*unlocked, !closed);
    }
    // Only a cat still in its box answers a tap, so that the others do not hide the furniture from the finger.
    if (auto* collider = Object().Get<BoxCollider>())
        collider->SetEnabled((closed && BoxObj) || (IsHireSpot() && state == State::Closed));
}

// Sends a tap to its meaning. The helper and the hire spot are dealt with first, because neither
// has a box to open; after them only a closed cat with a loaded box reacts.
void IStaff::OnClick() {
    if (isHelperStaff) {
        PopupHelperInfo::OpenInvited();
        return;
    }
    if (IsHireSpot()) {
        if (IngameStage) IngameStage->OnClickEventStaff();
        return;
    }
    if (!BoxObj || state != State::Closed) return;
    ProjectUtility::Vibrate();
    // The state stays Closed until the opening has played through, so the check above would let a
    // second tap in; turning the collider off prevents that.
    if (auto* collider = Object().Get<BoxCollider>()) collider->SetEnabled(false);
    SoundPlayer::SpacePlaySound("effect_boxopen", Object());
    if (BoxAni) BoxAni->Play("Open", 0);
    if (BoxArrow) BoxArrow->SetActive(false);
    // The cat's objects are turned on early so that "Show" can be seen while the box opens. The
    // locked ones stay until SetLockObj runs at the end.
    for (const Ref<SceneObject>& unlocked : UnLockObj) {
        if (unlocked) unlocked->SetActive(true);
    }
    if (CharAni) CharAni->PlayFromStart("Show");
    // The routine runs under GameRoot and holds a Ref, so it has to check after each frame that
    // the cat still exists.
    GameRoot::StartRoutine(WaitShowAniEnded(this));
}

// Waits for the cat's "Show" and then for the box's "Open", whichever of them ends later, before
// the cat starts work. A missing animator counts as finished.
Routine IStaff::WaitShowAniEnded(Ref<IStaff> staff) {
    // The look's first frame of "Show" comes in the animator's next step.
    co_await NextFrame();
    while (staff && staff->CharAni && staff->CharAni->IsInState("Show")) co_await NextFrame();
    while (staff && staff->BoxAni && staff->BoxAni->IsInState("Open")) co_await NextFrame();
    if (!staff) co_return;
    // The state must be Idle before SetLockObj, which then hides the box and turns the collider
    // off, and before the restaurant is asked to hand out work.
    staff->state = State::Idle;
    staff->SetLockObj();
    staff->SetAni(State::Idle, staff->dir);
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) restaurant->ActionNextStaff();
    if (staff->isAdsStaff) staff->OfferAdsWorker();
}

// Sends an icon flying from the cat to the open ad slot of the HUD, and gives the HUD this cat's
// key. Without a HUD nothing is offered.
void IStaff::OfferAdsWorker() {
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    if (!hud) return;
    // Starts at the progress anchor if the cat has one, otherwise at the cat itself.
    const SceneObject& from = ProgressTrans ? *ProgressTrans : Object();
    const Vec2 start = Morvasta::MvUtility::worldToUISpace(from.Position());
    // The key is copied and the HUD held by Ref because the callback is bound to GameRoot's
    // lifetime and may outlast the cat.
    const std::pair<int, int> key = adsKey;
    const Ref<HUDTotal> target = hud;
    ProjectUtility::IconGetEffect(start, hud->GetOpenSlotAdPos(), "Dynamic_Icon_UpgradeType_401",
                                  {GameRoot::Lifetime(),
                                   [target, key] {
                                       if (target) target->SetAdsStaff(key);
                                   }},
                                  false, "Show_GetBonus");
}
