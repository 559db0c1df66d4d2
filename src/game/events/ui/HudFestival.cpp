// The HUD's festival buttons: the festival's game with its time left, and its attendance pass.

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/FestivalSystem.h"
#include "game/events/SpecialEventSystem.h"
#include "game/events/ui/PageAnniversaryAttendance.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/minigames/merge/ui/MergePopups.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudParts.h"

namespace {

using Config::E_SPECIAL_EVENT;

SpecialEventSystem& Specials() {
    return GameRoot::SpecialEventSystem();
}

bool FestivalContentOpen() {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::festival, false);
}

// Two states count as on: the festival is active, or its exchange is open.
bool FestivalOn() {
    return Specials().IsActiveEventType(E_SPECIAL_EVENT::FESTIVAL) ||
           Specials().IsExchangeEvent(E_SPECIAL_EVENT::FESTIVAL);
}

/// The festival's buttons: its game (`btn_1stMiniGame`, with the time left and the game's energy) and its pass
/// (`btn_1stAtt`). Each shows by the festival's state, which it follows for the HUD's life.
class HudFestivalBtn : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Link("btn_1stMiniGame", btn_1stMiniGame);
        fields.Link("btn_1stAtt", btn_1stAtt);
        fields.Link("remainTimeText", remainTimeText);
        fields.Link("attTimeText", attTimeText);
        fields.Link("energyText", energyText);
        fields.Link("energyObj", energyObj);
        fields.OptionalLink("energyIcon", energyIcon);
    }

    // Static, so the HUD registration below can ask it without a button; CheckFestival applies the
    // same test to the live one.
    static bool Shows() { return FestivalContentOpen() && FestivalOn(); }

