/*
 * Slides the HUD's edges in and out, places the parts that features add and keeps the two side
 * columns off what stands on the restaurant floor. The resting places are recorded on creation,
 * and later moves work from those records. Each late frame looks for changes in the camera, the
 * floor, the panels and the bottom banner; on a change it settles whether the columns stand in the
 * window's margins, then gives them rows to avoid and gathers their buttons again where needed.
 * `appear` and `sliding` hold the edges' state, shared by the slides and the margin moves.
 */
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/DownloadProgress.h"

#include <algorithm>
#include <cmath>

#include "game/collection/ui/HudSuitCaseComponent.h"

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIProbe.h"
#include "game/ads/AdButtons.h"
#include "game/ads/PopupBonusAdsMsg.h"
#include "game/events/ui/HudSeasonal.h"
#include "game/frame/GameRoot.h"
#include "game/guests/HudStageQuest.h"
#include "game/guests/SellerSystem.h"
#include "game/guests/ui/ReturnUserScreens.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/hud/HudTopComponent.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(HUDTotal);

namespace {

/// How long the side columns follow the floor after a machine is bought or a slot opened, as its box and art come in,
/// and how often they look for such a change.
constexpr float kFloorSettleSeconds = 2;
constexpr float kFloorLookSeconds = 0.25f;
constexpr float kSlideSeconds = 1;
/// The stages below this show the top banner, when it is switched on.
constexpr int kBannerStages = 2;
/// Where each edge waits while the HUD is out of the way, from its anchor.
constexpr float kLeftAway = -500;
constexpr float kRightAway = 500;
constexpr float kTopAway = 900;
constexpr float kBottomAway = -900;
/// In a wide window's margins, a side column stands this far from the play area's edge and from the window's, and
/// waits past the window's edge while the HUD is out of the way.
constexpr float kMarginGap = 40;
constexpr int kPageOrder = 100;
constexpr int kTopOrder = 20000;

float Along(const SceneObject& group, bool horizontal) {
    return horizontal ? group.AnchoredPosition().x : group.AnchoredPosition().y;
}

}  // namespace

