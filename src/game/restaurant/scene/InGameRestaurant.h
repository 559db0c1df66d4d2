#pragma once

#include <utility>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "game/data/ConfigEnums.h"
#include "game/frame/ObjectPool.h"
#include "game/restaurant/flow/InGameMode.h"

class CarCustomer;
class Customer;
class ICustomer;
class IPet;
class IStaff;
class InGameRestaurantStage;

namespace Morvasta {
struct StageSetData;
}

/// The restaurant scene: it loads the stage, keeps the actors that are in play and hands out their work.
class Seller;

class InGameRestaurant : public InGameMode {
public:
    /// The restaurant that is loaded, or null.
    static InGameRestaurant* Current();
    /// The template of a stage's layout.
    static std::string StageAddress(const Morvasta::StageSetData& row);

    void Describe(Fields& fields) override;

    // Life cycle (InGameRestaurant.cpp)
    void Load() override;
    void UnLoad() override;
    void LoadUI() override;
    void LoadStageContent();
    bool ShouldPlayStoryStart() const;
    /// Releases the stage and its actors, and leaves the UI alone.
    void ClearCompletedStageElements();
    /// Holds every guest, car and cat still, or lets them go on (staff/RestaurantStaff.cpp).
    void SetAllPause(bool isPause);

    // The stage clear (StageClearShow.cpp)
    /// Freezes every guest and cat for good, and sends the seller away: no more work is handed out.
    void AllStop();
    /// Takes the camera from the player for the clear's show.
    void BeginStageClearPresentation();
    void EndStageClearPresentation();
    /// The player's cat waves goodbye with the stage's clear cats and walks off; `end` runs after, or at once when the
    /// stage has no show.
    void StartMainStaff_ClearPos(Callback<> end);

    // The wandering seller (Seller.cpp)
    /// Puts the seller at its spot; `callback` runs once it stands there.
    void CreateSeller(Callback<> callback = {});
    void ClearSeller();
    Ref<Seller> curSeller;

    // Staff (staff/RestaurantStaff.cpp). `type` is a `Config::StaffType`; any other creates nothing.
    void CreateStaff(int type, int index, int eventstaffidx, bool self, bool isclosed, bool ishelper,
                     Callback<IStaff&> loadComp = {}, bool isInstantiateSync = false);
    /// `adsKey` is the stage and the order of the upgrade that the ad paid for.
    void CreateAdsStaff(int type, int index, int eventstaffidx, bool self, bool isclosed, bool ishelper,
                        Callback<IStaff&> loadComp, std::pair<int, int> adsKey);
    /// The cat that waits to be hired on an event stage.
    void CreateEventStaff(Callback<IStaff&> loadComp);
    /// Starts making a serving-event cat under `parent` at `position`; false when the scene names none.
    bool TryCreateServingEventCatAsync(SceneObject& parent, Vec2 position, Catalogue::Instance& handle);
    /// A cat that only waves goodbye. Null for an unknown type.
    IStaff* CreateClearStaff(int type, Vec2 pos);
    void RemoveStaff(IStaff& staff);
    void ChangeStaffSkin(int skinIdx);
    IStaff* GetMainStaff() const;
    SceneObject* GetUserCharacter() const;
    IStaff* FindHelperStaff() const;
    int GetClosedStaff(Config::StaffType staff) const;

    // The showcase of a skin or a pet (scene/Mannequin.cpp)
    /// Puts the stage's mannequin at its spot, when the stage has rows for one and none stands there yet.
    void CreateMannequin();
    void ClearMannequin();
    /// The first mannequin, or null.
    SceneObject* GetMannequin() const;

    // Pets (pets/RestaurantPets.cpp)
    /// Brings an equipped pet in; it places itself at its spawn spot once its object has come.
    void CreatePet(int idx);
    void RemovePet(IPet& pet);
    /// The first pet of that index, or of that skill; null for none.
    IPet* GetActivePet(int idx) const;
    IPet* GetActivePetBySkill(int skillType) const;
    const std::vector<Ref<IPet>>& GetActivePetAll() const { return activePet; }
    std::vector<IPet*> GetActivePetAll(int idx) const;
    /// Every pet walking the restaurant leaves the next time it is idle or following.
    void DelayDestroyPets();

