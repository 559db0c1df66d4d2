/*
 * Brings a restaurant stage up and takes it down again. Loading goes straight to the stage content
 * or first through the nickname popup and the prologue; both ways then open the HUD, read the
 * stage's row, fill the guest pools and, once those are ready, create the layout. If a loading
 * screen covers the scene, the camera's layers are emptied and the HUD made transparent meanwhile,
 * and a routine brings them back when the loads settle. Releasing the stage has to undo that
 * hiding too, since it can come while the routine still runs.
 */
#include "game/restaurant/scene/InGameRestaurant.h"

#include "game/restaurant/pets/IPet.h"

#include "core/Format.h"
#include "engine/FrameArt.h"
#include "engine/Time.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/adventure/ui/HUDDailyAdventure.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PopupInputNickname.h"
#include "game/story/StoryManager.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Loading.h"

REGISTER_COMPONENT(InGameRestaurant);

namespace {

constexpr int kWarmCars = 7;
constexpr int kWarmCustomers = 1;
constexpr int kFirstStage = 1;
/// How long the world may stay out of the picture while the loads that the stage's set-up started come in.
constexpr double kMostSetUpSeconds = 0.5;
/// And how long its cover may wait for the art of its first picture.
constexpr double kMostArtSeconds = 0.5;

bool HasCars(Config::StageType type) {
    return type == Config::StageType::DriveThru || type == Config::StageType::DriveDiner ||
           type == Config::StageType::DriveRestaurant;
}

/// The group over the HUD, whatever mode's HUD stands there.
CanvasGroup* HudGroup() {
    RootObject* root = RootObject::GetInstance();
    return root && root->HUDUITrans ? root->HUDUITrans->Get<CanvasGroup>() : nullptr;
}

// DriveDiner and DriveRestaurant answer true here and in HasCars, so both pools are filled for
// them.
bool HasWalkIns(Config::StageType type) {
    return type != Config::StageType::DriveThru;
}

/// A window wider or taller than the game is filled around the play area with the ground of the place.
void ShowGroundAround(const SceneObject& stage) {
    // The first tiled "Ground_" sprite wins, on an inactive object too. With none, the backdrop
    // stays as it was.
    for (const SpriteRenderer* renderer : stage.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (renderer->tiled && renderer->sprite.Name().starts_with("Ground_")) {
            return SceneDrawing::SetBackdrop(renderer->sprite);
        }
    }
}

}  // namespace

InGameRestaurant* InGameRestaurant::Current() {
    return GameRoot::InGameSystem().GetInGame<InGameRestaurant>();
}

std::string InGameRestaurant::StageAddress(const Morvasta::StageSetData& row) {
    // Stages 1 and 3 have fixed addresses. The others go by the row's prefab_idx, not its stage
    // number: a prefab_idx of 7 gives "Stage/Stage_07".
    if (row.stage == 1) return "Stage/Stage_01_Test";
    if (row.stage == 3) return "Stage/Stage_03_Test";
    return Format("Stage/Stage_{0:D2}", row.prefab_idx);
}

void InGameRestaurant::Describe(Fields& fields) {
    InGameMode::Describe(fields);
    fields.Link("CustomerRoot", CustomerRoot);
    fields.Link("CarRoot", CarRoot);
    fields.Link("StaffRoot", StaffRoot);
    fields.Link("SellerRoot", SellerRoot);
    fields.OptionalLink("PetRoot", PetRoot);
    fields.Value("PetRef", PetRef);
    fields.OptionalLink("MannequinRoot", MannequinRoot);
    fields.Value("MannequinRef", MannequinRef);
    fields.Value("SellerRef", SellerRef);
    fields.Value("CustomerRef", CustomerRef);
    fields.Value("CarRef", CarRef);
    fields.Value("CashierRef", CashierRef);
    fields.Value("ChefRef", ChefRef);
    fields.Value("ServingEventCatRef", ServingEventCatRef);
}

bool InGameRestaurant::TryCreateServingEventCatAsync(SceneObject& parent, Vec2 position, Catalogue::Instance& handle) {
    // On false, `handle` is left as the caller passed it.
    if (ServingEventCatRef.empty() || !Catalogue::Exists(ServingEventCatRef)) return false;
    handle = Catalogue::Instantiate(&parent, ServingEventCatRef, &parent);
    static_cast<void>(position);
    return true;
}