void HUDTotal::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("TopRoot", TopRoot);
    fields.Links("LeftRoot", LeftRoot);
    fields.Links("RightRoot", RightRoot);
    fields.Link("BottomRoot", BottomRoot);
    fields.Link("obj_BoostNoAdsLite", obj_BoostNoAdsLite);
    fields.Link("text_BoostNoAdsLite", text_BoostNoAdsLite);
    fields.Link("hudNoAdsLiteTimeComponent", hudNoAdsLiteTimeComponent);
    fields.Link("hudTopComponent", hudTopComponent);
    fields.Link("Area_Parts", Area_Parts);
    fields.Link("LeftMoreBtn", LeftMoreBtn);
    fields.Link("LeftMoreIcon", LeftMoreIcon);
    fields.Link("LeftMoreDot", LeftMoreDot);
    fields.Link("LeftMoreArrow", LeftMoreArrow);
    fields.Link("LeftFold", LeftFold);
    fields.Link("RightMoreBtn", RightMoreBtn);
    fields.Link("RightMoreIcon", RightMoreIcon);
    fields.Link("RightMoreDot", RightMoreDot);
    fields.Link("RightMoreArrow", RightMoreArrow);
    fields.Link("RightFold", RightFold);
    fields.Link("MoneyIcon", MoneyIcon);
    fields.Link("CashIcon", CashIcon);
    fields.OptionalLink("ItemBtn", ItemBtn);
    fields.OptionalLink("SuitcaseBtn", SuitcaseBtn);
    fields.OptionalLink("ShopBtn", ShopBtn);
    fields.OptionalLink("hudStagePassBtn", hudStagePassBtn);
    fields.OptionalLink("hudPiggyBank", hudPiggyBank);
    fields.OptionalLink("NoAdsAnchor", NoAdsAnchor);
    fields.OptionalLink("Area_Package", Area_Package);
    fields.OptionalLink("AttendanceBtn", AttendanceBtn);
    fields.OptionalLink("OpenSlotADBtn", OpenSlotADBtn);
    fields.Link("AdSupplyObj", AdSupplyObj);
    fields.Link("AdSupplySlide", AdSupplySlide);
    fields.Link("AdSupplyBtn", AdSupplyBtn);
    fields.Link("AdSupplyBtnImage", AdSupplyBtnImage);
    fields.Link("AdSupplyRewardIcon", AdSupplyRewardIcon);
    fields.Link("AdSupplyRewardValue", AdSupplyRewardValue);
    fields.Link("AdSupplyBuffText", AdSupplyBuffText);
    fields.Link("AdSupplyAdSkipIcon", AdSupplyAdSkipIcon);
    fields.Link("AdSupplyAdSkipText", AdSupplyAdSkipText);
    fields.Link("AdSupplyBonusObj", AdSupplyBonusObj);
    fields.Link("AdSupplyBonusText", AdSupplyBonusText);
    fields.Link("AdSupplyBonusIcon", AdSupplyBonusIcon);
    fields.Link("AdSupplyProgress", AdSupplyProgress);
    fields.Link("AdSupplyProgressFill", AdSupplyProgressFill);
    fields.Link("OpenSlotADObj", OpenSlotADObj);
    fields.Link("OpenSlotADSlide", OpenSlotADSlide);
    fields.Link("OpenSlotADTime", OpenSlotADTime);
    fields.Link("btn_EcpmAds", btn_EcpmAds);
    fields.Link("slider_EcpmAds", slider_EcpmAds);
    fields.Link("text_EcpmGem", text_EcpmGem);
    fields.Link("hudMachineGem", hudMachineGem);
    fields.Link("OpenSlotGemTrans", OpenSlotGemTrans);
    fields.Link("Area_Ads", Area_Ads);
    fields.Link("NoAdsArea", NoAdsArea);
    fields.Link("NoAdsImage", NoAdsImage);
    fields.Link("btn_Noads_Stage", btn_Noads_Stage);
    fields.Link("NoAdsOfferBtn", NoAdsOfferBtn);
    fields.Link("obj_Noads_Sale", obj_Noads_Sale);
    fields.Link("text_Noads_Sale", text_Noads_Sale);
    fields.Link("img_Noads_Icon", img_Noads_Icon);
    fields.OptionalLink("img_ShopNotiIcon", img_ShopNotiIcon);
    fields.OptionalLink("noAdsNotiIcon", noAdsNotiIcon);
    fields.OptionalLink("TreatBtn", TreatBtn);
    fields.OptionalLink("SeasonalBtn", SeasonalBtn);
    fields.OptionalLink("OneTimeEventBtn", OneTimeEventBtn);
    fields.OptionalLink("MissionBtn", MissionBtn);
    fields.OptionalLink("FestivalBtn", FestivalBtn);
    fields.Link("NextStageBtn", NextStageBtn);
    fields.Link("NextChapterBtn", NextChapterBtn);
    fields.Link("NextStageRoot", NextStageRoot);
    fields.Link("obj_ClearArrow", obj_ClearArrow);
    fields.Link("downloadProgress", downloadProgress);
    fields.Link("UpgradeBtn", UpgradeBtn);
    fields.Link("MenuBtn", MenuBtn);
    fields.Link("curStageText", curStageText);
    fields.Link("Progress", Progress);
    fields.Link("ProgressFillImg", ProgressFillImg);
    fields.Link("BoostBtn", BoostBtn);
    fields.Link("objBoostNoadsInfinite", objBoostNoadsInfinite);
    fields.Link("InfiniteIcon", InfiniteIcon);
    fields.Link("BoostRemainTimeBg", BoostRemainTimeBg);
    fields.Link("BoostRemainTime", BoostRemainTime);
    fields.Link("boost_ProgressBar", boost_ProgressBar);
    fields.Link("obj_fxBoostEff", obj_fxBoostEff);
    fields.Link("BoostMultipleValue", BoostMultipleValue);
    fields.Link("BoostMultipleValue_Noads", BoostMultipleValue_Noads);
    fields.OptionalLink("BoostIncreamentTime", BoostIncreamentTime);
    fields.Link("FreeText", FreeText);
    fields.Link("obj_AdsCatAni", obj_AdsCatAni);
    fields.Link("TreatFoldBtn", TreatFoldBtn);
    fields.Link("FoldArrowObj", FoldArrowObj);
    fields.Link("ItemHolder", ItemHolder);
    fields.Link("TreatAnim", TreatAnim);
    fields.Link("AbilityItemBtn", AbilityItemBtn);
    fields.Link("AbilityItemDisableBtn", AbilityItemDisableBtn);
    // These two set `appear` alone; a slide noted in `sliding` is left as it is.
    fields.Method("OnScreenActionStep", [this] { appear = false; });
    fields.Method("OnScreenActionComplete", [this] { appear = true; });
}

