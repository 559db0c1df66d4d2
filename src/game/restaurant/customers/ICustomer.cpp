/*
 * Holds what guests on foot and in cars share: order counters, tips, unique guests' abilities,
 * walking speed, movement along a path, the model with its animations, and the sewing event's
 * cloth. `Init` opens each visit; it sets the base speed, empties the order and starts watching
 * the buffs that later change speed and tip odds. Movement runs on `deltaTime`, which `StartPath`
 * resets, `AdvancePath` moves on and `PlaceOnPath` turns into a position. Models load
 * asynchronously, so the wanted animation and a pause are remembered and applied on arrival. Two
 * restaurant queries over the active guests close the file.
 */
#include "game/restaurant/customers/ICustomer.h"

#include <algorithm>
#include <memory>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventCharacterAniController.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/HudSeasonal.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/MvUtility.h"
#include "game/guests/UniqueCustomers.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/StageMachineExtention.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

namespace {

// On the same scale as the table's speed after its division by 100, so it equals a table value of
// 150.
constexpr float kFallbackSpeed = 1.5f;
constexpr float kCountdownSlowdown = 0.5f;
constexpr int kFirstMachine = 1;

}  // namespace

// Multiplies in whole numbers and drops the fraction at each step. Price 1000, ability 5 and 6
// seconds give a quickness of 6 (6.25 cut) and a tip of 300; a buff of 1.5 makes it 450, a unique
// value of 200 makes it 900, and a critical of 150 makes it 1350.
BigInt ProjectUtility::CalculateTip(const BigInt& originPrice, float productionTime, int tipPercent, float tipBuff,
                                    const std::vector<int>& uniqueValues, std::optional<int> criticalPercent) {
    // A quick dish tips more: a machine of P seconds gives 100 / (P + 10) percent of the tip ability.
    const int quickness = static_cast<int>(1 / (productionTime + 10) * 100);
    BigInt tip = originPrice * BigInt(tipPercent) * BigInt(quickness) / BigInt(100);
    // Above 90 seconds the quickness is cut to 0, and this floor is what leaves a tip at all. It
    // applies before the factors below, not after them.
    if (tip <= BigInt(0)) tip = BigInt(1);
    if (tipBuff > 0) tip = tip * BigInt(static_cast<int>(tipBuff * 100)) / BigInt(100);
    for (int value : uniqueValues) tip = tip * BigInt(value) / BigInt(100);
    if (criticalPercent) tip = tip * BigInt(*criticalPercent) / BigInt(100);
    return tip;
}

void ICustomer::Describe(Fields& fields) {
    fields.Links("OrderTrans", OrderTrans);
    fields.Link("CharRoot", CharRoot);
}

void ICustomer::Init(InGameRestaurantStage& stage, int, int) {
    IngameStage = stage;
    deltaTime = 0;
    const char* speedKey = CustomerType == Type::Car ? "customer_move_car_speed" : "customer_move_speed";
    const auto row = Morvasta::Define::GetData(speedKey);
    originMoveSpeed = moveSpeed = row ? static_cast<float>(row->value) / 100 : kFallbackSpeed;
    // The hot spring's bathers take their time.
    if (GameRoot::CurGameType() == GameType::DailyAdventure &&
        GameRoot::DailyAdventureSystem().curMissionType == Config::E_DAILYADVENTURE_MISSION_TYPE::CUSTOMER_COUNTDOWN) {
        // Taken from both speeds, because `UpdateSpeed` rebuilds `moveSpeed` from
        // `originMoveSpeed` and would otherwise lose the slowdown. A speed of 1.5 becomes 1.0.
        originMoveSpeed -= kCountdownSlowdown;
        moveSpeed -= kCountdownSlowdown;
    }
    OrderFoodList.clear();
    servingEventCatFoodItemIdxList.clear();
    LoadShowUI();
    LoadCharacter();
    costume_ability204_value = Morvasta::Define::ValueOr("costume_ability204_value", 100);
    // The watch reports only later changes, so the two updates after it read the buffs already
    // running.
    FollowBuffs();
    UpdateCriticalRatio();
    UpdateSpeed();
}

