// The tutorial steps of the one-time event: its information at the first opening, and the goods shop's button
// brought onto the event page.

#include "engine/ui/Image.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventPopups.h"
#include "game/events/ui/PageCatDayEvent.h"
#include "game/frame/GameRoot.h"
#include "game/tutorial/TutorialMap.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"

namespace {

/// Opens a screen filled for the running one-time event, and goes on at once.
class TutorialEntityInitPopup : public TutorialEntity {
public:
    void Describe(Fields& fields) override {
        TutorialEntity::Describe(fields);
        fields.Value("type", type);
    }

    void StartEntity() override {
        TutorialEntity::StartEntity();
        const auto* event = GameRoot::OneTimeEventSystem().CurEvent;
        if (type == TutorialEntityWaitUIBase::UIBaseType::PopupOneTimeEventInfo && event) {
            GameRoot::UISystem().OpenUI<PopupOneTimeEventInfo>(
                {GameRoot::Lifetime(), [idx = event->idx](PopupOneTimeEventInfo& popup) { popup.SetInfo(idx); }});
        }
        Done();
    }

private:
    TutorialEntityWaitUIBase::UIBaseType type = TutorialEntityWaitUIBase::UIBaseType::PopupOneTimeEventInfo;
};

/// Brings the goods shop's button onto the event page: its picture flies there, and the button shows when it lands.
class TutorialEntityOneTimeEventShowGoodsShop : public TutorialEntity {
public:
    void StartEntity() override {
        TutorialEntity::StartEntity();
        PageCatDayEvent* page = GameRoot::UISystem().GetUI<PageCatDayEvent>();
        if (!page || !page->Object().IsActiveInHierarchy()) {
            Done();
            return;
        }
        page->SetGoodsShopBtn(true);
        page->RedrawGoodsShopBtnPos();
        const Vec2 target = page->GetGoodsShopBtnPos();
        const Sprite icon = page->GetGoodsShopBtnImg();
        page->SetGoodsShopBtn(false);
        Ref<PageCatDayEvent> shown = page;
        ProjectUtility::IconGetEffect(Object().Position(), target, icon, {this, [this, shown] {
                                                                              if (shown) shown->SetGoodsShopBtn(true);
                                                                              Done();
                                                                          }});
    }
};

}  // namespace

REGISTER_COMPONENT(TutorialEntityInitPopup);
REGISTER_COMPONENT(TutorialEntityOneTimeEventShowGoodsShop);