// The order matters. RecordEdges takes the current positions as the resting ones, so it runs
// before anything shifts the edges. RecordSidePlaces reads the columns and tabs out of `folds` and
// skips a side that has none, so it comes after RecordFolds. The text refresh registered at the
// end is taken back in OnDestroy.
void HUDTotal::OnCreate() {
    UIBase::OnCreate();
    safeRoot = Object().FindDescendant("Safe");
    RecordEdges();
    downloadProgress->Object().SetActive(false);
    obj_ClearArrow->SetActive(false);
    PlaceParts();
    RecordFolds();
    RecordSidePlaces();
    WireButtons();
    GameRoot::UISystem().AddLocalizeRefresh(this);
}

void HUDTotal::RecordEdges() {
    // An empty entry in a list gets no edge, so the slides never meet it.
    const auto record = [this](const std::vector<Ref<SceneObject>>& groups, bool horizontal, float away) {
        for (const Ref<SceneObject>& group : groups) {
            if (group) edges.push_back({group, horizontal, Along(*group, horizontal), away});
        }
    };
    record(LeftRoot, true, kLeftAway);
    record(RightRoot, true, kRightAway);
    record(TopRoot, false, kTopAway);
    edges.push_back({BottomRoot, false, Along(*BottomRoot, false), kBottomAway});
}

// Keeps the template's layout of both sides because FollowMargins overwrites it: the way back over
// the restaurant restores it, and in the margins each tab borrows the other side's arrow values.
// It has to run before the columns are first placed.
void HUDTotal::RecordSidePlaces() {
    for (int side = 0; side < 2; ++side) {
        const Fold& fold = folds[side];
        if (!fold.column || !fold.moreArrow) continue;
        const SceneObject& column = *fold.column;
        const SceneObject& arrow = *fold.moreArrow;
        sidePlaces[side] = {column.Pivot(),    column.OffsetMin(),       column.OffsetMax(), arrow.AnchorMin(),
                            arrow.AnchorMax(), arrow.AnchoredPosition(), arrow.LocalAngle()};
    }
}