// Starts from the base speed each time, so repeated calls do not pile up. With a base of 1.5, an
// ability of 120 and a treat of 20, the sum of 140 percent gives 2.1. Cars keep the speed that
// `Init` read.
void ICustomer::UpdateSpeed() {
    if (CustomerType == Type::Car || originMoveSpeed == 0) return;
    const BuffSystem& buffs = GameRoot::BuffSystem();
    const float ability = buffs.GetValue(BuffSystem::BuffType::CustomerSpeed, BuffSystem::AbilityCustomerSpeed);
    const float treat = buffs.GetValue(BuffSystem::BuffType::CustomerSpeed, BuffSystem::Treat);
    const auto adventure = static_cast<float>(
        ProjectUtility::GetDailyAdventureBuff(Config::E_DAILYADVENTURE_BUFF_TYPE::CUSTOMER_MOVE_SPEED, -1));
    // An ability value of 1 or less stands for no ability and counts as the plain 100 percent;
    // treat and adventure are added to that as percentage points.
    moveSpeed = ((ability > 1 ? ability : 100) + treat + adventure) * originMoveSpeed / 100;
}

void ICustomer::UpdateCriticalRatio() {
    CriticalRatio = static_cast<int>(
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::TipCritical, BuffSystem::BuffTarget::None));
}

void ICustomer::FollowBuffs() {
    // A pooled guest comes back through Init: the old watch goes first, so that watches never pile up.
    buffWatch.Clear();
    const auto& list = GameRoot::BuffSystem().BuffList();
    const auto route = [this](const BuffSystem::BuffPtr& buff) {
        if (!buff) return;
        if (buff->BuffType == BuffSystem::BuffType::TipCritical) UpdateCriticalRatio();
        if (buff->BuffType == BuffSystem::BuffType::CustomerSpeed) UpdateSpeed();
    };
    list.added.Add(buffWatch, route);
    // Removals are followed as well, so speed and odds drop back when a buff ends.
    list.removed.Add(buffWatch, route);
    // A reset names no single buff, so both values are read again.
    list.reset.Add(buffWatch, [this] {
        UpdateCriticalRatio();
        UpdateSpeed();
    });
}

// One dish may stand in several entries; the first that still has units under the given counter is
// taken.
ICustomer::OrderInfo* ICustomer::FindEntry(int menu, Counter counter) {
    for (OrderInfo& entry : OrderFoodList) {
        if (entry.MenuIdx == menu && entry.*counter > 0) return &entry;
    }
    return nullptr;
}

// Moves one unit of a dish from one counter to another within the same entry, so their sum stays
// the same: 2 and 0 become 1 and 1. Null means that no unit was there to move, and nothing has
// changed.
ICustomer::OrderInfo* ICustomer::MoveUnit(int menu, Counter from, Counter to) {
    OrderInfo* entry = FindEntry(menu, from);
    if (!entry) return nullptr;
    --(entry->*from);
    ++(entry->*to);
    return entry;
}

bool ICustomer::HasUnits(Counter counter) const {
    return std::any_of(OrderFoodList.begin(), OrderFoodList.end(),
                       [counter](const OrderInfo& entry) { return entry.*counter > 0; });
}

bool ICustomer::HasUnits(Counter counter, int menu) const {
    return std::any_of(OrderFoodList.begin(), OrderFoodList.end(),
                       [counter, menu](const OrderInfo& entry) { return entry.MenuIdx == menu && entry.*counter > 0; });
}

// An empty order counts as complete.
bool ICustomer::IsOrderComplete() const {
    return std::none_of(OrderFoodList.begin(), OrderFoodList.end(),
                        [](const OrderInfo& entry) { return entry.RemainCount() > 0; });
}

void ICustomer::SetReturnWait() {
    Log::Info(Object().Name() + " is returned");
    state = State::WaitOrder;
}

void ICustomer::SetTip(int menu, const BigInt& originPrice) {
    if (const std::optional<TipGiven> tip = RollTip(menu, originPrice)) LeaveTip(menu, *tip);
}

