/*
 * Sends a little cat across the stage for each dish served at the serving event: it walks in with
 * the food, throws it towards the cat king's target and walks out. One routine spaces the cats,
 * another takes a single cat through its whole run, and smaller ones do the walking, the waiting
 * and the food's flight. Cats in the restaurant's own look are recorded when made and reused from
 * an idle list kept for the app, while a unique guest's look is destroyed after its run. Objects
 * may vanish during any wait, so the routines hold them by `Ref` and check again after waiting.
 */
#include <algorithm>
#include <map>

#include "core/AppScope.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"
#include "game/collection/CostumeEquip.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/scene/CatKingPivotAlign.h"
#include "game/restaurant/scene/CharacterParts.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"

namespace {

/// Where a cat waits, out of sight, while it is dressed.
constexpr Vec2 kHiddenPosition{100, 100};
constexpr float kUniqueScale = 0.95f;
constexpr float kKingWaitLimit = 30;
constexpr float kAnimationWaitLimit = 3;
/// How long a throw takes on a cat without an animator.
constexpr float kPlainThrowSeconds = 0.7f;
// A cat this near its goal counts as there, which also keeps the walk from dividing by a distance
// of zero.
constexpr float kArrived = 0.001f;
constexpr float kFoodRise = 0.75f;
constexpr float kFoodEndScale = 1.25f;
constexpr int kFoodOrderLift = 11;
/// The customers' rig, whose parts the cat shares.
constexpr std::string_view kCustomerController = "Character";
/// The little cats' moves: the guests' own, and the throw.
constexpr std::string_view kServingCatController = "Looks/ServingCat";
constexpr std::string_view kThrowState = "Throw_Back";

std::string WithoutClone(std::string name) {
    if (name.ends_with(CostumeEquip::CloneSuffix)) name.resize(name.size() - CostumeEquip::CloneSuffix.size());
    return name;
}

// A state that is already playing is not started over.
void PlayState(Animator* animator, std::string_view state) {
    if (animator && !animator->IsInState(state)) animator->Play(state);
}

/// The cats in the restaurant's own look: each as it stood at rest when it was made, and those that have run off,
/// switched off on their stage until the next dish. A unique guest's look is made for its dish and goes after it.
struct KeptServingEventCats {
    struct Paint {
        Ref<SpriteRenderer> renderer;
        Sprite sprite;
        bool enabled = true;
    };
    struct Made {
        Ref<SceneObject> cat;
        std::vector<std::pair<Ref<SceneObject>, bool>> parts;
        std::vector<Paint> paints;
    };
    std::vector<Made> made;
    std::vector<Ref<SceneObject>> idle;

    // Looks the cat up by address. The pointer holds until `made` next grows or shrinks, so it is
    // for use at once.
    Made* Find(const SceneObject& cat) {
        const auto found = std::ranges::find_if(made, [&cat](const Made& one) { return one.cat.Get() == &cat; });
        return found == made.end() ? nullptr : &*found;
    }
};

// Lists every descendant, parents before their children, with its active flag. The object itself
// is left out, as its own switch is handled by the callers.
void ListParts(SceneObject& object, std::vector<std::pair<Ref<SceneObject>, bool>>& parts) {
    for (SceneObject* child : object.Children()) {
        parts.emplace_back(*child, child->IsActive());
        ListParts(*child, parts);
    }
}

/// Takes in a cat just made, before it has taken a step.
void KeepAsMade(SceneObject& cat) {
    KeptServingEventCats& kept = PerApp<KeptServingEventCats>();
    // Records of cats destroyed since, for instance with their stage, go now, so the list does not
    // grow from stage to stage.
    std::erase_if(kept.made, [](const KeptServingEventCats::Made& one) { return !one.cat; });
    // Switched off, its animators put every part back at rest, as it was made; switched on, they start as new.
    cat.SetActive(false);
    KeptServingEventCats::Made& made = kept.made.emplace_back();
    made.cat = cat;
    ListParts(cat, made.parts);
    for (SpriteRenderer* renderer : cat.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        made.paints.push_back({*renderer, renderer->sprite, renderer->IsEnabled()});
    }
    cat.SetActive(true);
}

/// A cat that has run off from this stage, taken for the next dish; null when none waits.
SceneObject* TakeIdleCat(const SceneObject& stage) {
    std::vector<Ref<SceneObject>>& idle = PerApp<KeptServingEventCats>().idle;
    std::erase_if(idle, [](const Ref<SceneObject>& cat) { return !cat || cat->IsBeingDestroyed(); });
    // The list is shared by the whole app, so a cat is matched by its parent and runs again only
    // on the stage it was made for.
    const auto found =
        std::ranges::find_if(idle, [&stage](const Ref<SceneObject>& cat) { return cat->Parent() == &stage; });
    if (found == idle.end()) return nullptr;
    SceneObject* cat = found->Get();
    idle.erase(found);
    return cat;
}

/// Dresses a cat back from its run as it was made, puts it at the end of its stage's children as a new one is, and
/// switches it on.
void MakeAsNew(SceneObject& cat) {
    if (CostumeEquip* wardrobe = cat.Get<CostumeEquip>()) {
        wardrobe->StopFollowing();
        wardrobe->InitUserCostume();
    }
    // The recorded parts and sprites go on after the wardrobe's reset, so they win over whatever
    // it has just set on the same renderers.
    if (const KeptServingEventCats::Made* made = PerApp<KeptServingEventCats>().Find(cat)) {
        for (const auto& [part, active] : made->parts) {
            if (part) part->SetActive(active);
        }
        for (const KeptServingEventCats::Paint& paint : made->paints) {
            if (!paint.renderer) continue;
            paint.renderer->sprite = paint.sprite;
            paint.renderer->SetEnabled(paint.enabled);
        }
    }
    cat.SetAsLastSibling();
    // Switched on last, with its parts, sprites and place among the children already restored.
    cat.SetActive(true);
}

}  // namespace