// Moves the columns only when the answer or the margins have changed. Both sides must fit, or both
// stand over the restaurant. With a scale of 2, a window from -600 to 1680 and a screen 1080 wide,
// each margin is 300 units; a column 200 wide needs 200 + 2 * 40 = 280, so it fits. A running
// tutorial, or a side without its column or tab, rules the margins out.
bool HUDTotal::FollowMargins() {
    const float scale = Canvas::ScaleFactor();
    const Rect window = Screen::WindowArea();
    const float margins[2] = {-window.min.x / scale, (window.max.x - static_cast<float>(Screen::Width())) / scale};
    bool roomy = !GameRoot::TutorialSystem().IsActive();
    float widths[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        const Column* column = folds[side].column ? folds[side].column->Get<Column>() : nullptr;
        // The preferred width counts where it exceeds the present one, so a column squeezed for
        // now is not judged to fit a margin too narrow for it.
        widths[side] = column ? std::max(folds[side].column->Size().x, column->PreferredWidth()) : 0;
        roomy = roomy && column && folds[side].moreArrow && margins[side] >= widths[side] + 2 * kMarginGap;
    }
    // A window resized within its shape moves where the columns wait out of the way.
    const Vec2 room{margins[0], margins[1]};
    // Over the restaurant the margins' widths play no part, so a change in them alone moves
    // nothing there.
    if (roomy == inMargins && (!roomy || room == marginsHeld)) return inMargins;
    inMargins = roomy;
    marginsHeld = room;
    for (int side = 0; side < 2; ++side) {
        Fold& fold = folds[side];
        if (!fold.column || !fold.moreArrow) continue;
        SceneObject& column = *fold.column;
        const bool left = side == 0;
        const float outward = left ? -1.0f : 1.0f;
        const SidePlace& home = sidePlaces[side];
        // The tab takes the other side's look, pointing outward.
        const SidePlace& tab = inMargins ? sidePlaces[1 - side] : home;
        fold.moreArrow->SetAnchors(tab.arrowAnchorMin, tab.arrowAnchorMax);
        fold.moreArrow->SetAnchoredPosition(tab.arrowPosition);
        fold.moreArrow->SetLocalAngle(tab.arrowAngle);
        // Over the restaurant the left fold-out opens to the right (1) and the right one to the
        // left (-1); in the margins both turn round.
        fold.onward = inMargins ? outward : -outward;
        if (inMargins) {
            // Beside the play area's edge, as tall as the window, the way out of it at its back.
            column.SetPivot({left ? 1.0f : 0.0f, home.pivot.y});
            // One sum serves both sides: a width of 200 gives the left column offsets from -240 to
            // -40 and the right one from 40 to 240. On the left the outer value is the smaller,
            // hence the min and max below.
            const float inner = outward * kMarginGap;
            const float outer = outward * (kMarginGap + widths[side]);
            column.SetOffsets({std::min(inner, outer), kMarginGap}, {std::max(inner, outer), -kMarginGap});
        } else {
            column.SetPivot(home.pivot);
            column.SetOffsets(home.offsetMin, home.offsetMax);
        }
        for (Edge& edge : edges) {
            if (edge.group != fold.column) continue;
            // Read after the pivot and offsets are set, since both change the anchored position
            // that counts as rest. With a margin of 300 and a width of 200, the left column waits
            // at -(300 + 200 + 80) = -580.
            edge.origin = Along(column, true);
            edge.away =
                inMargins ? outward * (margins[side] + widths[side] + 2 * kMarginGap) : (left ? kLeftAway : kRightAway);
            // Where it is going, or stands: a slide under way ends there at once.
            Tweens::Kill(edge.group);
            // While a slide runs, `appear` still holds the state before it, so the slide's target
            // decides where the column belongs.
            const bool shown = sliding.value_or(appear);
            column.SetAnchoredPosition({shown ? edge.origin : edge.away, column.AnchoredPosition().y});
        }
        // Gathered again for the room that it has there.
        fold.places.clear();
    }
    // The columns' slides were ended above without counting on their completion callbacks, so the
    // arrival is reported here. Were `sliding` left set, ScreenAction would take a request in that
    // direction as already under way.
    if (sliding) OnEdgeArrived(*sliding);
    return inMargins;
}

