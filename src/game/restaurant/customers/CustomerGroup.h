#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

class Animator;
class Customer;
class InGamePath;
class InGameRestaurantDesk;
class InGameRestaurantStage;

/// The vehicle that brings a party to its group table, waits until every rider has eaten and is back on board, drives
/// off and comes back with the same riders.
class CustomerGroup : public Component {
public:
    enum class State { Idle, Enter, Wait, Exit };

    void Describe(Fields& fields) override;
    /// Lays the riders' walks between the vehicle and the table, and waits at the start of the way in.
    void Init(InGameRestaurantStage& stage, int groupIdx);
    /// Drives in with its riders, making them the first time.
    void EnterGroup();
    /// A rider is back on board; the last one sets the vehicle going.
    void ExitGroup();

    State CurState() const { return state; }
    InGameRestaurantDesk* Desk() const { return TargetDesk.Get(); }
    int CustomerCount() const { return static_cast<int>(CustomerTrans.size()); }
    /// Where rider `idx` sits on board; the vehicle itself past the last.
    SceneObject& GetCustomerTrans(int idx) const;
    bool IsUniqueCustomer(int uniqueIdx) const;
    const std::vector<Ref<Customer>>& Riders() const { return Customers; }

    Ref<InGameRestaurantDesk> TargetDesk;

protected:
    void OnFrame() override;

private:
    void Drive(InGamePath& path, bool leaving);
    void WatchAnimator();
    void DropCustomers();
    void TakeCustomers();

    std::vector<Ref<SceneObject>> CustomerTrans;
    Ref<InGamePath> EnterPath;
    Ref<InGamePath> ExitPath;
    Ref<Animator> GroupAni;
    std::vector<Ref<Customer>> Customers;
    Ref<InGameRestaurantStage> Stage;
    State state = State::Idle;
    float deltaTime = 0;
    int CustomerGroupIdx = 0;
};