void InGameRestaurantStage::PlayServingEventCats(const std::vector<int>& foodItemIdxList,
                                                 SceneObject* customerCharacterObj,
                                                 const std::string& uniquePrefabKey) {
    if (foodItemIdxList.empty()) return;
    // The routine outlives this call, so it takes its own copies of the list and the key, and a
    // `Ref` to the customer.
    StartRoutine(CoPlayServingEventCats(foodItemIdxList, Ref<SceneObject>(customerCharacterObj), uniquePrefabKey));
}

Routine InGameRestaurantStage::CoPlayServingEventCats(std::vector<int> foods, Ref<SceneObject> customer,
                                                      std::string unique) {
    for (std::size_t i = 0; i < foods.size(); ++i) {
        PlayServingEventCat(foods[i], customer.Get(), unique);
        // The pause lies between cats, with none after the last: three dishes start at 0, 1 and 2
        // intervals. The customer may leave meanwhile, and later cats are then dressed without
        // them.
        if (i + 1 < foods.size()) co_await Seconds(ServingEventCatSpawnInterval);
    }
}

void InGameRestaurantStage::PlayServingEventCat(int foodItemIdx, SceneObject* customerCharacterObj,
                                                const std::string& uniquePrefabKey) {
    const CatKingPivotAlign* king = GetCatKingPivotAlign();
    // Without a king who has spawn points and takes part, the dish simply gets no cat.
    if (!king || !king->HasServingEventCatSpawn() || king->IsLeftOut()) return;
    StartRoutine(CoPlayServingEventCat(foodItemIdx, Ref<SceneObject>(customerCharacterObj), uniquePrefabKey));
}

