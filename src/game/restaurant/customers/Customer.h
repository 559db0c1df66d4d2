#pragma once

#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/scene/CharacterParts.h"

class CustomerGroup;
class InGameOrderUI;
class InGameRestaurantDesk;

/// A guest on foot: it walks to a seat, or rides in with a group, orders one dish, waits, pays and walks out.
class Customer : public ICustomer {
public:
    void Init(InGameRestaurantStage& stage, int createOrder, int group) override;
    void Init_DailyAdventure(InGameRestaurantStage& stage, float walkDelay, int orderCount);
    /// The group's vehicle has stopped: the rider gets off and walks to its seat.
    void EnterStart();

    void WaitStaff() override { state = State::WaitFood; }
    void SetWait() override;
    void CreateOrder() override;
    void ReceiveFood(int menu, const BigInt& paid) override;

    SceneObject& GetOrderTrans() const override;
    SceneObject& GetReceiveTrans() const override { return GetOrderTrans(); }
    SceneObject& GetOrderLineTrans() const override;

    InGameRestaurantDesk* CurDesk() const { return IngameDesk.Get(); }
    CustomerGroup* CurGroup() const { return Group.Get(); }
    /// The position of the dish that an order picks, the featured one appended when it must be ordered.
    static int ChooseMenu(std::vector<int>& candidates, int featured);
    /// Whether `Init` found it a seat or a group.
    bool HasPlace() const { return IngameDesk || Group; }
    /// Its seat at the desk, which the desk gives it.
    int DeskSeatNum = 0;

protected:
    void OnFrame() override;
    void OnDestroy() override;
    void LoadShowUI() override;
    void LoadCharacter() override;
    void LeaveTip(int menu, const TipGiven& tip) override;

private:
    void Walk();
    void StepWithoutPath();
    void FollowTreat();
    void ShowFace(CharacterFaceComponent::FaceType face) const;
    void SitDown();
    void FinishExit();
    void LeaveSeat();
    void Replace() const;
    // The daily adventure's guests (Customer.cpp)
    int AdventureOrderCount(int slots) const;
    void ServedInAdventure();
    static bool IsAdventureMission(Config::E_DAILYADVENTURE_MISSION_TYPE mission);
    void SetAni(State motion, Direction facing);
    /// It sits or stands in its event theme's own idle motion.
    bool IsThemeIdle() const;
    std::string ChooseLook() const;
    void Dress(SceneObject& model);
    void FollowCritic();
    // The critic's farewell (CustomerCritic.cpp)
    void StartCriticFarewell();
    void OnCriticTapped();
    void EndCriticVisit();
    void ReleaseCriticMask();
    SceneObject* SeatPoint(const std::vector<Ref<SceneObject>>& points) const;
    /// Where its order bubble floats: the model's first order point, or its own.
    SceneObject* BubbleAnchor() const;
    /// Shows the first line of the order that still has units to come, or hides the bubble.
    void RefreshOrderUI();

    Ref<InGameRestaurantDesk> IngameDesk;
    Ref<CustomerGroup> Group;
    Ref<InGameOrderUI> OrderUI;
    float moveDelay = 0;
    bool isLoadCharactor = false;
    bool treatActive = false;
    bool wearsCriticLook = false;
    /// The spotlight while the served critic waits for its tap.
    Ref<SceneObject> mask;
    /// The farewell's load, tap and verdict.
    Scope criticWatch;
    Scope treatWatch;
    int dailyAdventrue_OrderCnt = 0;
};
