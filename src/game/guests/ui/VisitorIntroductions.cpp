// How the visitors come into the game: the seller takes its spot with the stage upgrade that opens it and its
// tutorial shows its pack; the helper cats come with theirs, into the treat slot; and the seller cat calls on every
// stage entry once the seller is open.

#include "game/frame/GameRoot.h"
#include "game/guests/SellerSystem.h"
#include "game/guests/ui/PopupSeller.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/tutorial/TutorialMap.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

namespace {

using Config::ContentsOpenType;

/// Rebuilds the seller's offers, so that its tutorial shows a full pack.
class TutorialEntitySellerRefresh : public TutorialEntity {
public:
    void StartEntity() override {
        TutorialEntity::StartEntity();
        GameRoot::SellerSystem().Refresh();
        Done();
    }
};

}  // namespace

REGISTER_COMPONENT(TutorialEntitySellerRefresh);

REGISTER_CONTENT_INTRODUCTION(
    "seller", .due = [](int bought) { return ContentIntroductions::OpensWith(ContentsOpenType::seller, bought, true); },
    .introduce =
        [] {
            InGameRestaurant* restaurant = InGameRestaurant::Current();
            if (!restaurant || GameRoot::CurGameType() != GameType::Main) return;
            restaurant->CreateSeller({GameRoot::Lifetime(), [] {
                                          ContentIntroductions::AfterUpgradesClose("seller", [] {
                                              GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Seller);
                                          });
                                          GameRoot::UISystem().CloseUI<PopupUpgrades>();
                                      }});
        });

REGISTER_CONTENT_INTRODUCTION(
    "helper", .due = [](int bought) { return ContentIntroductions::OpensWith(ContentsOpenType::helper, bought, true); },
    .introduce =
        [] {
            ContentIntroductions::AfterUpgradesClose("helper", [] {
                if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowTreatBtn(true);
                TutorialSystem& tutorials = GameRoot::TutorialSystem();
                if (!tutorials.IsClearTuto(TutorialSystem::Tuto_Helper)) {
                    tutorials.StartTutorial(TutorialSystem::Tuto_Helper, true);
                }
            });
        });

REGISTER_STAGE_ENTRY(
    "seller alarm",
    .joins = [](const InGameSystem&, int) { return ProjectUtility::ContentsOpenCheck(ContentsOpenType::seller, true); },
    .run =
        [](InGameSystem& flow) {
            if (HudSellerCat* cat = HudSellerCat::Current()) cat->StartWaitAlarm();
            flow.NextEntry()();
        });
