#pragma once

#include <string>
#include <vector>

#include "core/BigInt.h"
#include "engine/scene/SceneObject.h"

class Animator;
class InGameProgress;
class InGameRestaurantSlotGroup;
class LockBox;

/// One place of a machine, where one cat makes one dish at a time.
class InGameRestaurantSlot : public Component {
public:
    enum class State { Closed, WaitOpen, Idle, Process, Grow };

    void Describe(Fields& fields) override;
    void Init(InGameRestaurantSlotGroup& group, bool opend, int index);

    State CurState() const { return state; }
    bool isEnableWork() const { return state == State::Idle; }
    bool isWaitOpen() const { return state == State::WaitOpen; }
    bool isAvailable() const { return state > State::WaitOpen; }
    int SlotGroupIdx() const;
    /// Whether the layout lacks one of its parts.
    bool IsMissing() const;

    // Opening
    void SetOpend(bool value);
    /// Delivers the slot in its box.
    void SetWaitOpend();
    void OpenBox();
    /// A slot still in its box stands open at once, with no show and no work handed out.
    void OpenBoxQuietly();

    // Work: reserved when a cat is sent, started when it arrives, ended with the dish.
    void ChangeState(State next);
    void ReservtionWork() { ChangeState(State::Process); }
    void StartWork();
    void EndWork();
    void CalcProductionTime();

    // Value
    void OnChangeLevel(int level);
    void OnChangeBuff();

    // Taps
    void ClickSlot();
    void ClickEffect(const std::string& id);
    void ResetClickEffect();

    /// Where the cook stands.
    Ref<SceneObject> Trans;
    Ref<LockBox> BoxObj;
    /// Seconds for one dish, before the cook's own speed-ups.
    float ProductionTime = 2;
    /// Seconds of rest after a dish, on a machine that regrows.
    float GrowTime = 2;
    BigInt ObjectValue = 100;
    int menu_idx = 0;
    int machine_type = 0;
    int machine_work_time = 2;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    static Routine SettleAfterBox(Ref<InGameRestaurantSlot> slot);

    bool IsLastOfMachine() const;
    void SetTappable(bool value);
    void LoadBox();
    void OnBoxArrived(LockBox& box);
    void LoadCooltime();
    void CreateOpenGem();

    Ref<Animator> SlotAni;
    Ref<SceneObject> BoxTrans;
    Ref<SceneObject> CoolTimeTrans;
    std::vector<Ref<SceneObject>> OpenObject;

    Ref<InGameRestaurantSlotGroup> SlotGroup;
    Ref<InGameProgress> progressUI;
    State state = State::Closed;
    float deltaTime = 0;
    int work_type = 1;
    int slotIdx = 0;
    Vec2 originPos{0, 0};
    Vec2 originScale{1, 1};
    bool boxRequested = false;
    bool progressRequested = false;
};