// Collects what the columns must avoid as screen rectangles, turns them into rows in each column's
// own space, and gathers a column again only if something that matters to it has changed.
// FollowMargins comes first because it may move the columns, whose strips of the screen are
// measured afterwards.
void HUDTotal::PlaceSideColumns() {
    // In the margins nothing of the restaurant stands under the columns.
    const bool margins = FollowMargins();
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    const InGameRestaurantStage* stage = restaurant ? restaurant->CurInGameStage.Get() : nullptr;
    // A stage of cars only has its lane along the top: the cars drive in, queue and drive out along its rows.
    const bool lane = GameRoot::CurGameType() == GameType::Main && restaurant &&
                      restaurant->StageType == Config::StageType::DriveThru;
    std::vector<Rect> slots;
    std::vector<Rect> staff;
    // This call alone fills `slots` and `staff`, so both stay empty on other stages and in the
    // margins.
    const std::optional<Vec2> rows = lane && stage && !margins ? stage->LaneRowsOnScreen(slots, staff) : std::nullopt;
    std::vector<Rect> floor = stage && !margins ? stage->FloorOnScreen() : std::vector<Rect>{};
    if (!margins) std::ranges::copy(PanelAreas(), std::back_inserter(floor));
    const bool tutorial = GameRoot::TutorialSystem().IsActive();
    const std::string running = RunningTutorial();
    const std::size_t seen = GameRoot::UserData().Tutorial.size();
    const bool sellerCalls = GameRoot::SellerSystem().isHudAlarm.Value();
    for (Fold& fold : folds) {
        SceneObject* object = fold.column.Get();
        Column* column = object ? object->Get<Column>() : nullptr;
        if (!column) continue;
        // A tutorial that begins or ends frees or holds the buttons that it points at, and a seller cat's call its cat.
        const bool heldChanged = std::exchange(fold.tutorial, tutorial) != tutorial ||
                                 std::exchange(fold.tutorialRunning, running) != running ||
                                 std::exchange(fold.tutorialsSeen, seen) != seen ||
                                 std::exchange(fold.sellerCalls, sellerCalls) != sellerCalls;
        // A button keeps half the column's gap from what it passes, as from its neighbours, and what stands beside
        // its strip of the screen by less than that counts as under it.
        const float margin = column->Gap().y / 2;
        const Rect strip = Canvas::ScreenRect(*object);
        // Turns the margin from the column's units into pixels: with a gap of 20 and a column 100
        // wide that covers 150 pixels, 10 becomes 15. The lower bound of 1 keeps a column without
        // width from dividing by zero.
        const float beside = margin * strip.Width() / std::max(object->Size().x, 1.0f);
        const auto local = [object](float y) { return Canvas::ScreenToLocal(*object, {0, y}).y; };
        // Gives the row in the column's own space, low before high whichever way the axes run, and
        // widened at both ends: 100 to 160 with a margin of 10 becomes 90 to 170.
        const auto keep = [&local, margin](float low, float high) {
            const float a = local(low);
            const float b = local(high);
            return Vec2{std::min(a, b) - margin, std::max(a, b) + margin};
        };
        std::vector<Vec2> kept;
        for (const Rect& thing : floor) {
            if (thing.max.x > strip.min.x - beside && thing.min.x < strip.max.x + beside) {
                kept.push_back(keep(thing.min.y, thing.max.y));
            }
        }
        // Renewed on each pass, before the test for a change, so that no lane of an earlier stage
        // stays behind.
        fold.lane.reset();
        fold.laneSlots = slots;
        if (rows) {
            // Beside the cars at work at the lane's windows too.
            float low = rows->x;
            for (const Rect& cat : staff) {
                if (cat.max.x > strip.min.x && cat.min.x < strip.max.x) low = std::min(low, cat.min.y);
            }
            kept.push_back(keep(rows->x, rows->y));
            // Unlike the row kept clear just above, this one has no margin and reaches down to the
            // feet of the lowest cat over the column.
            fold.lane = Vec2{local(low), local(rows->y)};
        }
        // `fold.kept` holds its rows sorted by their lows, so the comparison that follows needs
        // the same order here.
        std::ranges::sort(kept, {}, &Vec2::x);
        // The buttons stay where they are while the rows, the buttons shown and their sizes do.
        if (!heldChanged && kept == fold.kept && AsGathered(fold)) {
            continue;
        }
        // Copied before `kept` is moved into the column. The column has to know its rows before
        // GatherFold works out which buttons still fit.
        fold.kept = kept;
        column->SetWrap("");
        column->SetKeepClearRows(std::move(kept));
        GatherFold(fold);
    }
}

// Only the direct children of an active part are measured, so a part whose children are all hidden
// adds nothing. The areas come in the order of the children, and OnLateFrame compares them in that
// order with those it held.
std::vector<Rect> HUDTotal::PanelAreas() const {
    std::vector<Rect> areas;
    if (!Area_Parts) return areas;
    for (const SceneObject* part : Area_Parts->Children()) {
        if (!part->IsActiveInHierarchy()) continue;
        // What it draws: a part may stand in its place with nothing shown.
        for (const SceneObject* piece : part->Children()) {
            if (piece->IsActiveInHierarchy()) areas.push_back(Canvas::ScreenRect(*piece));
        }
    }
    return areas;
}

