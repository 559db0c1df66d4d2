/*
 * Runs one table: its lock box, its seats, and the payments and tips shown at it. Init has to come
 * first, as it sizes the seat lists and starts loading the value texts and tip piles. These arrive
 * later and in no promised order, so a payment or tip that comes too early is kept in
 * pendingValues or pendingTips and handed over on arrival. A bought desk waits with its box shown
 * until it is tapped, which opens it and lets the guests in. Value texts go by seat number, while
 * tip piles go by position, since several seats may share one.
 */
#include "game/restaurant/facilities/InGameRestaurantDesk.h"

#include "core/Random.h"
#include "engine/assets/Catalogue.h"
#include "engine/input/BoxCollider.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BuffSystem.h"
#include "game/restaurant/customers/CustomerGroup.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/LockBox.h"
#include "game/restaurant/facilities/StageRecords.h"
#include "game/restaurant/facilities/Taps.h"
#include "game/restaurant/facilities/Tip.h"
#include "game/restaurant/paths/InGamePath.h"
#include "game/restaurant/scene/Facing.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(InGameRestaurantDesk);

namespace {

// Decides whether a payment also shows the price-up mark.
bool PriceBuffShown() {
    return GameRoot::BuffSystem().HasBuff(BuffSystem::BuffType::CostomerPrice, BuffSystem::BuffTarget::SlotGroupAll);
}

// Slot numbers from here on mean a desk that belongs to a customer group.
constexpr int kGroupDeskBase = 100;
constexpr int kLastStageWithBoxArrow = 2;
constexpr std::string_view kTipAddress = "InGame/Tip";
constexpr std::string_view kEventTipAddress = "InGame/TipMilk";

}  // namespace

void InGameRestaurantDesk::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Links("CustomerTrans", CustomerTrans);
    fields.Links("DeskTrans", DeskTrans);
    fields.Links("ValueEffectTrans", ValueEffectTrans);
    fields.Links("OpenObjs", OpenObjs);
    fields.Link("BoxRoot", BoxRoot);
    fields.Method("onClick", [this] { onClick(); });
}

// While a restaurant is current its stage is the answer, even if that is null. The parents are
// searched only when there is no restaurant.
InGameRestaurantStage* InGameRestaurantDesk::Stage() const {
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) return restaurant->CurInGameStage.Get();
    return Object().GetInParents<InGameRestaurantStage>();
}

void InGameRestaurantDesk::OnCreate() {
    OnTapped(BoxRoot.Get(), {this, &InGameRestaurantDesk::onClick});
}

void InGameRestaurantDesk::Init(int slotIndex) {
    // Slot 103 gives desk 3 together with the customer group of that number, while slot 3 gives
    // desk 3 and leaves Group as it is.
    if (slotIndex >= kGroupDeskBase) {
        DeskIndex = slotIndex - kGroupDeskBase;
        if (const InGameRestaurantStage* stage = Stage()) Group = stage->GetCustomerGroup(DeskIndex);
    } else {
        DeskIndex = slotIndex;
    }
    MaxCustomerCount = static_cast<int>(DeskTrans.size());
    // Paths are added one by one after this, so SetEnterPath and SetExitPath have to be called
    // after Init.
    EnterPath.clear();
    ExitPath.clear();
    MaxSeat = static_cast<int>(CustomerTrans.size());
    Customers.assign(MaxSeat, nullptr);
    initialised = true;

    // Sized before the texts are requested, because each arriving text looks here for a payment
    // that is waiting.
    pendingValues.assign(MaxCustomerCount, std::nullopt);
    LoadValueTexts();
    // One entry for each distinct position: four seats whose tips land on two spots give two
    // entries, and so two piles. This has to be complete before the piles are loaded, as its size
    // limits them.
    tipSpots.clear();
    for (const Ref<SceneObject>& spot : ValueEffectTrans) {
        if (!spot) continue;
        const Vec2 at = spot->Position();
        if (std::ranges::none_of(tipSpots, [at](Vec2 known) { return IsSameSpot(known, at); })) tipSpots.push_back(at);
    }
    LoadTipPiles(tips, std::string(kTipAddress), false);
    FollowTipEvent();
    // Only a closed desk needs a box, so the status has to be right before Init runs.
    if (status == Status::Closed) LoadBox();
}