bool InGameRestaurant::ShouldPlayStoryStart() const {
    const UserDataSystem& user = GameRoot::UserData();
    // The record is written when the prologue ends, so a player who quits halfway through it gets
    // it again on the next load of this stage.
    return GameRoot::CurGameType() == GameType::Main && user.CurMode->StageData.StageIdx == kFirstStage &&
           user.GetRecordValue(Config::RecordKeys::StoryStartShown) < 1;
}

void InGameRestaurant::Load() {
    if (!ShouldPlayStoryStart()) return LoadStageContent();
    // The loading screens would cover the popup and the prologue, so they come down first. The
    // stage then loads without a cover, and HideWhileSettingUp hides nothing.
    HideLoadingForStoryStart();
    if (!GameRoot::UserData().Nickname.empty()) return PlayPrologue();
    // The prologue speaks to the boss by name, so a new player names themselves first.
    GameRoot::UISystem().OpenUI<PopupInputNickname>({this, [this](PopupInputNickname& popup) {
                                                         popup.Show("", {this, &InGameRestaurant::PlayPrologue});
                                                     }});
}

void InGameRestaurant::PlayPrologue() {
    StoryManager::Instance()->PlayFile(StoryManager::kPROLOGUE, {this, [this] {
                                                                     UserDataSystem& user = GameRoot::UserData();
                                                                     // The record is set and saved before the stage
                                                                     // loads, so that trouble while loading cannot bring
                                                                     // the prologue back.
                                                                     user.SetRecordValue(
                                                                         Config::RecordKeys::StoryStartShown, 1);
                                                                     user.Save(true);
                                                                     LoadStageContent();
                                                                 }});
}

void InGameRestaurant::HideLoadingForStoryStart() {
    const Ref<Loading> screens[] = {GameRoot::Loading(), GameRoot::SeasonalLoading(), GameRoot::RenovateLoading(),
                                    GameRoot::ChapterLoading()};
    for (const Ref<Loading>& screen : screens) {
        if (screen && screen->IsShown()) screen->Hide(true, {});
    }
}

void InGameRestaurant::LoadStageContent() {
    LoadUI();
    // Stays false until the stage's own Init reports back in LoadStage.
    isLoad = false;
    StageIdx = GameRoot::UserData().CurMode->StageData.StageIdx;
    const auto row = Morvasta::StageSet::GetData(StageIdx);
    // WarmPools picks the pools by StageType, so this has to be set before it is called.
    StageType = static_cast<Config::StageType>(row->type);
    order_limit_specific_rate = Morvasta::Define::Value("order_limit_specific_rate");
    if (ingameCamera) ingameCamera->SetAllowMove(row->stage != kFirstStage);
    WarmPools({stageLoads, [this] { LoadStage(); }});
}

void InGameRestaurant::WarmPools(Callback<> ready) {
    // A pool without a template to fill it stays empty, and the stage goes on without those guests.
    const auto warm = [](auto& pool, const std::string& address, SceneObject* parent, int size, Callback<> then) {
        if (address.empty()) return then();
        pool.Init(address, parent, size, std::move(then));
    };
    // The steps form a chain: cars, then customers, then `ready`. A DriveThru fills 7 cars, and
    // the customer step passes straight on to `ready`; a Diner skips the cars and fills 1
    // customer. The callbacks hold copies of `warm` and `ready`, because they may run after this
    // method has returned.
    const bool cars = HasCars(StageType);
    const bool walkIns = HasWalkIns(StageType);
    const Callback<> customers{stageLoads, [this, walkIns, warm, ready] {
                                   if (!walkIns) return ready();
                                   warm(customerPool, CustomerRef, CustomerRoot.Get(), kWarmCustomers, ready);
                               }};
    if (!cars) return customers();
    warm(carPool, CarRef, CarRoot.Get(), kWarmCars, customers);
}

void InGameRestaurant::LoadStage() {
    const auto row = Morvasta::StageSet::GetData(StageIdx);
    // Hidden before the layout is asked for, so that no frame shows it half built.
    const bool hidden = HideWhileSettingUp();
    Catalogue::Instantiate(stageLoads, StageAddress(*row)).Then([this, hidden](const Ref<SceneObject>& made) {
        // Started before the null check: even when no layout comes, the routine must give the
        // world and the HUD back.
        if (hidden) readying = StartRoutine(ShowOnceSetUp());
        if (!made) return;
        stageInstance = made;
        ShowGroundAround(*made);
        CurInGameStage = made->Get<InGameRestaurantStage>();
        // A layout without this component stays in the scene for ReleaseStage to destroy, but
        // isLoad never turns true for it.
        if (!CurInGameStage) return;
        CurInGameStage->Init({stageLoads, [this] { isLoad = true; }});
    });
}