// The whole run of one cat: obtain it, dress it hidden, walk to the throwing spot, wait for the
// king, throw, walk off, release. The three places are read once at the start, so a king who moves
// later does not bend the walk.
Routine InGameRestaurantStage::CoPlayServingEventCat(int foodItemIdx, Ref<SceneObject> customer, std::string unique) {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    CatKingPivotAlign* king = GetCatKingPivotAlign();
    if (!restaurant || !king) co_return;
    const Vec2 start = king->GetServingEventCatPosition(0);
    const Vec2 throwSpot = king->GetServingEventCatThrowPosition();
    const Vec2 end = king->GetServingEventCatPosition(1);
    const bool isUnique = !unique.empty();
    Ref<SceneObject> cat;
    if (isUnique) {
        // This look is not recorded by `KeepAsMade`, and that is what makes
        // `ReleaseServingEventCat` destroy it instead of keeping it.
        cat = co_await Catalogue::Instantiate(&Object(), unique, &Object());
    } else if (const Ref<SceneObject> idle = TakeIdleCat(Object())) {
        // A new one would come in the next frame, and so does this one.
        co_await NextFrame{};
        // The cat has already left the idle list, so if it was destroyed during that frame the
        // dish goes without one.
        if (!idle) co_return;
        MakeAsNew(*idle);
        cat = idle;
    } else {
        Catalogue::Instance load;
        if (!restaurant->TryCreateServingEventCatAsync(Object(), kHiddenPosition, load)) co_return;
        cat = co_await load;
        // Recorded before anything below hides or dresses it; otherwise the next run would start
        // from this customer's clothes.
        if (cat) KeepAsMade(*cat);
    }
    if (!cat) co_return;
    SetServingEventCatRenderersVisible(*cat, false);
    cat->SetPosition(kHiddenPosition);
    if (isUnique) {
        cat->SetLocalScale({kUniqueScale, kUniqueScale});
        // A unique guest's look moves as every guest does, and has no throw of its own: it lends the cats' moves.
        if (Animator* moves = cat->Get<Animator>(); moves && !moves->HasState(kThrowState))
            moves->SetController(kServingCatController);
    }
    servingEventCatObjs.emplace_back(cat);
    InitServingEventCatCharacter(*cat, customer.Get(), isUnique);
    const Ref<SceneObject> food = InitServingEventCatFood(*cat, foodItemIdx);
    // Hidden again, since any renderer that the dressing added or switched on would show for a
    // frame before the cat sets off.
    SetServingEventCatRenderersVisible(*cat, false);
    cat->SetPosition(start);
    co_await NextFrame{};
    if (!cat) co_return;
    // Placed once more, in case something moved the cat during the frame it waited.
    cat->SetPosition(start);
    SetServingEventCatRenderersVisible(*cat, true);
    const Ref<Animator> animator = cat->Get<Animator>();
    PlayState(animator.Get(), "Move_Right");
    co_await MoveServingEventCat(cat, throwSpot);
    co_await WaitForCatKingThrowCondition(cat);
    if (!cat) co_return;
    PlayState(animator.Get(), kThrowState);
    // Shared with the food's routine, so the flag lives as long as either needs it. It starts as
    // true so that a cat without food does not wait below for a flight that never begins.
    auto flown = std::make_shared<bool>(true);
    if (food) {
        food->SetActive(false);
        // Waits for the point of the throw where the food leaves the paws, given as a fraction of
        // the animation.
        co_await WaitServingEventCatAnimation(animator, std::string(kThrowState),
                                              king->ServingEventCatThrowFoodFlyNormalizedTime());
        if (!cat) co_return;
        *flown = false;
        // Shown again for the flight, whose routine copies its sprite and place and then hides it.
        food->SetActive(true);
        StartRoutine(CoFlyServingEventCatFood(food, flown));
    }
    // The cat leaves when both are over: the throw's animation, and the flight, whichever takes
    // longer.
    co_await WaitServingEventCatAnimation(animator, std::string(kThrowState), 1);
    while (!*flown) co_await NextFrame{};
    if (!cat) co_return;
    PlayState(animator.Get(), "Move_Right");
    co_await MoveServingEventCat(cat, end);
    ReleaseServingEventCat(cat.Get());
}

Routine InGameRestaurantStage::MoveServingEventCat(Ref<SceneObject> obj, Vec2 targetPos) {
    if (!obj) co_return;
    CatKingPivotAlign* king = GetCatKingPivotAlign();
    const float speed = king ? king->ServingEventCatMoveSpeed() : 0;
    // With no king or no speed to walk by, the cat is put at its goal at once rather than walking
    // for ever.
    if (speed <= 0) {
        obj->SetPosition(targetPos);
        co_return;
    }
    while (obj) {
        const Vec2 from = obj->Position();
        const Vec2 gap = targetPos - from;
        const float distance = std::hypot(gap.x, gap.y);
        if (distance <= kArrived) break;
        // The last step is cut to what remains, so the cat never overshoots: at speed 2 and a
        // frame of 0.1 s it may go 0.2, but with 0.15 left it goes 0.15.
        const float step = std::min(distance, speed * Time::Delta());
        obj->SetPosition(from + gap * (step / distance));
        co_await NextFrame{};
    }
}

// Returns at once if the king is already in range, and also when the king or the cat is gone or
// the limit has passed. A return therefore does not promise a living cat, and the caller checks.
Routine InGameRestaurantStage::WaitForCatKingThrowCondition(Ref<SceneObject> servingCatObj) {
    float waited = 0;
    while (true) {
        CatKingPivotAlign* king = GetCatKingPivotAlign();
        if (!king || !servingCatObj || king->IsCatKingAnimationInThrowRange() || waited > kKingWaitLimit) co_return;
        co_await NextFrame{};
        waited += Time::Delta();
    }
}

