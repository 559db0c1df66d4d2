#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BigInt.h"
#include "engine/scene/SceneObject.h"

class CustomerGroup;
class ICustomer;
class InGameItemValue;
class InGamePath;
class InGamePriceUp;
class InGameRestaurantStage;
class LockBox;
class Tip;

/// A table of the dining room and its seats: guests walk in to a seat, eat, pay and tip there, and walk out. A desk
/// still to be bought waits in its box.
class InGameRestaurantDesk : public Component {
public:
    enum class Status { Closed, WaitOpen, Opened };

    void Describe(Fields& fields) override;
    /// `slotIndex` is its place among the stage's desks; from 100 on it is the table of customer group 100 less.
    void Init(int slotIndex);

    // Opening
    void SetOpend(bool value);
    /// Shows the box; a tap opens it.
    void SetWaitOpend();
    /// The tap on the box.
    void onClick();
    bool IsOpend() const { return status == Status::Opened; }
    /// Whether it has parts that fade in when its box opens; one without opens at once.
    bool HasOpenObjs() const { return !OpenObjs.empty(); }
    bool isWaitOpend() const { return status == Status::WaitOpen; }
    Status CurStatus() const { return status; }

    // Seats. A seat number counts from 0; only the first `MaxCustomerCount` are used.
    /// Whether a seat is free.
    bool IsEmpty() const;
    /// Seats the customer on the first free seat, and gives its number, or -1 when the desk is full.
    int EnterCustomer(ICustomer& customer);
    void OutCustomer(const ICustomer& customer);
    /// -1 when it has no seat here.
    int SeatOf(const ICustomer& customer) const;
    ICustomer* SeatedAt(int seat) const;

    // Paths, one of each for every seat, in seat order: the layout or the group appends them
    void SetEnterPath(InGamePath& path);
    void SetExitPath(InGamePath& path);
    /// Null when the seat has none.
    InGamePath* GetEnterPath(int seat) const;
    InGamePath* GetExitPath(int seat) const;

    // Payments
    /// The price of a dish, rising over the seat.
    void ShowValueEffect(int seatnum, const BigInt& price, bool isUnique);
    void AddTip(int deskNum, const BigInt& tipPrice, bool critical, bool isUnique);
    /// The first normal pile that holds a tip, or null.
    Tip* GetActiveTip() const;
    int GetActiveTipIdx() const;
    const std::vector<Ref<Tip>>& Tips() const { return tips; }
    const std::vector<Ref<Tip>>& EventTips() const { return EventTip; }
    /// Follows the cat-day event's tip flag: on, the event piles come once; off, they go once the event has closed.
    void SetTipEvent(bool on, bool eventStillOpen);
    /// In the main game while the one-time event runs, makes or drops the event piles as its tip flag turns.
    void FollowTipEvent();

    /// The first list with an empty entry, or empty text.
    std::string IsMissingTrans() const;

    std::vector<Ref<SceneObject>> CustomerTrans;
    std::vector<Ref<SceneObject>> DeskTrans;
    std::vector<Ref<SceneObject>> ValueEffectTrans;
    std::vector<Ref<InGamePath>> EnterPath;
    std::vector<Ref<InGamePath>> ExitPath;
    int MaxSeat = 4;
    int MaxCustomerCount = 1;
    int DeskIndex = 0;
    /// The group that owns the table, or none.
    Ref<CustomerGroup> Group;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct PendingValue {
        BigInt price;
        bool unique = false;
    };
    struct PendingTip {
        Vec2 spot;
        BigInt price;
        bool critical = false;
        bool unique = false;
    };

    void LoadBox();
    void LoadValueTexts();
    void LoadTipPiles(std::vector<Ref<Tip>>& piles, const std::string& address, bool event);
    void OnPileArrived(Tip& pile);
    Tip* PileAt(const std::vector<Ref<Tip>>& piles, Vec2 spot) const;
    void ShowPendingValue(int seat);
    void LetGuestsIn();
    void SetTappable(bool value);
    InGameRestaurantStage* Stage() const;

    std::vector<Ref<SceneObject>> OpenObjs;
    Ref<SceneObject> BoxRoot;
    Ref<LockBox> BoxObj;
    std::vector<Ref<ICustomer>> Customers;
    std::vector<Ref<InGameItemValue>> itemValueUI;
    std::vector<Ref<InGamePriceUp>> priceUpUI;
    std::vector<Ref<Tip>> tips;
    std::vector<Ref<Tip>> EventTip;
    /// The distinct places of the piles, in seat order.
    std::vector<Vec2> tipSpots;
    std::vector<PendingTip> pendingTips;
    /// What was paid at a seat before its value text came.
    std::vector<std::optional<PendingValue>> pendingValues;
    Status status = Status::Opened;
    bool initialised = false;
    bool boxRequested = false;
    bool eventTipsMade = false;
    Scope eventPiles;
};