// Gives one limit for each further column, nearest first, as a height in the column's own space. A
// width of 100 and a gap of 20 make a step of 120; on an edge 1000 wide with the column at 40, the
// room is 500 - 40 + 20 = 480, which holds four columns and so yields three limits. The result is
// empty without a parent or a width, or where just one column fits.
std::vector<float> HUDTotal::FootLimits(const SceneObject& object, const Column& column, const std::vector<Rect>& slots,
                                        float onward) {
    const Rect area = Canvas::ScreenRect(object);
    const SceneObject* edge = object.Parent();
    const float width = object.Size().x;
    if (!edge || width <= 0) return {};
    // As many columns as stand side by side between the screen's edge and its middle.
    const float step = width + column.Gap().x;
    // One gap is added because the last column needs none after it: four columns of 100 with three
    // gaps of 20 take 460, exactly 500 - 40.
    const float room = edge->Size().x / 2 - std::abs(object.AnchoredPosition().x) + column.Gap().x;
    const int columns = std::max(1, static_cast<int>(room / step));
    // Each goes up to the foot of the lowest slot under it; over none, to that of the lowest of all.
    float lowest = area.max.y;
    for (const Rect& slot : slots) lowest = std::min(lowest, slot.min.y);
    // The slots are in pixels while `step` is in the column's units. At 1.5 pixels to a unit, a
    // step of 120 shifts the strip by 180 pixels for the first further column and by 360 for the
    // second.
    const float pixels = area.Width() / width;
    std::vector<float> limits;
    for (int next = 1; next < columns; ++next) {
        const float shift = step * pixels * onward * static_cast<float>(next);
        const float left = area.min.x + shift;
        const float right = area.max.x + shift;
        std::optional<float> under;
        for (const Rect& slot : slots) {
            // A slot that merely touches the strip's side is not over it, and one that reaches
            // over two strips limits both.
            if (slot.max.x > left && slot.min.x < right) under = std::min(under.value_or(slot.min.y), slot.min.y);
        }
        limits.push_back(Canvas::ScreenToLocal(object, {0, under.value_or(lowest)}).y);
    }
    return limits;
}

// Looks for reasons to place the columns and does so at most once here, before WatchFolds checks
// the buttons where they now stand.
void HUDTotal::OnLateFrame() {
    UIBase::OnLateFrame();
    // What the columns keep clear of follows the opening view until it has come to rest, and not the player's hand.
    const InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get();
    const PanAndZoom* camera = mode ? mode->IngameCamera() : nullptr;
    const bool focusing = camera && camera->IsFocusing();
    const std::uint64_t moves = camera ? camera->ScriptedMoves() : 0;
    // And what stands on the floor, looked at a few times a second: a machine bought, or the next one offered, until
    // its art has come in.
    floorSettling = std::max(0.0f, floorSettling - Time::UnscaledDelta());
    // Both timers run on unscaled time, so the floor is still looked at while game time stands
    // still.
    floorLook -= Time::UnscaledDelta();
    if (floorLook <= 0) {
        floorLook = kFloorLookSeconds;
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        const InGameRestaurantStage* stage = restaurant ? restaurant->CurInGameStage.Get() : nullptr;
        // Without a stage the mark is 0, so a stage with any other mark counts as a change when it
        // comes or goes.
        const std::uint64_t floor = stage ? stage->FloorMark() : 0;
        // A new mark starts two seconds in which the columns are placed on every frame; a further
        // change in that time starts them afresh.
        if (std::exchange(floorMark, floor) != floor) floorSettling = kFloorSettleSeconds;
        // A panel that shows, goes or moves over the restaurant.
        if (std::vector<Rect> panels = PanelAreas(); panels != panelsHeld) {
            panelsHeld = std::move(panels);
            // A panel still on its way differs again at the next look, and this quarter of a
            // second carries the following over until about then. Taking the larger value keeps a
            // panel from cutting short the two seconds that a floor change began.
            floorSettling = std::max(floorSettling, kFloorLookSeconds);
        }
    }
    // Called outside the condition below, where an earlier term that holds would skip it: the room
    // for the banner has to be followed on each frame.
    const bool bannerMoved = FollowBottomBanner();
    if (focusing || std::exchange(viewFocusing, focusing) || std::exchange(viewMoves, moves) != moves ||
        floorSettling > 0 || bannerMoved) {
        PlaceSideColumns();
    }
    WatchFolds();
}