Routine InGameRestaurantStage::WaitServingEventCatAnimation(Ref<Animator> animator, std::string stateName,
                                                            float normalizedTime) {
    if (!animator) {
        // A plain cat waits the same fraction of a fixed time: 0.6 gives 0.7 * 0.6 = 0.42 s.
        co_await Seconds(std::max(0.01f, kPlainThrowSeconds * normalizedTime));
        co_return;
    }
    // One frame passes before the state is asked about, so that a state just played has time to
    // take hold; asked too early, the wait could end at once.
    co_await NextFrame{};
    float waited = 0;
    // Leaving the state ends the wait as well, so an animation that passes on to another before
    // the wanted time does not hold the cat. The limit covers one that stands still.
    while (animator && animator->IsInState(stateName) && animator->NormalizedTime() < normalizedTime &&
           waited <= kAnimationWaitLimit) {
        co_await NextFrame{};
        waited += Time::Delta();
    }
}

// Flies a copy of the dish, made on the stage and not on the cat, so the flight does not follow
// the cat's movement. Every way out sets `complete`, for the cat waits on it before walking off.
Routine InGameRestaurantStage::CoFlyServingEventCatFood(Ref<SceneObject> foodObj, std::shared_ptr<bool> complete) {
    const SpriteRenderer* dish = foodObj ? foodObj->Get<SpriteRenderer>() : nullptr;
    if (!dish || !dish->sprite) {
        *complete = true;
        co_return;
    }
    const Vec2 from = foodObj->Position() + Vec2{0, kFoodRise};
    const Vec2 fromScale = foodObj->WorldScale();
    SceneObject& copy = SceneObject::Create("ServingEventCatFood", &Object());
    copy.SetPosition(from);
    // It leaves the cat's paws at the angle they held it.
    copy.SetLocalAngle(foodObj->WorldAngle() - Object().WorldAngle());
    copy.SetLocalScale(fromScale);
    SpriteRenderer& flying = copy.Add<SpriteRenderer>();
    flying.sprite = dish->sprite;
    flying.color = dish->color;
    flying.SetSortingLayerName(dish->SortingLayerName());
    flying.SetSortingOrder(dish->SortingOrder() + kFoodOrderLift);
    foodObj->SetActive(false);
    const CatKingPivotAlign* king = GetCatKingPivotAlign();
    const Vec2 target = king ? king->GetServingEventCatFoodTargetPosition() : from;
    // The floor keeps the division below from meeting zero when no time is set.
    const float duration = std::max(0.01f, king ? king->ServingEventCatFoodFlyDuration() : 0.01f);
    const Vec2 toScale{kFoodEndScale, kFoodEndScale};
    const Ref<SceneObject> flight(&copy);
    float elapsed = 0;
    while (flight && elapsed < duration) {
        elapsed += Time::Delta();
        // Place and scale share this fraction: after 0.125 s of 0.5 it is 0.25, and a scale of 1
        // on its way to 1.25 stands at 1.0625. The clamp stops a long last frame from passing the
        // target.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        flight->SetPosition(from + (target - from) * t);
        flight->SetLocalScale(fromScale + (toScale - fromScale) * t);
        co_await NextFrame{};
    }
    if (flight) {
        flight->SetPosition(target);
        flight->SetLocalScale(toScale);
        flight->Destroy();
    }
    *complete = true;
}

void InGameRestaurantStage::ReleaseServingEventCat(SceneObject* obj) {
    if (!obj) return;
    // References to cats that are already gone are dropped along with this one.
    std::erase_if(servingEventCatObjs, [obj](const Ref<SceneObject>& cat) { return !cat || cat.Get() == obj; });
    if (!PerApp<KeptServingEventCats>().Find(*obj)) return obj->Destroy();
    // It goes as a destroyed one would: out of the picture once this frame is drawn.
    Scheduler::Get().AddToEndOfFrame({*obj, [cat = Ref<SceneObject>(obj)] {
                                          cat->SetActive(false);
                                          // The cat joins the idle list only at the end of the
                                          // frame, so a dish served earlier in this frame cannot
                                          // take it while it is still on show.
                                          PerApp<KeptServingEventCats>().idle.push_back(cat);
                                      }});
}