bool InGameRestaurant::HideWhileSettingUp() {
    // Without a cover, as after the prologue, the player would see the gap.
    Camera* camera = MainCamera();
    // An empty mask is refused as well, since there would be no layers to keep and put back.
    if (!camera || !GameRoot::IsLoading() || camera->cullingMask.empty()) return false;
    hiddenLayers = std::exchange(camera->cullingMask, {});
    if (CanvasGroup* hud = HudGroup()) hud->alpha = 0;
    return true;
}

Routine InGameRestaurant::ShowOnceSetUp() {
    // Past this moment `settled` stays true whatever still loads, so the loop below cannot go
    // round forever.
    const double latest = Time::Unscaled() + kMostSetUpSeconds;
    const auto settled = [latest] { return !Operation::IsAnyRunning() || Time::Unscaled() >= latest; };
    // The crew's looks, the machines' panels and the pets come on the frames after the stage, and what comes may send
    // for more. The stage shows on the first frame after that which receives none of it, so that its art has the
    // frame to itself.
    do {
        co_await NextFrame{};
        co_await Until(settled);
        co_await NextFrame{};
    } while (!settled());
    // The routine goes on after the stage shows, so IsBeingReadied stays true until the art is
    // made or its own half second has passed.
    ShowStage();
    // Its art takes some frames more to be made, still behind the cover.
    const double artLatest = Time::Unscaled() + kMostArtSeconds;
    co_await NextFrame{};
    co_await Until([artLatest] { return !FrameArt::IsBeingMade() || Time::Unscaled() >= artLatest; });
}

void InGameRestaurant::ShowStage() {
    Camera* camera = MainCamera();
    // Acts only if the layers were put away and the camera is still empty. Taking them out of
    // hiddenLayers makes a second call do nothing, so the routine and ReleaseStage may both call
    // this.
    if (!camera || !camera->cullingMask.empty() || hiddenLayers.empty()) return;
    camera->cullingMask = std::exchange(hiddenLayers, {});
    if (CanvasGroup* hud = HudGroup()) hud->alpha = 1;
}

void InGameRestaurant::LoadUI() {
    if (GameRoot::CurGameType() == GameType::DailyAdventure) {
        GameRoot::UISystem().OpenUI<HUDDailyAdventure>({this, [](HUDDailyAdventure& hud) { hud.SetInfo(); }});
        return;
    }
    GameRoot::UISystem().OpenUI<HUDTotal>();
}

void InGameRestaurant::UnLoad() {
    UnLoadUI();
    ReleaseStage();
    SoundPlayer::Init();
}

void InGameRestaurant::ClearCompletedStageElements() {
    // Unlike UnLoad, this calls neither UnLoadUI nor SoundPlayer::Init.
    ReleaseStage();
}

void InGameRestaurant::ReleaseStage() {
    // The routine stops first, so that it cannot wake for a stage that is gone. ShowStage then
    // does what the routine may not have reached; without it the camera would go on drawing no
    // layers.
    readying.Stop();
    ShowStage();
    // An entry may already be empty, so each one is checked. The lists themselves are emptied
    // further down, once their actors have been told to go.
    for (const Ref<IPet>& pet : activePet) {
        if (pet) pet->Object().Destroy();
    }
    for (const Ref<ICustomer>& customer : activecustomer) {
        if (customer) customer->Object().Destroy();
    }
    for (const Ref<IStaff>& staff : activeWaiter) {
        if (staff) staff->Object().Destroy();
    }
    if (stageInstance) stageInstance->Destroy();
    stageInstance = nullptr;
    CurInGameStage = nullptr;
    activePet.clear();
    activeWaiter.clear();
    activecustomer.clear();
    customerPool.Clear();
    ClearMannequin();
    ClearSeller();
    // This scope owns what is still loading for the stage, so clearing it lets go of loads that
    // have not finished.
    stageLoads.Clear();
}