void HUDTotal::OnResize() {
    UIBase::OnResize();
    // A new size moves the columns' strips of the screen even when none of the late frame's checks
    // sees a change.
    PlaceSideColumns();
}

void HUDTotal::PlaceParts() {
    for (const HudParts::Named& named : HudParts::InOrder()) PlacePart(named);
}

// Hangs the part under the first group of its edge, or in the middle area. If that place is
// missing, nothing is made or recorded, and FindPart finds no such part. The tap is wired only
// when the part's root object has a button, and a part without a rule stays as its template shows
// it.
void HUDTotal::PlacePart(const HudParts::Named& named) {
    const auto first = [](const std::vector<Ref<SceneObject>>& groups) {
        return groups.empty() ? nullptr : groups.front().Get();
    };
    const HudParts::Part& part = named.part;
    SceneObject* place = nullptr;
    switch (part.place) {
        case HudPlace::Left: place = first(LeftRoot); break;
        case HudPlace::Right: place = first(RightRoot); break;
        case HudPlace::Top: place = first(TopRoot); break;
        case HudPlace::Bottom: place = BottomRoot.Get(); break;
        case HudPlace::Middle: place = Area_Parts.Get(); break;
    }
    if (!place) return;
    SceneObject& made = Templates::Instantiate(part.path, place);
    if (part.tap) {
        if (Button* button = made.Get<Button>()) button->onClick.Add(this, part.tap);
    }
    // The name is kept as a view, so the text behind it must outlive this record.
    parts.push_back({named.name, part.shows, made});
    if (part.shows) made.SetActive(part.shows());
}

void HUDTotal::ShowParts() {
    // A part without a rule is passed over and keeps the state it was last given.
    for (const PlacedPart& part : parts) {
        if (part.object && part.shows) part.object->SetActive(part.shows());
    }
}

HudRapidCat* HUDTotal::RapidCatCounter() const {
    const Ref<SceneObject> part = FindPart("rapid cats");
    return part ? part->Get<HudRapidCat>() : nullptr;
}

// True only allows the part: its own rule, if it has one, must agree, while false hides it
// regardless. All parts of that name are switched, and an unknown name changes nothing.
void HUDTotal::ShowPartByRule(std::string_view name, bool value) {
    for (const PlacedPart& part : parts) {
        if (part.name == name && part.object) part.object->SetActive(value && (!part.shows || part.shows()));
    }
}

void HUDTotal::ShowMissionArea(bool value) {
    ShowPartByRule("event mission", value);
}

void HUDTotal::ShowStageQuest(bool value) {
    ShowPartByRule("stage quest", value);
}

void HUDTotal::ShowOneTimeEventBtn(bool value) {
    ShowPartByRule("one-time event", value);
    ShowPartByRule("one-time mini game", value);
}

// The first part of that name wins, shown or hidden. The result may be empty, so callers test it
// before use.
Ref<SceneObject> HUDTotal::FindPart(std::string_view name) const {
    for (const PlacedPart& part : parts) {
        if (part.name == name) return part.object;
    }
    return {};
}

// Runs at each show, so it sets state anew instead of adding to it: the ad cat's offer goes out of
// view without a slide, its scope is cleared and its time returns to 0. The columns are placed
// before the later steps show or hide their buttons; WatchFolds catches up with those in the late
// frame.
void HUDTotal::OnShowBefore() {
    UIBase::OnShowBefore();
    PlaceSideColumns();
    SetBoost();
    hudTopComponent->Binding(true);
    SetProgress();
    SetAdSupply();
    SetAdsStaffTween(false, true);
    openslotadTimeDisposable.Clear();
    OpenSlotAdTime = 0;
    SetEcpmOffer();
    hudMachineGem->Init();
    ShowCheckInduce();
    WatchPackageOpen();
    WatchFirstNoAdsOffer();
    CheckNoads_Stage();
    ChangeShopIcon();
    if (HudRapidCat* counter = RapidCatCounter()) counter->SetRapidCat();
    ShowSuitcaseBtn(true);
    ShowCostumeBtn();
    SetCurStageText();
    RefreshTopOptionButtons();
    ShowAbilityBtn();
    WatchGemRatioTutorial();
    SubscribeNoAdsLiteTicket();
    // Stage indices 0 and 1 show the banner, and from 2 on the same call takes it away. With the
    // switch off, neither happens here.
    if (GameRoot::PluginSystem().IsStage1Banner())
        ActiveBanner(GameRoot::UserData().mainData->StageData.StageIdx < kBannerStages);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::Anniversary_Att);
}

