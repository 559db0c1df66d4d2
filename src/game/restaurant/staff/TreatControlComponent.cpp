/*
 * Keeps the parts of a worn treat in step with three things: the treat's own state, a critic's
 * visit and the wearer's work. An Init overload stores the owner, then the shared Init drops old
 * subscriptions and makes new ones, whose callbacks switch the parts. Changes to the spin go
 * through Spin, which records the result in a flag that OnLateFrame enforces afterwards. Parts are
 * optional, so a look that lacks some of them still works with the rest.
 */
#include "game/restaurant/staff/TreatControlComponent.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(TreatControlComponent);

namespace {

constexpr std::string_view kStill = "Init";
constexpr std::string_view kSpinning = "Show";

}  // namespace

void TreatControlComponent::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.OptionalLink("Treat101", Treat101);
    fields.OptionalLink("propellerHat", propellerHat);
    fields.OptionalLink("propellerWing1", propellerWing1);
    fields.OptionalLink("propellerWing2", propellerWing2);
    fields.OptionalLink("propellerLv2Fx", propellerLv2Fx);
    fields.OptionalLink("CriticFx", CriticFx);
}

void TreatControlComponent::Init(bool staffLook, IStaff& owner) {
    staff = owner;
    Init(staffLook);
}

void TreatControlComponent::Init(bool staffLook, ICustomer& owner) {
    customer = owner;
    Init(staffLook);
}

void TreatControlComponent::Init(bool staffLook) {
    isStaff = staffLook;
    // Dropping the earlier subscriptions lets Init run again without callbacks firing twice.
    watches.Clear();
    if (const TreatSystem::TreatPtr treat = GameRoot::TreatSystem().Find(TreatSystem::UnitiedTreatIdx)) {
        // Activation has to come first, because SetSleep does nothing while the hat's object is
        // inactive.
        if (Treat101) Treat101->Object().SetActive(true);
        SetSleep();
        if (isStaff) treat->isActive.Subscribe(watches, [this](bool active) { OnTreatActive(active); });
        treat->isBonusProperty.Subscribe(watches, [this](bool bonus) { OnTreatBonus(bonus); });
    }
    GameRoot::BadgeSystem().isActive.OnChange(watches, [this](bool visiting) { OnCriticVisit(visiting); });
}

void TreatControlComponent::Bind(SceneObject& look) {
    // Fills only empty references, so a part linked by the layout wins over one found by name. A
    // name that is not found leaves the reference empty.
    const auto find = [&look]<class T>(Ref<T>& part, std::string_view name) {
        if (part) return;
        if (SceneObject* found = look.FindDescendant(name)) {
            if constexpr (std::is_same_v<T, SceneObject>) {
                part = found;
            } else {
                part = found->Get<T>();
            }
        }
    };
    find(Treat101, "Treat101");
    find(propellerHat, "propellerHat");
    find(propellerWing1, "propellerWing1");
    find(propellerWing2, "propellerWing2");
    find(propellerLv2Fx, "propellerLv2Fx");
    find(CriticFx, "CriticFx");
}

void TreatControlComponent::SetSleep() {
    if (Treat101 && Treat101->Object().IsActive()) Spin(false);
}

bool TreatControlComponent::SpinsForSkin() const {
    return GameRoot::UserData().StaffSkinData.selectSkin != CandleSkin;
}

void TreatControlComponent::Spin(bool spins) {
    // The skin is read on each call and the combined answer is stored. With skin 31 selected,
    // Spin(true) stores false and plays "Init"; a later skin change shows only at the next Spin.
    spinning = spins && SpinsForSkin();
    if (Treat101) Treat101->Play(spinning ? kSpinning : kStill, 0);
}

void TreatControlComponent::OnLateFrame() {
    if (!Treat101 || !Treat101->Object().IsActiveInHierarchy()) return;
    const std::string_view wanted = spinning ? kSpinning : kStill;
    if (!Treat101->IsInState(wanted)) Treat101->Play(wanted, 0);
}

void TreatControlComponent::OnTreatActive(bool active) {
    if (!isStaff) return;
    isProcess = active;
    if (Treat101 && active) Treat101->Object().SetActive(true);
    // An active treat alone does not spin the hat. For idle staff isProcess is still set, which
    // lets a later SetDir start the spin.
    const bool working = staff && staff->CurState() == IStaff::State::Process && !staff->isCustomerProcess();
    if (active && working) {
        Spin(true);
        return;
    }
    Spin(false);
    if (!active && propellerLv2Fx) propellerLv2Fx->SetActive(false);
}

void TreatControlComponent::OnTreatBonus(bool bonus) {
    if (propellerHat) propellerHat->sprite = Config::GetCharacterImg(bonus ? "Propeller_Hat_2" : "Propeller_Hat_1");
    const Color wings = Config::GetImageColor(bonus ? "Propeller_Level2" : "Propeller_Level1");
    for (SpriteRenderer* wing : {propellerWing1.Get(), propellerWing2.Get()}) {
        if (wing) wing->color = wings;
    }
    if (propellerLv2Fx) propellerLv2Fx->SetActive(bonus);
}

void TreatControlComponent::OnCriticVisit(bool visiting) {
    if (!isStaff) return;
    // Recorded before the check for the effect, since SetDir relies on it even on a look without
    // one.
    criticVisiting = visiting;
    if (!CriticFx) return;
    if (!visiting) {
        CriticFx->Play(kStill, 0);
    } else if (staff) {
        // The animator's states carry the names of the facings, so the direction picks the state.
        CriticFx->Play(EnumName(staff->curDir), 0);
    }
}

void TreatControlComponent::SetDir(Facing dir, bool isWorking) {
    // During a visit only the sweat is turned, and the hat keeps the spin it last had.
    if (isStaff && criticVisiting) {
        if (CriticFx) CriticFx->Play(EnumName(dir), 0);
        return;
    }
    if (!isProcess || !Treat101 || !Treat101->Object().IsActive()) return;
    Spin(isWorking);
}
