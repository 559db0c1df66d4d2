#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/SceneObject.h"
#include "game/data/Config.h"
#include "game/restaurant/scene/Facing.h"

class Animator;
class ICustomer;
class IStaff;
class InGameItemValue;
class InGameProgress;
class InGameRestaurantDesk;
class InGameRestaurantPassSection;
class InGameRestaurantSlot;
class InGameRestaurantStage;
class PetCharacter;
class SpriteRenderer;
namespace Morvasta {
struct PetInfoData;
struct PetSkillData;
}  // namespace Morvasta

/// A pet that the player has equipped: it trots after the boss cat, dozes beside it when it stops, and every so often
/// uses its skill: a timed buff, a tour that picks up every tip, carrying a dish to a guest, or cooking one itself.
class IPet : public Component {
public:
    NAMED_ENUM(State, None, Idle, Move, Process, TipCollect, Delivery, MakeAndDelivery, Destroy);
    NAMED_ENUM(SkillType, None, PassiveBuff, ActiveBuff, TipCollect, Delivery, MakeAndDelivery);

    static constexpr float offsetHorizontal = 0.5f;
    static constexpr float offsetVertical = 0.8f;

    void Describe(Fields& fields) override;

    virtual void Init(InGameRestaurantStage& stage, int petIdx);
    virtual void Load() {}
    void EndSkill();
    void ChangeState(State next) { state = next; }
    /// Carries this dish to this customer.
    virtual void Delivery(ICustomer&, const Config::FoodInfo&) {}
    /// Makes one dish at this slot and delivers it.
    virtual void GotoSlot(InGameRestaurantSlot&) {}
    virtual void WorkStart() {}
    void SetPause();
    void SetPlay();
    void SetTargetUniqueCustomer(ICustomer& customer);
    bool isDirectMake() const;
    /// Leaves the restaurant the next time it is idle or following.
    void DelayDestroy(bool value) { destroyFlag = value; }
    /// The evolved look, when the look has come.
    void SetLevel(bool isEvol);

    int idx = 0;
    State state = State::Idle;
    SkillType skillType = SkillType::None;
    bool skillAvailable = false;
    bool destroyFlag = false;

protected:
    void OnFrame() override;
    void OnDestroy() override;
    virtual void FrameStep() {}
    /// Counts the cool time down while idle or following, in the main and event games only.
    void UpdateSkillCollTime();
    void PlayState(std::string_view name);
    void ShowProgress(bool shown, float done = 0);

    Ref<SceneObject> CharRoot;
    Ref<SceneObject> ProgressTrans;
    Ref<SceneObject> ObjectValueTrans;
    bool isLoadCharactor = false;
    Ref<Animator> CharAni;
    Ref<PetCharacter> petCharacter;
    Ref<InGameRestaurantStage> IngameStage;
    Ref<IStaff> mainStaff;
    float deltaTime = 0;
    float minSpeed = 2.5f;
    float curSpeed = 2.5f;
    float maxSpeed = 10;
    float accel = 0.5f;
    float skillDeltaTime = 0;
    float skillCoolTime = 10;
    bool isDrive = false;
    bool isRestaurant = false;
    Ref<InGameProgress> progressUI;
    Ref<InGameItemValue> itemvalueUI;
    Ref<SpriteRenderer> FoodItemImg;
    const Morvasta::PetInfoData* petInfoData = nullptr;
    const Morvasta::PetSkillData* petSkillData = nullptr;
    bool isPause = false;
    float pauseSaveSpeed = 1;
    Ref<ICustomer> targetUniqueCustomer;
    float CustomerProductSpeed = 0;
    int CustomerDirectMakeRatio = 0;
    /// Lives as long as the pet: its subscriptions.
    Scope disposables;

private:
    std::string playing;
};

/// The one kind of pet.
class Pet : public IPet {
public:
    void Init(InGameRestaurantStage& stage, int petIdx) override;
    void Load() override;
    void Delivery(ICustomer& customer, const Config::FoodInfo& food) override;
    void GotoSlot(InGameRestaurantSlot& slot) override;
    void WorkStart() override;
    /// Sets the speeds from the boss cat's: 60 % to 98 % of it.
    void RefreshSpeed(float speed);

    /// Where it follows the boss to: beside it, on the side away from where it looks.
    Vec2 FollowTarget() const;

protected:
    void FrameStep() override;
    void OnDestroy() override;

private:
    void AttachBoss();
    void UpdateMove();
    void TipCollect();
    void UpdateTipCollect();
    void UpdateDelivery();
    void UpdateProcess();
    /// Walks the queued route at full speed; false once it has nothing left to walk.
    bool WalkRoute();
    /// Following the boss it faces by the longer axis of its step; on its skills' walks any sideways step turns it.
    void StepTowards(Vec2 target, float speed, Facing (*face)(Vec2, Vec2) = GetDirByLength);
    /// Adds the cells from `from` to `to` to the route, or `to` alone when the grid has no way; gives `to`.
    Vec2 AppendPath(Vec2 from, Vec2 to);
    void ClearRoute();
    void ShowFood(bool shown);
    void HandOver();
    void CalculateProductionBuffValue();

    Ref<SceneObject> CharacterObj;
    Vec2 targetPos{0, 0};
    std::optional<Vec2> nodeTarget;
    std::deque<Vec2> MoveNodeList;
    std::deque<Ref<InGameRestaurantDesk>> tipDesks;
    bool frontTipLeft = false;
    Ref<InGameRestaurantPassSection> targetSection;
    Ref<InGameRestaurantSlot> targetSlot;
    Ref<ICustomer> targetCustomer;
    std::optional<Config::FoodInfo> FoodInfo;
    float process_time = 1;
    float ProductionTimeBuffValue = 1;
    bool followsBoss = false;
    Scope lookLoads;
};