std::optional<ICustomer::TipGiven> ICustomer::RollTip(int menu, const BigInt& originPrice) const {
    AbilitySystem& abilities = GameRoot::AbilitySystem();
    // The guest's own ability is enough; the synergy's counts only while its partner is owned too.
    const bool alwaysTips = IsUniqueAbilityType(Config::CustomerAbilityType::Tip100) ||
                            (IsSynergy() && IsUniqueSynergyAbilityType(Config::CustomerAbilityType::Tip100));
    // The ability's draw comes first, as it is one whatever the guest.
    const bool throwsTip = abilities.isThrowTip();
    if (!throwsTip && !alwaysTips) return std::nullopt;
    const int tipPercent = abilities.tip_value;
    const float tipBuff = abilities.GetAbilityBuffValue(AbilitySystem::AbilityType::TipValue);

    const auto slot = GameRoot::UserData().CurMode->StageData.FindSlot(menu);
    // A dish without a slot counts as 0 seconds, which gives the highest quickness, 10.
    const float productionTime = slot ? slot->ProductionTime : 0;
    const std::vector<int> unique = AbilityValues(Config::CustomerAbilityType::TipValue);
    // The comparison is strict, so a ratio of 0 never gives a critical tip.
    const bool critical = Random::Range(0, 100) < CriticalRatio;
    TipGiven tip;
    tip.price = ProjectUtility::CalculateTip(originPrice, productionTime, tipPercent, tipBuff, unique,
                                             critical ? std::optional<int>(costume_ability204_value) : std::nullopt);
    tip.critical = critical;
    tip.unique = !unique.empty();
    return tip;
}

// True when the player owns the partner named in this guest's row; the partner need not be in the
// restaurant.
bool ICustomer::IsSynergy() const {
    if (!IsUnique()) return false;
    const auto* row = Morvasta::Customer_Info::GetData(UniqueIdx).Get();
    return row && GameRoot::UserData().UniqueCustomerData.IsUniqueCustomer(row->synergy_idx);
}

// Looks only at the kind of ability in the row and not at whether the partner is owned, so it has
// to be paired with `IsSynergy`, as `RollTip` does.
bool ICustomer::IsUniqueSynergyAbilityType(Config::CustomerAbilityType type) const {
    if (!IsUnique()) return false;
    const auto* row = Morvasta::Customer_Info::GetData(UniqueIdx).Get();
    return row && row->synergy_abil_type == static_cast<int>(type);
}

bool ICustomer::IsUniqueAbilityType(Config::CustomerAbilityType type) const {
    return !AbilityValues(type).empty();
}

// Gathers the values of one ability over all levels reached, lowest first. If levels 1 and 3 both
// grant it, a guest at level 3 yields two values. Callers differ in how they use them:
// `CalculateTip` multiplies them all, so 120 and 150 turn 100 into 180, while `GetMakerBonus`
// keeps the last.
std::vector<int> ICustomer::AbilityValues(Config::CustomerAbilityType type) const {
    std::vector<int> values;
    if (!IsUnique()) return values;
    const int level = GameRoot::UserData().UniqueCustomerData.GetUniqueCustomerLevel(UniqueIdx);
    for (int reached = 1; reached <= level; ++reached) {
        const auto [abilityType, value] = ProjectUtility::GetUniqueCustomerAbility(UniqueIdx, reached);
        if (abilityType == static_cast<int>(type)) values.push_back(value);
    }
    return values;
}

ICustomer::MakerBonus ICustomer::GetMakerBonus() const {
    MakerBonus bonus;
    // Of several levels of one kind, the last reached counts.
    for (const int value : AbilityValues(Config::CustomerAbilityType::ProductSpeed)) {
        // The speed becomes a factor, 150 giving 1.5, while the ratio below stays a whole number.
        bonus.productSpeed = static_cast<float>(value) / 100.0f;
    }
    for (const int value : AbilityValues(Config::CustomerAbilityType::CriticalRatio)) {
        bonus.directMakeRatio = value;
    }
    return bonus;
}

// Returns 0 for an ordinary guest: outside the main game, when the check on owned guests fails,
// when the draw misses, or when no unique guest is free.
int ICustomer::GetUniqueRandomIdx() const {
    if (GameRoot::CurGameType() != GameType::Main || !GameRoot::UserData().UniqueCustomerData.CheckUniqueCustomer()) {
        return 0;
    }
    // A draw at most equal to the rate counts, so even a rate of 0 brings one now and then.
    if (Random::Range(0, 100) > Morvasta::Define::Value("customer_rate")) return 0;
    return CheckUniqueIdx();
}

