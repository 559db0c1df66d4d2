/*
 * Creates the restaurant's pets, keeps references to them in activePet and answers lookups from
 * that list. Creation finishes later than the call: a pet joins the list only once its object has
 * been made and Init has run, so a lookup before then misses it.
 */
#include <algorithm>

#include "engine/assets/Catalogue.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"

void InGameRestaurant::CreatePet(int idx) {
    if (PetRef.empty() || !PetRoot) return;
    Catalogue::Instantiate(stageLoads, PetRef, PetRoot.Get()).Then([this, idx](SceneObject& made) {
        IPet* pet = made.Get<IPet>();
        // The stage is tested here, not before the load, since it can go while the object is being
        // made. An object that can't be used is destroyed, so none stays under PetRoot without an
        // entry.
        if (!pet || !CurInGameStage) {
            made.Destroy();
            return;
        }
        pet->Init(*CurInGameStage, idx);
        activePet.emplace_back(*pet);
    });
}

void InGameRestaurant::RemovePet(IPet& pet) {
    // Empty entries are swept out in the same pass.
    std::erase_if(activePet, [&pet](const Ref<IPet>& entry) { return !entry || entry.Get() == &pet; });
    // The pet asks for this in its own step: its object goes at the end of the frame.
    pet.Object().Destroy();
}

IPet* InGameRestaurant::GetActivePet(int idx) const {
    for (const Ref<IPet>& pet : activePet) {
        if (pet && pet->idx == idx) return pet.Get();
    }
    return nullptr;
}

IPet* InGameRestaurant::GetActivePetBySkill(int skillType) const {
    for (const Ref<IPet>& pet : activePet) {
        if (pet && static_cast<int>(pet->skillType) == skillType) return pet.Get();
    }
    return nullptr;
}

std::vector<IPet*> InGameRestaurant::GetActivePetAll(int idx) const {
    std::vector<IPet*> found;
    for (const Ref<IPet>& pet : activePet) {
        if (pet && pet->idx == idx) found.push_back(pet.Get());
    }
    return found;
}

void InGameRestaurant::DelayDestroyPets() {
    for (const Ref<IPet>& pet : activePet) {
        if (pet) pet->DelayDestroy(true);
    }
}