// Sets all renderers alike, including those that were off by design. For a reused cat, `MakeAsNew`
// restores the recorded states.
void InGameRestaurantStage::SetServingEventCatRenderersVisible(SceneObject& obj, bool visible) {
    for (SpriteRenderer* renderer : obj.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        renderer->SetEnabled(visible);
    }
}

void InGameRestaurantStage::InitServingEventCatCharacter(SceneObject& obj, const SceneObject* customerCharacterObj,
                                                         bool isUniqueCustomer) {
    for (SpriteRenderer* renderer : obj.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (renderer->Object().Name() == "Shadow" || !renderer->sprite || renderer->sprite.Name().empty()) continue;
        // Sprites are looked up anew by name, without the clone suffix. One that the lookup does
        // not know stays as it is.
        if (const Sprite sprite = Config::GetCharacterImg(WithoutClone(renderer->sprite.Name()), false)) {
            renderer->sprite = sprite;
        }
    }
    if (isUniqueCustomer) {
        if (CharacterFaceComponent* face = obj.GetInChildren<CharacterFaceComponent>(Search::IncludeInactive)) {
            face->SetFace(CharacterFaceComponent::FaceType::Normal);
        }
        return;
    }
    // The customer's clothes come first, and the cat's own wardrobe is used only when none could
    // be copied.
    if (ApplyServingEventCatSkin(obj, customerCharacterObj)) return;
    if (CostumeEquip* wardrobe = obj.Get<CostumeEquip>()) {
        wardrobe->InitSelfUser();
    } else {
        Log::Warning("a serving-event cat without a CostumeEquip keeps its own look");
    }
}

// Dresses the cat part by part like the customer, and tells whether at least one part was copied.
// A customer on another controller is refused, since its parts need not match the cat's.
bool InGameRestaurantStage::ApplyServingEventCatSkin(SceneObject& obj, const SceneObject* customerCharacterObj) {
    if (!customerCharacterObj) return false;
    const Animator* animator = customerCharacterObj->Get<Animator>();
    if (!animator || animator->ControllerName() != kCustomerController) return false;
    std::map<std::string, SpriteRenderer*> byPath;
    std::map<std::string, SpriteRenderer*> byName;
    for (SpriteRenderer* renderer : obj.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (renderer->Object().Name() == "Shadow") continue;
        // The first part found keeps a path or name that occurs twice.
        byPath.try_emplace(GetRelativePath(&obj, &renderer->Object()), renderer);
        byName.try_emplace(renderer->Object().Name(), renderer);
    }
    bool copied = false;
    for (const SpriteRenderer* source :
         customerCharacterObj->GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (!source->sprite) continue;
        auto found = byPath.find(GetRelativePath(customerCharacterObj, &source->Object()));
        if (found == byPath.end()) found = byName.find(source->Object().Name());
        if (found == byName.end() || found == byPath.end()) continue;
        found->second->sprite = source->sprite;
        // The part's switch is copied with its sprite, so what the customer has put away does not
        // show on the cat.
        found->second->Object().SetActive(source->Object().IsActive());
        copied = true;
    }
    return copied;
}

// Gives the names from just below `root` down to `target`: a Hat on a Head on a Body gives
// "Body/Head/Hat". The root itself gives an empty path, so the two roots match each other.
std::string InGameRestaurantStage::GetRelativePath(const SceneObject* root, const SceneObject* target) {
    if (!root || !target || root == target) return {};
    std::string path = target->Name();
    for (const SceneObject* up = target->Parent(); up && up != root; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

SceneObject* InGameRestaurantStage::InitServingEventCatFood(SceneObject& obj, int foodItemIdx) const {
    SceneObject* food = obj.FindDescendant("Food");
    SpriteRenderer* renderer = food ? food->Get<SpriteRenderer>() : nullptr;
    // Null tells the caller that there is nothing to throw; the cat then plays its throw without a
    // flight.
    if (!renderer) return nullptr;
    const auto machine = Morvasta::StageMachine::GetData(GameRoot::UserData().CurMode->StageData.StageIdx, foodItemIdx);
    const auto dish = machine ? Morvasta::Food::GetData(machine->menu_idx) : nullptr;
    // If the tables have no machine or dish for this index on the current stage, the food keeps
    // the sprite it had.
    if (dish) renderer->sprite = Config::GetStageImg(dish->icon);
    food->SetActive(true);
    return food;
}