// Draws among the owned guests who are neither active in the restaurant nor riding with a group,
// so that none appears twice. Each one's chance is its share of the summed rates.
int ICustomer::CheckUniqueIdx() const {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant) return 0;
    const InGameRestaurantStage* stage = restaurant->CurInGameStage.Get();
    const UniqueCustomerData& owned = GameRoot::UserData().UniqueCustomerData;
    std::vector<const Morvasta::Customer_InfoData*> free;
    int weights = 0;
    for (const Morvasta::Customer_InfoData& row : Morvasta::Customer_Info::DataList()) {
        if (!owned.IsUniqueCustomer(row.idx) || restaurant->IsUniqueCustomer(row.idx)) continue;
        if (stage && stage->IsUniqueCustomerGroup(row.idx)) continue;
        free.push_back(&row);
        weights += row.rate;
    }
    if (free.empty()) return 0;
    if (free.size() == 1) return free.front()->idx;
    // The draw starts at 1, so a row with rate 0 cannot win against others. With rates 10, 30 and
    // 60, a draw of 35 passes the first sum of 10 and stops at 40, the second guest.
    const int drawn = Random::Range(1, weights + 1);
    int sum = 0;
    for (const Morvasta::Customer_InfoData* row : free) {
        sum += row->rate;
        if (sum >= drawn) return row->idx;
    }
    return 0;
}

// Makes sure that the first machine can be paid for, without installing it here. With a price of
// 500 and 200 in hand, 300 is granted; with enough money nothing is. The slots are refreshed
// afterwards, so they see the new balance.
int ICustomer::FallBackOnFirstMachine() const {
    UserDataSystem& user = GameRoot::UserData();
    const BigInt missing =
        Morvasta::StageMachineExtention::GetInstallPrice(kFirstMachine) - user.CurMode->Money.Value();
    if (missing > BigInt(0)) user.SetReward(Config::CurrencyID::Money, missing, true);
    if (IngameStage) IngameStage->UpdateSlotOpenStatus();
    return kFirstMachine;
}

void ICustomer::PlayServingEventCatOnExit() {
    if (servingEventCatFoodItemIdxList.empty()) return;
    if (IngameStage) {
        const auto unique = IsUnique() ? Morvasta::Customer_Info::GetData(UniqueIdx) : nullptr;
        IngameStage->PlayServingEventCats(servingEventCatFoodItemIdxList, CharacterObj.Get(),
                                          unique ? unique->customers_prefab : std::string());
    }
    // Emptied even when there is no stage, so a second call on the same visit plays nothing.
    servingEventCatFoodItemIdxList.clear();
}

void ICustomer::SetPause() {
    isPause = true;
    if (CharAni) {
        // The speed is kept because it need not be 1; `SetPlay` puts back exactly this value.
        pauseSaveSpeed = CharAni->Speed();
        CharAni->SetSpeed(0);
    }
}

void ICustomer::SetPlay() {
    isPause = false;
    if (CharAni) CharAni->SetSpeed(pauseSaveSpeed);
}

// A null path is allowed: the guest then stays where it is, and `IsAtPathEnd` is true at once.
void ICustomer::StartPath(InGamePath* path) {
    CurPath = path;
    deltaTime = 0;
}

// Moves the guest to its place on the path and returns where it was before, so that a caller can
// compare the two.
Vec2 ICustomer::PlaceOnPath() {
    const Vec2 before = Object().Position();
    // Most of the time a car stands in its queue: where it stood is where it stands.
    if (!CurPath || (CurPath == placed.path && deltaTime == placed.time && before == placed.position)) return before;
    Object().SetPosition(CurPath->GetPathByTime(deltaTime, EndOfPath::Stop));
    // The position is read back from the object, so that the exact comparison on the next call
    // holds while nothing moves.
    placed = {CurPath, deltaTime, Object().Position()};
    return before;
}