void InGameRestaurantDesk::LoadValueTexts() {
    for (int i = 0; i < MaxCustomerCount; ++i) {
        // The place for the n-th text: the effect spot if there is one, else the customer's spot,
        // else the desk itself.
        const auto anchor = [this](std::size_t n) -> SceneObject* {
            if (n < ValueEffectTrans.size() && ValueEffectTrans[n]) return ValueEffectTrans[n].Get();
            return n < CustomerTrans.size() ? CustomerTrans[n].Get() : &Object();
        };
        GameRoot::UISystem().LoadFloatingUI<InGameItemValue>({this, [this, anchor](InGameItemValue& text) {
                                                                  // The seat is taken from the order of arrival, not
                                                                  // from the loop. The first text to come serves seat
                                                                  // 0, so the index in itemValueUI is always the seat
                                                                  // number.
                                                                  const int seat = static_cast<int>(itemValueUI.size());
                                                                  text.Init(anchor(seat));
                                                                  itemValueUI.emplace_back(&text);
                                                                  text.Object().SetActive(false);
                                                                  // Comes last: the text has to be in the list to be
                                                                  // found, and hiding it after this would hide the
                                                                  // payment just shown.
                                                                  ShowPendingValue(seat);
                                                              }});
        GameRoot::UISystem().LoadFloatingUI<InGamePriceUp>({this, [this, anchor](InGamePriceUp& mark) {
                                                                mark.Init(anchor(priceUpUI.size()));
                                                                priceUpUI.emplace_back(&mark);
                                                                mark.Object().SetActive(false);
                                                            }});
    }
}

// `piles` is kept by reference until the loads finish, so it has to be a member of the desk. Event
// piles are owned by eventPiles, which lets them be dropped apart from the ordinary ones.
void InGameRestaurantDesk::LoadTipPiles(std::vector<Ref<Tip>>& piles, const std::string& address, bool event) {
    const Owner owner = event ? Owner(eventPiles) : Owner(this);
    for (std::size_t i = 0; i < tipSpots.size(); ++i) {
        Catalogue::Instantiate(owner, address, &Object()).Then([this, &piles, event](SceneObject& made) {
            Tip* pile = made.Get<Tip>();
            // A pile beyond the number of spots has no place to stand and is thrown away.
            if (!pile || piles.size() >= tipSpots.size()) return made.Destroy();
            made.SetName(event ? "TipEvent" : "Tip");
            // The n-th pile to arrive takes the n-th spot, whichever request it came from.
            made.SetPosition(tipSpots[piles.size()]);
            if (event) pile->SetEventTip();
            pile->AddPrice(0, false, false);
            piles.emplace_back(pile);
            OnPileArrived(*pile);
        });
    }
}

// Moves the waiting tips of this spot into the pile and drops them from the list in the same pass,
// so none is counted twice. Tips for other spots stay.
void InGameRestaurantDesk::OnPileArrived(Tip& pile) {
    const Vec2 spot = pile.Object().Position();
    std::erase_if(pendingTips, [&](const PendingTip& tip) {
        if (!IsSameSpot(tip.spot, spot)) return false;
        pile.AddPrice(tip.price, tip.critical, tip.unique);
        return true;
    });
}

// Only the main game has event tips, and only if the event is open or unlocked when the desk is
// set up; otherwise the desk never subscribes.
void InGameRestaurantDesk::FollowTipEvent() {
    if (GameRoot::CurGameType() != GameType::Main) return;
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (!(events.IsOpened || events.IsLockOpen)) return;
    events.TipEvent.Subscribe(this, [this](bool on) {
        const OneTimeEventSystem& now = GameRoot::OneTimeEventSystem();
        SetTipEvent(on, now.IsOpened || now.IsLockOpen);
    });
}

// Switching on again loads nothing more. Switching off removes the piles only when the event
// itself is over, so during the event they stay.
void InGameRestaurantDesk::SetTipEvent(bool on, bool eventStillOpen) {
    if (on && !eventTipsMade) {
        eventTipsMade = true;
        LoadTipPiles(EventTip, std::string(kEventTipAddress), true);
    } else if (!on && !eventStillOpen) {
        for (const Ref<Tip>& pile : EventTip) {
            if (pile) pile->Object().Destroy();
        }
        EventTip.clear();
        // Lets go of loads still on their way, which would otherwise add piles to the list just
        // emptied.
        eventPiles.Clear();
    }
}

// Opening

void InGameRestaurantDesk::SetOpend(bool value) {
    for (const Ref<SceneObject>& part : OpenObjs) {
        if (part) part->SetActive(value);
    }
    status = value ? Status::Opened : Status::Closed;
    // The collider is on while the desk is closed, but onClick ignores taps until the status is
    // WaitOpen.
    SetTappable(!value);
}