private:
    void OnCreate() override {
        btn_1stMiniGame->onClick.Add(this, &HudFestivalBtn::OnClick_1stMiniGame);
        btn_1stAtt->onClick.Add(this, &HudFestivalBtn::OnClick_1stAttendance);
        // The handlers ignore which event came or went, because CheckFestival reads the whole
        // state again. A festival that moves from one list to the other is therefore drawn rightly
        // whichever list reports last.
        const auto check = [this](const int&, const int&) { CheckFestival(); };
        Specials().ActiveEvents.added.Add(this, check);
        Specials().ActiveEvents.removed.Add(this, check);
        Specials().ExchangeEvents.added.Add(this, check);
        Specials().ExchangeEvents.removed.Add(this, check);
        // The lists report only later changes, so the state that already holds is drawn here.
        CheckFestival();
    }

    void OnActivate() override { CheckFestival(); }

    void CheckFestival() {
        const bool shows = Shows();
        // Switching only on a difference matters because OnActivate calls back into this method:
        // the inner call must not switch the object once more.
        if (Object().IsActive() != shows) Object().SetActive(shows);
        btn_1stMiniGame->Object().SetActive(shows);
        FollowActionItem();
        // The pass asks for more than the game button: FestivalSystem must be open too, so the
        // game button can stand alone.
        btn_1stAtt->Object().SetActive(shows && GameRoot::FestivalSystem().IsOpen());
        RefreshTime();
    }

    /// The pill counts what the running festival's game is played with: the merge board's energy, the run's plays.
    void FollowActionItem() {
        const int active = GameRoot::FestivalSystem().CurActiveIdx();
        const auto info = Morvasta::SpecialEvent_Info::GetData(static_cast<int>(E_SPECIAL_EVENT::FESTIVAL), active);
        // This item stays in place when the festival has no info row or its game has no row in
        // MiniGameList.
        int item = static_cast<int>(Config::ItemIdx::MiniGame_24_HalloWeen_Energy);
        if (info) {
            if (const auto row = Morvasta::MiniGameList::GetData(info->minigame_idx)) item = row->action_item;
        }
        // CheckFestival comes through here on each state change and activation; an unchanged item
        // keeps its one subscription.
        if (item == followedItem) return;
        followedItem = item;
        // The old item's watch has to go first, or two items would write their counts into the
        // same label.
        itemWatch.Clear();
        if (energyIcon) energyIcon->SetSprite(ProjectUtility::GetItemImg(item));
        GameRoot::UserData().GetItemData(item)->CountProperty.Subscribe(
            itemWatch, [this](int count) { energyText->SetText(std::to_string(count)); });
    }

    // Redraws the time a little less often than once a second. Unscaled time keeps the countdown
    // going when the game's time scale changes.
    void OnFrame() override {
        deltaTime += Time::UnscaledDelta();
        if (deltaTime <= 1) return;
        deltaTime = 0;
        RefreshTime();
    }

    // Picks the date to count down to: the festival's end while it is open, otherwise the end of
    // its exchange. The energy shows in the first case only. With neither, the labels keep their
    // last text.
    void RefreshTime() {
        DateTime target;
        if (GameRoot::FestivalSystem().IsOpen()) {
            target = Specials().GetEventEndDate(E_SPECIAL_EVENT::FESTIVAL, GameRoot::FestivalSystem().CurActiveIdx());
            energyObj->SetActive(true);
        } else if (Specials().IsExchangeEvent(E_SPECIAL_EVENT::FESTIVAL)) {
            target = Specials().GetEventExchangeDate(E_SPECIAL_EVENT::FESTIVAL,
                                                     Specials().GetExchangeEventIdx(E_SPECIAL_EVENT::FESTIVAL));
            energyObj->SetActive(false);
        } else {
            energyObj->SetActive(false);
            return;
        }
        // A target already passed counts as zero: 90 seconds ahead gives 90, 5 seconds ago gives
        // -5 and so 0.
        const int seconds = std::max(static_cast<int>((target - TimeSystem::GetCurTime()).TotalSeconds()), 0);
        const std::string text = Morvasta::MvUtility::GetTimeStringFormattingShort(seconds);
        remainTimeText->SetText(text);
        attTimeText->SetText(text);
    }

    // An active index above 0 starts the festival's game, if MiniGameSystem has one; otherwise an
    // open exchange leads to the goods shop. With neither, the tap does nothing.
    void OnClick_1stMiniGame() {
        if (GameRoot::FestivalSystem().CurActiveIdx() > 0) {
            if (auto* game = GameRoot::MiniGameSystem().GetMiniGame(MiniGameSystem::InitType::Festival)) game->Play();
        } else if (Specials().IsExchangeEvent(E_SPECIAL_EVENT::FESTIVAL)) {
            GameRoot::UISystem().OpenUI<PopupMiniGameGoodsShop>();
        }
    }

    static void OnClick_1stAttendance() {
        // The callback is bound to GameRoot's lifetime and captures nothing of the button, so it
        // does not need the button to live on.
        GameRoot::UISystem().OpenUI<PageAnniversaryAttendance>(
            {GameRoot::Lifetime(),
             [](PageAnniversaryAttendance& page) { page.SetLocation(ShopSystem::InAppPurchaseLocation::hud); }});
    }

    Ref<Button> btn_1stMiniGame;
    Ref<Button> btn_1stAtt;
    Ref<Label> remainTimeText;
    Ref<Label> attTimeText;
    Ref<Label> energyText;
    Ref<SceneObject> energyObj;
    Ref<Image> energyIcon;
    Scope itemWatch;
    // The item that `itemWatch` follows; 0 stands for none yet, which lets the first check
    // subscribe.
    int followedItem = 0;
    // Starts at the threshold, so the first frame with any time passed already refreshes the
    // labels.
    float deltaTime = 1;
};

}  // namespace

REGISTER_COMPONENT(HudFestivalBtn);
REGISTER_HUD_PART("festival", .place = HudPlace::Right, .path = "UI/HUD/FestivalButtons",
                  .shows = &HudFestivalBtn::Shows);