// The edges' state needs both fields. When resting edges are sent out, `sliding` becomes false
// while `appear` stays true until the first edge arrives. A request to come back in that time must
// be held against `sliding`: `appear` alone would say that the edges are already in, and they
// would go on leaving.
void HUDTotal::ScreenAction(bool value) {
    screenAction = value;
    // Only a slide that goes the other way is turned round: the request that agrees with it, or with where the edges
    // stand, changes nothing.
    if (sliding ? *sliding == value : appear == value) return;
    sliding.reset();
    bool moving = false;
    for (const Edge& edge : edges) {
        if (!edge.group) continue;
        // Ends the earlier slide first, or two tweens would pull the same group to different ends.
        Tweens::Kill(edge.group);
        const float target = value ? edge.origin : edge.away;
        // An edge already at its target gets no tween. One turned round halfway still takes the
        // full second for the shorter way.
        if (Along(*edge.group, edge.horizontal) == target) continue;
        const Tween slide = edge.horizontal ? Tweens::AnchorPosX(edge.group, target, kSlideSeconds)
                                            : Tweens::AnchorPosY(edge.group, target, kSlideSeconds);
        slide.SetEase(Ease::OutQuad).SetUnscaled().OnComplete({this, [this, value] { OnEdgeArrived(value); }});
        moving = true;
    }
    // With nothing to move, no completion callback will come, so the state is settled at once.
    if (moving) {
        sliding = value;
    } else {
        appear = value;
    }
}

// Each edge that slid reports here. The first to arrive settles the state and the others repeat
// it; a slide noted in the other direction is not cleared.
void HUDTotal::OnEdgeArrived(bool value) {
    appear = value;
    if (sliding == value) sliding.reset();
}

// Compares with the exact order that ScreenTopOn sets, so a canvas with any other order, or no
// canvas, counts as not on top.
bool HUDTotal::IsScreenTopOn() const {
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->SortingOrder() == kTopOrder;
}

// False sets the fixed page order and does not bring back an order that the canvas had before.
void HUDTotal::ScreenTopOn(bool value) {
    if (Canvas* canvas = GetCanvas()) canvas->SetSortingOrder(value ? kTopOrder : kPageOrder);
}

// Registered with the UI system in OnCreate. The parts are looked up by name each time, as a HUD
// may have been built without them.
void HUDTotal::RefreshText() {
    if (HudRapidCat* counter = RapidCatCounter(); counter && HudRapidCat::Shows()) counter->UpdateRapidCatCount();
    if (const Ref<SceneObject> part = FindPart("returning player")) {
        if (HudReturnUser* panel = part->Get<HudReturnUser>()) panel->Init();
    }
    if (const Ref<SceneObject> part = FindPart("stage quest")) {
        if (HudStageQuest* panel = part->Get<HudStageQuest>()) panel->Init();
    }
    RefreshBoostIncreamentTimeText();
    SetCurStageText();
}

// Stops the boost's work alone; the watch in `progressDisposables` goes on while the HUD is
// inactive and ends in OnDestroy.
void HUDTotal::OnDeactivate() {
    UIBase::OnDeactivate();
    boostDisposables.Clear();
    StopBoostCat();
}

// Takes this HUD's pointer out of the probe and the UI system, which could otherwise still reach
// it after its end. The boost's clean-up is repeated from OnDeactivate, so both calls must bear
// running twice.
void HUDTotal::OnDestroy() {
    UIProbe::RemoveFolds(this);
    hudTopComponent->Unbinding();
    boostDisposables.Clear();
    StopBoostCat();
    GameRoot::UISystem().RemoveLocalizeRefresh(this);
    progressDisposables.Clear();
    hudMachineGem->Clear();
}