void InGameRestaurantDesk::SetWaitOpend() {
    status = Status::WaitOpen;
    // If the box has not arrived yet, the callback in LoadBox shows it.
    if (BoxObj) BoxObj->Show();
}

void InGameRestaurantDesk::LoadBox() {
    // boxRequested covers the time between the request and the arrival, when BoxObj is still null.
    if (BoxObj || boxRequested) return;
    boxRequested = true;
    LockBox::Load(this, BoxRoot ? *BoxRoot : Object(),
                  {this,
                   [this](LockBox& box) {
                       BoxObj = box;
                       box.SetArrow(StageRecords::CurStageIdx() <= kLastStageWithBoxArrow);
                       // The desk may have been bought while its box was on the way.
                       if (status == Status::WaitOpen) box.Show();
                   }},
                  [](std::string_view name) { return Config::GetStageImg(name); });
}

void InGameRestaurantDesk::onClick() {
    // The status also stops a second tap, since the first one sets it to Opened.
    if (!BoxObj || status != Status::WaitOpen) return;
    SetTappable(false);
    SoundPlayer::SpacePlaySound("effect_boxopen", Object());
    FadeInOpenedParts(OpenObjs);
    status = Status::Opened;
    BoxObj->Open();
    ProjectUtility::Vibrate();
    LetGuestsIn();
}

void InGameRestaurantDesk::LetGuestsIn() {
    // A group brings in its own guests. Otherwise one guest is created for each place at the
    // table, with -1 for no group.
    if (Group) {
        Group->EnterGroup();
        return;
    }
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant) return;
    for (int order = 0; order < MaxCustomerCount; ++order) restaurant->CreateCustomer(order, -1);
}

void InGameRestaurantDesk::SetTappable(bool value) {
    if (!BoxRoot) return;
    if (BoxCollider* collider = BoxRoot->Get<BoxCollider>()) collider->SetEnabled(value);
}

// Seats

bool InGameRestaurantDesk::IsEmpty() const {
    if (!initialised) return true;
    int seated = 0;
    for (const Ref<ICustomer>& customer : Customers) {
        if (customer) ++seated;
    }
    return seated < MaxCustomerCount;
}

// Gives the lowest free seat and claims it, or -1 when there is none. The two spot lists may
// differ in length, so only seats within both counts are used.
int InGameRestaurantDesk::EnterCustomer(ICustomer& customer) {
    const int usable = std::min(MaxCustomerCount, static_cast<int>(Customers.size()));
    for (int seat = 0; seat < usable; ++seat) {
        if (Customers[seat]) continue;
        Customers[seat] = customer;
        return seat;
    }
    return -1;
}

// Does nothing for a guest that has no seat here.
void InGameRestaurantDesk::OutCustomer(const ICustomer& customer) {
    const int seat = SeatOf(customer);
    if (seat >= 0) Customers[seat] = nullptr;
}

int InGameRestaurantDesk::SeatOf(const ICustomer& customer) const {
    for (int seat = 0; seat < static_cast<int>(Customers.size()); ++seat) {
        if (Customers[seat].Get() == &customer) return seat;
    }
    return -1;
}

// The n-th path added belongs to seat n, so the order of the calls matters. The same holds for the
// exit paths.
void InGameRestaurantDesk::SetEnterPath(InGamePath& path) {
    EnterPath.emplace_back(&path);
}

void InGameRestaurantDesk::SetExitPath(InGamePath& path) {
    ExitPath.emplace_back(&path);
}

InGamePath* InGameRestaurantDesk::GetEnterPath(int seat) const {
    return seat >= 0 && seat < static_cast<int>(EnterPath.size()) ? EnterPath[seat].Get() : nullptr;
}

InGamePath* InGameRestaurantDesk::GetExitPath(int seat) const {
    return seat >= 0 && seat < static_cast<int>(ExitPath.size()) ? ExitPath[seat].Get() : nullptr;
}

ICustomer* InGameRestaurantDesk::SeatedAt(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(Customers.size())) return nullptr;
    return Customers[seat].Get();
}

// Payments

void InGameRestaurantDesk::ShowPendingValue(int seat) {
    if (seat >= static_cast<int>(pendingValues.size()) || !pendingValues[seat]) return;
    // The slot is emptied as it is read, so the payment is shown only once.
    const PendingValue value = *std::exchange(pendingValues[seat], std::nullopt);
    ShowValueEffect(seat, value.price, value.unique);
}