    // Customers and cars (customers/RestaurantCustomers.cpp and RestaurantCars.cpp). `order` staggers the arrivals of a
    // batch.
    void CreateCustomer(int order, int group = -1, Callback<Customer&> loadComp = {});
    void CreateCustomer_DailyAdventure(float moveDelay, int orderCount);
    void CreateCar(int order, Callback<int> loadComp = {});
    /// Creates a batch of cars, and starts the queue when the last has come.
    void CreateCars(int count);
    /// Gives every waiting car its place in the queue.
    void MoveCar();
    /// These two add and remove customers, despite their names.
    void AddActiveStaff(ICustomer& customer);
    void RemoveActiveStaff(ICustomer& customer);
    /// Null outside the list.
    ICustomer* GetActiveCustomer(int order) const;
    ICustomer* GetActiveProduct(int idx) const { return GetActiveCustomer(idx); }
    const std::vector<Ref<ICustomer>>& GetAllActiveCustomer() const { return activecustomer; }
    ICustomer* GetCriticCustomer() const;
    ICustomer* GetEventCustomer() const;
    bool IsUniqueCustomer(int uniqueIdx) const;
    /// The machines that a new order may pick: the open ones, less those that too many guests already wait for.
    std::vector<int> GetEnableOrderSlot() const;

    // Work (staff/Dispatcher.cpp). Machines count from 1, and a query that finds nobody gives null.
    /// Hands out all the work that can be started now.
    void ActionNextStaff();
    IStaff* FindIdleStaff(Config::StaffType staff) const;
    /// The player's own cat, or else the nearest.
    IStaff* FindIdleStaff(Config::StaffType staff, const SceneObject& targetTrans) const;
    IStaff* FindEnableSlotTypeWorkStaff(int foodSlotIdx) const;
    ICustomer* FindCustomerWaitingFood(int foodItem) const;
    ICustomer* FindCustomerCompleteFood(int foodItem) const;
    SceneObject* FindStaffEmptyPos(const IStaff* staff) const;

    /// Empty until the stage has loaded, and again once it is taken down.
    Ref<InGameRestaurantStage> CurInGameStage;
    /// In the order in which they are served, and given work.
    std::vector<Ref<ICustomer>> activecustomer;
    std::vector<Ref<IStaff>> activeWaiter;
    /// In the order in which they came.
    std::vector<Ref<IPet>> activePet;
    Config::StageType StageType = Config::StageType::Diner;
    int StageIdx = 0;
    bool isLoad = false;
    /// While the stage is set up, and its first picture made, behind the loading screen.
    bool IsBeingReadied() const { return readying.IsRunning(); }
    /// Set when the stage is cleared: no more work is handed out.
    bool isStopped = false;

private:
    void HideLoadingForStoryStart();
    void PlayPrologue();
    void WarmPools(Callback<> ready);
    void LoadStage();
    /// The stage is set up behind the loading screen with the world and the HUD left out of the picture, so that the
    /// frames that build it make no art; they show once the loads that the set-up began have come, and their art is
    /// made on the frames after, still behind the cover. False when nothing covers the stage, and so nothing is hidden.
    bool HideWhileSettingUp();
    Routine ShowOnceSetUp();
    void ShowStage();
    /// Takes down the stage and its actors.
    void ReleaseStage();

    void Hire(int type, bool now, Callback<IStaff&> setUp);
    void Enlist(IStaff& staff, bool atFront);
    void Admit(ICustomer& customer, Callback<> returnToPool);
    /// A finished guest's or car's tree goes back to its pool as a new object (see `SceneObject::BeginNewLife`).
    void ReturnToPool(Customer& guest);
    void ReturnToPool(CarCustomer& car);

    void SendCashiersForOrders();
    void StartCooking(ICustomer& customer, IPet* pet);
    void FetchCookedFood(ICustomer& customer);
    void SpreadIdleStaff();
    bool IsClaimedByOther(Vec2 spot, const IStaff& staff) const;

    Ref<SceneObject> CustomerRoot;
    Ref<SceneObject> CarRoot;
    Ref<SceneObject> StaffRoot;
    Ref<SceneObject> SellerRoot;
    Ref<SceneObject> PetRoot;
    std::string PetRef;
    Ref<SceneObject> MannequinRoot;
    std::string MannequinRef;
    std::vector<Ref<SceneObject>> mannequinList;
    std::string SellerRef;
    std::string CustomerRef;
    std::string CarRef;
    std::string CashierRef;
    /// The cat that throws a served dish up to the king.
    std::string ServingEventCatRef;
    std::string ChefRef;

    ObjectPool<Customer> customerPool;
    ObjectPool<CarCustomer> carPool;
    int order_limit_specific_rate = 50;
    Ref<SceneObject> stageInstance;
    /// Owns whatever is still loading for this stage.
    Scope stageLoads;
    RoutineHandle readying;
    /// The main camera's layers, while the world is out of the picture.
    std::vector<std::string> hiddenLayers;
};
