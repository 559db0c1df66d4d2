/*
 * Builds the seller in steps that finish at different times: the restaurant instantiates the
 * object, that loads its look, and the look's arrival asks for the floating badge. The badge comes
 * last because it hangs from an anchor on the look. Until it is there `SellerUI` is null, so the
 * methods that hide, move or release the seller check for it. The restaurant's own two methods at
 * the end create and clear the one seller it keeps in `curSeller`.
 */
#include "game/restaurant/scene/Seller.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ConfigSprites.h"
#include "game/data/SoundPlayer.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/PopupSeller.h"
#include "game/restaurant/scene/CharacterParts.h"
#include "game/restaurant/scene/ClickCallback.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/DoTweenScriptComponent.h"

REGISTER_COMPONENT(Seller);

namespace {

constexpr char kSellerLook[] = "Character_Seller";

}  // namespace

void Seller::Describe(Fields& fields) {
    fields.Link("CharRoot", CharRoot);
    fields.Method("OnClickSeller", [this] { OnClickSeller(); });
}

void Seller::OnCreate() {
    if (auto* click = Object().Get<ClickCallback>()) click->OnCallback.Add(this, [this] { OnClickSeller(); });
}

void Seller::Init() {
    LoadCharacter();
}

void Seller::LoadCharacter() {
    // Emptied before a new look is asked for, and again in `Release`, so the scope serves one look
    // at a time.
    loads.Clear();
    Catalogue::Instantiate(loads, kSellerLook, CharRoot.Get()).Then([this](SceneObject& look) {
        look.SetName("Character");
        CharacterObj = look;
        CharAni = look.Get<Animator>();
        if (SceneObject* shadow = look.FindDescendant("Shadow")) {
            if (auto* renderer = shadow->Get<SpriteRenderer>())
                renderer->sprite = Config::GetCharacterImg("Shadow", false);
        }
        ClickTweenSeq = look.Get<DoTweenScriptComponent>();
        if (CharAni) CharAni->Play("Idle_Front");
        LoadFloatingUI();
    });
}

void Seller::LoadFloatingUI() {
    GameRoot::UISystem().LoadFloatingUI<InGameSellerUI>(
        {this, [this](InGameSellerUI& badge) {
             const auto* anchors = CharacterObj ? CharacterObj->Get<CharacterCustomComponent>() : nullptr;
             // Without a look, or one with no anchors, the badge stands on the seller's own
             // object.
             badge.Init(anchors ? anchors->GetOrderTrans(0) : &Object());
             badge.SetEventIcon();
             SellerUI = badge;
             // `SetEnable` may have run while the badge was loading and found none to hide, so the
             // badge takes the seller's present state here.
             badge.Object().SetActive(Object().IsActive());
         }});
}

void Seller::OnClickSeller() {
    if (ClickTweenSeq) ClickTweenSeq->Restart();
    SoundPlayer::PlaySound("effect_seller_bell");
    PopupSeller::Open({});
}

void Seller::SetEnable(bool enabled) {
    Object().SetActive(enabled);
    if (!SellerUI) return;
    if (enabled) {
        SellerUI->Show();
    } else {
        SellerUI->Object().SetActive(false);
    }
}

void Seller::MoveTo(Vec2 position) {
    // An unchanged place leaves the badge's position alone too.
    if (Object().Position() == position) return;
    Object().SetPosition(position);
    if (SellerUI) SellerUI->UpdatePos();
}

void Seller::Release() {
    loads.Clear();
    if (CharacterObj) CharacterObj->Destroy();
    CharacterObj = nullptr;
    if (SellerUI) SellerUI->Object().Destroy();
    SellerUI = nullptr;
}

void InGameRestaurant::CreateSeller(Callback<> callback) {
    ClearSeller();
    Catalogue::Instantiate(stageLoads, SellerRef, SellerRoot.Get()).Then([this, callback](SceneObject& made) {
        if (CurInGameStage) {
            if (SceneObject* spot = CurInGameStage->GetSellerSpawnTrans()) made.SetPosition(spot->Position());
        }
        Seller* seller = made.Get<Seller>();
        if (!seller) return;
        seller->Init();
        const bool introduced = static_cast<bool>(callback);
        callback();
        // Set after the callback has run, so code called from it cannot yet reach this seller
        // through `curSeller`.
        curSeller = *seller;
        // One that stands there as the stage opens is taken into its opening view; one introduced is shown by its
        // tutorial.
        if (!introduced && CurInGameStage) CurInGameStage->FrameTheSeller();
    });
}

void InGameRestaurant::ClearSeller() {
    if (!curSeller) return;
    // Release comes first, while the component still exists, because it holds the references to
    // the look and the badge that must go too.
    curSeller->Release();
    curSeller->Object().Destroy();
    curSeller = nullptr;
}