void ICustomer::AdvancePath(float speedFactor) {
    // The clock is scaled by speed and so does not count plain seconds: a frame of 0.02 s at speed
    // 1.5 and factor 1 adds 0.03. A change of speed acts from the next frame on without a jump.
    deltaTime += Time::Delta() * moveSpeed * speedFactor;
}

bool ICustomer::IsAtPathEnd() const {
    return !CurPath || CurPath->GetPathRatioByTime(deltaTime) >= 1;
}

// Replaces the guest's model once the new one has loaded. Without a `CharRoot` nothing loads, and
// `dressed` is not called.
void ICustomer::LoadModel(const std::string& address, std::function<void(SceneObject&)> dressed) {
    // Drops a load still under way, so an earlier look cannot arrive late and replace the newer
    // one.
    modelLoad.Clear();
    if (!CharRoot) return;
    Catalogue::Instantiate(modelLoad, address, CharRoot.Get()).Then([this, dressed](SceneObject& model) {
        // The old model stays until this moment, so the guest does not vanish while the new one
        // loads.
        if (CharacterObj) CharacterObj->Destroy();
        model.SetName("Character");
        CharacterObj = model;
        CharAni = model.Get<Animator>();
        EventAniChanger = EventCharacterAniController::ForEventStage(model);
        if (SceneObject* food = model.FindDescendant("Food")) FoodItemImg = food->Get<SpriteRenderer>();
        // The pause may have come before this model existed, so the new animator is stopped here
        // and its own speed is kept for `SetPlay`.
        if (isPause && CharAni) {
            pauseSaveSpeed = CharAni->Speed();
            CharAni->SetSpeed(0);
        }
        if (!curAniName.empty()) PlayAni(curAniName, true);
        // Called last, when the model, its animator and the name of its motion are all in place.
        dressed(model);
    });
}

// `curAniName` is left alone, so the next model takes up the same motion.
void ICustomer::RemoveCharacter() {
    ClothIdx = -1;
    isEventCustomer = false;
    if (FoodItemImg) FoodItemImg->Object().SetActive(false);
    FoodItemImg = nullptr;
    // Without this, a model still loading would appear on a guest that has just been cleared.
    modelLoad.Clear();
    if (CharacterObj) CharacterObj->Destroy();
    CharacterObj = nullptr;
    CharAni = nullptr;
    EventAniChanger = nullptr;
}

void ICustomer::PlayAni(const std::string& name, bool fromStart) {
    // Noted even when there is no animator yet; `LoadModel` plays it on arrival.
    curAniName = name;
    if (!CharAni) return;
    if (fromStart) {
        CharAni->PlayFromStart(name);
    } else if (!CharAni->IsInState(name)) {
        CharAni->Play(name, 0);
    }
}

void ICustomer::RefreshHeadIcon() {
    if (!FoodItemImg) return;
    bool shown = false;
    // The event's cloth takes precedence over the coin of a guest who always tips; with neither,
    // the icon is hidden.
    if (isEventCustomer && ClothIdx > 0) {
        FoodItemImg->sprite = ProjectUtility::GetItemImg(ClothIdx);
        shown = true;
    } else if (IsUniqueAbilityType(Config::CustomerAbilityType::Tip100)) {
        FoodItemImg->sprite = Config::GetDynamicImg("Dynamic_Icon_Goods_GameMoney");
        shown = true;
    }
    FoodItemImg->Object().SetActive(shown);
}

bool ICustomer::SewingOpen() {
    const Morvasta::EventSystem& events = GameRoot::EventSystem();
    return events.CurOpenedEventIdx.Value() > 0 && events.GetEventType() == Config::EventType::Sewing &&
           events.isEnableEnter();
}

void ICustomer::OfferSewingTutorial(Vec2 size, Vec2 offset) {
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (!isEventCustomer || ClothIdx <= 0 || !SewingOpen()) return;
    if (tutorials.IsClearTuto(TutorialSystem::Tuto_SewingCustomer) || GameRoot::InGameSystem().inInitPopups ||
        !GameRoot::UISystem().IsAllHidePopup()) {
        return;
    }
    auto& box = Object().GetOrAdd<BoxCollider>();
    box.size = size;
    box.offset = offset;
    box.SetEnabled(true);
    // The guest is registered before the tutorial starts, so that its target is already known
    // then.
    Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::SewingEventCustomer);
    tutorials.StartTutorial(TutorialSystem::Tuto_SewingCustomer, true);
}