void InGameRestaurantDesk::ShowValueEffect(int seatnum, const BigInt& price, bool isUnique) {
    if (seatnum < 0) return;
    if (seatnum >= static_cast<int>(itemValueUI.size()) || !itemValueUI[seatnum]) {
        // Its text is still on the way: it shows the payment when it comes.
        if (seatnum < static_cast<int>(pendingValues.size())) pendingValues[seatnum] = PendingValue{price, isUnique};
        return;
    }
    InGameItemValue& text = *itemValueUI[seatnum];
    text.UpdateValue(Morvasta::MvUtility::CalculateMoneyToString(price), false);
    text.Object().SetActive(true);
    if (isUnique) {
        text.ShowSpecialEff();
    } else {
        text.Hide();
    }
    if (PriceBuffShown() && seatnum < static_cast<int>(priceUpUI.size()) && priceUpUI[seatnum]) {
        priceUpUI[seatnum]->Show();
        priceUpUI[seatnum]->Hide();
    }
}

void InGameRestaurantDesk::AddTip(int deskNum, const BigInt& tipPrice, bool critical, bool isUnique) {
    // Played before the checks, so it is heard even when the tip has no spot to land on.
    SoundPlayer::SpacePlaySound("effect_tipappear", Object());
    if (deskNum < 0 || deskNum >= static_cast<int>(ValueEffectTrans.size()) || !ValueEffectTrans[deskNum]) return;
    const Vec2 spot = ValueEffectTrans[deskNum]->Position();
    const std::vector<Ref<Tip>>* piles = &tips;
    if (!EventTip.empty()) {
        const int draw = Random::Range(1, 101);
        // The defined value works as a percentage: at 30, a draw of 30 goes to the event pile and
        // 31 to the ordinary one. At 0 no draw passes, as the lowest is 1.
        if (draw <= Morvasta::Define::ValueOr("event_cat_day_tip_time", 0)) piles = &EventTip;
    }
    Tip* pile = PileAt(*piles, spot);
    // Without the event's pile at this seat the tip is the table's own, as on a day with no event piles.
    if (!pile && piles == &EventTip) pile = PileAt(tips, spot);
    if (pile) {
        pile->AddPrice(tipPrice, critical, isUnique);
    } else {
        // Its pile is still on the way: the tip waits for it.
        pendingTips.push_back({spot, tipPrice, critical, isUnique});
    }
}

// Searches by position because piles are listed in order of arrival and seats may share one, so a
// seat number is no index here.
Tip* InGameRestaurantDesk::PileAt(const std::vector<Ref<Tip>>& piles, Vec2 spot) const {
    for (const Ref<Tip>& pile : piles) {
        if (pile && IsSameSpot(pile->Object().Position(), spot)) return pile.Get();
    }
    return nullptr;
}

Tip* InGameRestaurantDesk::GetActiveTip() const {
    const int idx = GetActiveTipIdx();
    return idx < 0 ? nullptr : tips[idx].Get();
}

// Looks at the ordinary piles only, and gives the first active one or -1.
int InGameRestaurantDesk::GetActiveTipIdx() const {
    for (int i = 0; i < static_cast<int>(tips.size()); ++i) {
        if (tips[i] && tips[i]->isActive()) return i;
    }
    return -1;
}

// Names the first spot list that has an empty entry, or gives an empty string when none has. A
// list with no entries at all counts as complete.
std::string InGameRestaurantDesk::IsMissingTrans() const {
    const auto hasGap = [](const std::vector<Ref<SceneObject>>& list) {
        return std::ranges::any_of(list, [](const Ref<SceneObject>& spot) { return !spot; });
    };
    if (hasGap(DeskTrans)) return "DeskTrans";
    if (hasGap(CustomerTrans)) return "CustomerTrans";
    if (hasGap(ValueEffectTrans)) return "ValueEffectTrans";
    return {};
}

// The box and both kinds of pile are destroyed together with the desk.
void InGameRestaurantDesk::OnDestroy() {
    if (BoxObj) BoxObj->Object().Destroy();
    for (const std::vector<Ref<Tip>>* piles : {&tips, &EventTip}) {
        for (const Ref<Tip>& pile : *piles) {
            if (pile) pile->Object().Destroy();
        }
    }
    itemValueUI.clear();
    EventTip.clear();
}