// Grants the cloth before anything visual, so the reward does not depend on a camera or on the
// tutorial. The flying item, and the week that opens when it lands, come only once the guest's
// tutorial is cleared.
void ICustomer::BringCloth() {
    const int cloth = ClothIdx;
    GameRoot::UserData().SetEventReward(static_cast<int>(Config::RewardType::Item), cloth, BigInt(1));
    const Camera* camera = Camera::Main();
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (!camera || !tutorials.IsClearTuto(TutorialSystem::Tuto_SewingCustomer)) return;
    ProjectUtility::PlayCurveEffect(Morvasta::MvUtility::worldToUISpace(Object().Position()),
                                    static_cast<int>(Config::RewardType::Item), cloth, -1,
                                    {GameRoot::Lifetime(), OpenSewingWeek}, 0, false, true);
}

void ICustomer::OpenSewingWeek() {
    const auto open = [] {
        HudSeasonalButton::ActiveEventBtn(true);
        // It starts afresh, unless it queues behind another tutorial whose end something waits for (the stage's
        // greetings go on at the end of theirs).
        TutorialSystem& tutorials = GameRoot::TutorialSystem();
        tutorials.StartTutorial(TutorialSystem::Tuto_Sewing, !tutorials.IsActive());
    };
    // The car's own tutorial is told first; the week's waits for its end, once.
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (!tutorials.IsActive(TutorialSystem::Tuto_SewingCustomer)) return open();
    // The handler needs its own id to remove itself, but the id is known only after `Add` returns;
    // the shared pointer lets the handler see it then.
    const auto id = std::make_shared<HandlerId>();
    *id = tutorials.OnActiveTutoEnd.Add(GameRoot::Lifetime(), [open, id] {
        // Removed before `open` runs, as that may start another tutorial, whose end would
        // otherwise call this again.
        GameRoot::TutorialSystem().OnActiveTutoEnd.Remove(*id);
        open();
    });
}

void ICustomer::OnDestroy() {
    if (CharacterObj) CharacterObj->Destroy();
}

bool InGameRestaurant::IsUniqueCustomer(int uniqueIdx) const {
    return std::any_of(activecustomer.begin(), activecustomer.end(), [uniqueIdx](const Ref<ICustomer>& customer) {
        return customer && customer->UniqueIdx == uniqueIdx;
    });
}

// Lists the dishes a guest may order now: those with at least one slot, less the ones too many
// guests already wait for. The result is empty only when no machine has a slot.
std::vector<int> InGameRestaurant::GetEnableOrderSlot() const {
    std::vector<int> open;
    for (const auto& [machine, slot] : GameRoot::UserData().CurMode->StageData.SlotState) {
        if (slot && slot->SlotCount() >= 1) open.push_back(machine);
    }
    if (open.empty()) return open;
    int waiting = 0;
    for (const Ref<ICustomer>& customer : activecustomer) {
        if (customer && customer->IsState(ICustomer::State::WaitFood)) ++waiting;
    }
    // No dish may be what more than this share of the waiting guests wait for, so that the kitchen keeps busy.
    const int limit = waiting * order_limit_specific_rate / 100;
    std::vector<int> allowed;
    for (int menu : open) {
        // Counts guests, not units: one who ordered the same dish twice counts once.
        const int waitingForIt = static_cast<int>(
            std::count_if(activecustomer.begin(), activecustomer.end(), [menu](const Ref<ICustomer>& customer) {
                return customer && customer->IsState(ICustomer::State::WaitFood) &&
                       std::any_of(customer->OrderFoodList.begin(), customer->OrderFoodList.end(),
                                   [menu](const ICustomer::OrderInfo& entry) { return entry.MenuIdx == menu; });
            }));
        if (waitingForIt < limit) allowed.push_back(menu);
    }
    // When the limit rules out everything, as it does in a nearly empty restaurant, all open
    // dishes are offered, so guests can still order.
    return allowed.empty() ? open : allowed;
}
