#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "engine/assets/Operation.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/UIProbe.h"
#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/hud/HudParts.h"

class Animator;
class Button;
class Column;
class HudMachineGemComponent;
class HudNoAdsLiteTimeComponent;
class HudRapidCat;
class HudSuitCaseComponent;
class HudTopComponent;
class Image;
class Label;
class Slider;
class SpinnerProgress;

/// The overlay of the restaurant in the main mode and on event stages: the currency bar, the feature buttons along the
/// four edges, the boost display and the stage's progress. A fresh one is built for every restaurant scene. Its edges
/// slide away while a page covers the restaurant, and features aim their fly effects at its icons.
///
/// One source file for each concern: HUDTotal.cpp (life cycle and edges), HUDTotalButtons.cpp (the buttons and their
/// rules), HUDTotalBoost.cpp (the boost and the treat tokens), HUDTotalTargets.cpp (where fly effects land).
class HUDTotal : public Morvasta::UIBase, public Morvasta::IScreenAction, public Morvasta::ILocalizeRefresh {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/HUDTotal", true};

    void Describe(Fields& fields) override;

    // The edges (HUDTotal.cpp)
    std::vector<HUDType> HudType() const override { return aniType; }
    bool IsScreenAction() const override { return screenAction; }
    /// Slides the edges in (true) or out; a request against a running slide turns it round.
    void ScreenAction(bool value) override;
    bool IsScreenTopOn() const override;
    void ScreenTopOn(bool value) override;
    void RefreshText() override;
    /// Whether the edges stand where the layout put them.
    bool IsAppear() const { return appear; }

    // Showing and hiding parts (HUDTotalButtons.cpp)
    void HideAll();
    void ShowTopRoot();
    void ShowBottomRoot();
    void ShowNextStageRoot();
    /// The next-stage group where it belongs: always in the main mode, on an event stage while its theme goes on.
    void ShowNextStageRootByRule();
    void ShowClearBtnArrow(bool value);
    /// Shows the download spinner, following `operation` until it ends.
    void OpenResourceDownLoad(Operation operation);
    void SetCurStageText();
    void SetProgress();
    void RefreshTopOptionButtons();
    /// The mail box opens with the settings, once the costumes' tutorial has been seen (HUDTotalMail.cpp).
    static bool MailBoxOpens();
    static void OnClickMailBox();
    void WatchMailBox();
    // The invite button and the first invite popup (HUDTotalInvite.cpp)
    static bool InviteOpens();
    void ShowInvite(bool value);
    /// Shows the button while the content is open; `isFirstOpen` also opens the popup once, after a running tutorial.
    void CheckInviteOpen(bool isFirstOpen);
    /// As the upgrades close: the button, and a first popup still owed in its turn after what the purchases introduce.
    void CheckInviteOpenAfterUpgrades();
    static void OnClickRecommend();
    /// The first popup's icon is on its way to the invite button, which waits for it.
    bool InviteIconFlying() const { return inviteIconFlying; }
    /// The first popup's icon has reached the invite button's place.
    void OnInviteIconLanded();
    void ShowTreatBtn(bool value);
    /// Hides the event stage's mission area, or shows it again where its rule lets it (on an event stage only).
    void ShowMissionArea(bool value);
    /// The stage quest's panel, which keeps to its own rule while it is shown.
    void ShowStageQuest(bool value);
    /// Hides the one-time event's button and its mini game's, or shows them again where their rule lets them.
    void ShowOneTimeEventBtn(bool value);
    void ShowShopRoot(bool value);
    void ShowPiggyBank(bool value);
    /// Shows or hides the package buttons; `isImageHide` keeps the first away, for an offer that flies there first.
    void ShowPackageArea(bool value, bool isImageHide);
    void RedrawAreaPackage();
    /// Shows the package area once the packages are open, or as soon as the upgrade that opens them is bought.
    void WatchPackageOpen();
    SceneObject* GetPackageArea() const { return Area_Package.Get(); }
    /// Hides the sale's button and stops its timer, once its gift is taken.
    void HideSpecialSale();
    /// Shows the sale's button again by its rule.
    void ShowSpecialSale();
    /// The treats show once the tokens open on the main restaurant, or the helpers do.
    static bool TreatsOpen();
    void RedrawOptionOpen() { RefreshTopOptionButtons(); }

    // The boost and the treat tokens (HUDTotalBoost.cpp)
    void SetBoost();
    void ShowBoostBtn(bool value);
    /// Whether the boost button belongs on the HUD now.
    bool BoostOpens() const;
    /// A tutorial's: with `isTutorial` and `isShow` the next tap is free.
    void ShowBoostBtn(bool isShow, bool isTutorial);
    void OnClickBoost();
    void UpdateBoostTime(int remainTime);
    void SetBoostProgress(int remainTime);
    void RefreshBoostIncreamentTimeText();
    void RefreshBoostIncreamentTimeText(int seconds);
    static std::string GetTimeStringFormattingShortLocalize(int seconds);
    void TokenAction(int count);
    /// The tokens again, as the helper cat's timer comes or goes.
    void RefreshTokenCount();
    /// True opens the token holder.
    void SetFold(bool isFold);
    void OnClickTreatFold() { SetFold(isFolded); }
    void CheckAndFold();
    void ShowAbilityBtn();
    /// The box button, wanted or not by the HUD, and the wardrobe's (HUDTotalCostume.cpp).
    void ShowSuitcaseBtn(bool show);
    /// The box button looks again at what can be opened and counts its keys anew.
    void RecountSuitcaseBtn();
    void ShowCostumeBtn();
    void WireCostumeButtons();
    /// On the stage whose upgrade opened the gem ratio, its tutorial starts once the gems would buy it.
    void WatchGemRatioTutorial();
    void OnClickLockAbility();

    // The ads' widgets (HUDTotalAds.cpp, HUDTotalAdOffers.cpp)
    /// The ad-skip tickets on the boost button, and the time to the next ones once they are spent.
    void SubscribeNoAdsLiteTicket();
    /// Follows the ad supply's offer, which slides in from the right edge; out of view at each show.
    void SetAdSupply();
    void SetAdSupplyTween(bool show, bool direct);
    void SetAdSupplyProgress(int remainTime);
    /// The offer's amount, after the ad supply priced it again.
    void UpdateAdSupplyRewardText();
    /// The ad-supply button's "Get", or the ad-skip tickets of a no-ads-lite owner.
    void CheckNoAdsLite();
    void OnClickAdSupply();
    /// Offers the ad cat of a stage upgrade (its `AdsWorker` key) for a while.
    void SetAdsStaff(std::pair<int, int> key);
    void SetAdsStaffTween(bool show, bool direct);
    void OnClickAdsStaff();
    /// The eCPM offer's button, while an offer runs.
    void ShowEcpmBtn(bool isShow);
    void OnClick_EcpmAds();
    /// Where a new machine's gem lands: the counter of the gem pot.
    Vec2 GetOpenSlotGemPos() const;
    /// The no-ads offer's area, once the first offer was made, while no-ads is not owned.
    void ShowNoAdsArea(bool value);
    void ShowCheckInduce();
    /// The no-ads button of the stages before the packages open.
    void CheckNoads_Stage();
    void OnClick_Noads_Stage();
    /// The shop button's notice shows gems to a no-ads owner.
    void ChangeShopIcon();
    void SetNoAdsNotiIcon();
    /// As the upgrades close: the shop's offers are assigned, and the day's package is offered once.
    void CheckPackageOpen();
    /// Shows the banner and makes room for it under the top edge, or takes both away.
    void ActiveBanner(bool isShow);
    /// While a banner shows along the bottom of the screen, everything but the top edge stands over it; true when
    /// that room has changed since the last look.
    bool FollowBottomBanner();

    // Where fly effects land (HUDTotalTargets.cpp); the origin for a button that this HUD does not have
    Vec2 GetHUDWorldPos(Config::CurrencyID id) const;
    Vec2 GetCostumePos() const;
    Vec2 GetShopPos() const;
    Vec2 GetNoAdsPos() const;
    Vec2 GetPackagePos() const;
    Vec2 GetAttPos() const;
    Vec2 GetOpenSlotAdPos() const;
    Vec2 GetTreatPos() const;
    Vec2 GetEventPos() const;
    Vec2 GetOneTimeEventPos() const;
    Vec2 GetEventMissionPos() const;
    Vec2 GetInvitePos() const;
    Vec2 GetFestivalPos() const;
    Vec2 GetDailyAdventurePos() const;
    Vec2 GetDailyAdventureTicketPos() const;
    Vec2 GetBadgePos() const { return saveBadgePos; }
    /// Where a part that a feature added stands (HudParts.h).
    Vec2 GetPartPos(std::string_view name) const;
    /// That part, or null when this HUD has none of that name.
    Ref<SceneObject> FindPart(std::string_view name) const;
    /// The rapid cats' counter of an event stage, when the HUD has it.
    HudRapidCat* RapidCatCounter() const;
    /// Asks the parts' rules again, as when the HUD shows.
    void RefreshParts() { ShowParts(); }
    /// Puts a part in its place, shown by its rule. The HUD places every part that has been added when it is made.
    void PlacePart(const HudParts::Named& named);
    /// Where the badge button stood when the badge buttons were last drawn.
    Vec2 saveBadgePos{0, 0};
    /// Where the side columns' buttons that are shown stand on the screen, for the restaurant's bubbles to keep clear
    /// of. Empty while the HUD is hidden.
    std::vector<Rect> SideButtonAreas() const;
    /// The same, worked out once a frame for all the bubbles that ask: the first to ask sees where they stand then.
    const std::vector<Rect>& SideButtonAreasOfThisFrame() const;
    /// Where the parts of the top and bottom edges that are shown stand on the screen, for the same. Empty while the
    /// HUD is hidden.
    std::vector<Rect> BarAreas() const;
    /// The same, worked out once a frame for all the bubbles that ask.
    const std::vector<Rect>& BarAreasOfThisFrame() const;
    /// A number that changes whenever the areas of this frame differ from those of the frame before, so that what a
    /// bubble works out from them can be kept until it does.
    std::uint64_t AreasRevisionOfThisFrame() const;

    Ref<HudTopComponent> hudTopComponent;
    Ref<SceneObject> obj_BoostNoAdsLite;
    Ref<Label> text_BoostNoAdsLite;
    Ref<HudNoAdsLiteTimeComponent> hudNoAdsLiteTimeComponent;

    /// Keeps the side columns clear of the restaurant as the stage's opening view shows it (its machines' slots, its
    /// counters, the cats at work and, on a stage of cars only, the lane's rows) and of the panels over it: a button
    /// that would stand over them goes on below them, and those that no longer fit gather behind the column's last
    /// button (HUDTotalFold.cpp).
    void PlaceSideColumns();
    /// Where the panels that features show over the restaurant stand on the screen, piece by piece, with what stands
    /// out of a part's box, as the event panel's tag does.
    std::vector<Rect> PanelAreas() const;

    /// While a tutorial runs, the buttons that it points at stay in their column, and where they do not fit, a full
    /// column goes on beside its top or, on a stage of cars only, beside its foot, clear of the lane's rows. These are
    /// the limits of the columns that it goes on in there, towards the middle (`onward` 1 to the right, -1 to the
    /// left), as many as stand in its half of the screen: the foot of the lowest of the `slots` (on the screen) under
    /// each.
    static std::vector<float> FootLimits(const SceneObject& object, const Column& column,
                                         const std::vector<Rect>& slots, float onward);

    // The side columns' fold-outs (HUDTotalFold.cpp)
    /// The buttons gathered behind a side's "more" button (the left one or the right one), in their order.
    std::vector<SceneObject*> GatheredButtons(bool left) const;
    /// Whether that side's gathered buttons stand open beside its "more" button.
    bool IsFoldOpen(bool left) const;
    void SetFoldOpen(bool left, bool open);

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnLateFrame() override;
    void OnResize() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    struct Edge {
        Ref<SceneObject> group;
        /// The axis that it slides along, and where it rests and hides on it.
        bool horizontal = false;
        float origin = 0;
        float away = 0;
    };

    void RecordEdges();

    /// Where a side column and its "more" button's tab stand as the template lays them out.
    struct SidePlace {
        Vec2 pivot, offsetMin, offsetMax;
        Vec2 arrowAnchorMin, arrowAnchorMax, arrowPosition;
        float arrowAngle = 0;
    };
    void RecordSidePlaces();
    /// In a window whose margins beside the play area hold a column, outside a tutorial, the side columns stand there,
    /// the one beside each edge of the play area, and their fold-outs open outward; otherwise over the restaurant.
    /// Tells whether they stand in the margins.
    bool FollowMargins();
    SidePlace sidePlaces[2];
    bool inMargins = false;
    /// The margins' widths, left and right, that the columns stand in.
    Vec2 marginsHeld{0, 0};

    /// A side column and what gathers behind its last button.
    struct Fold {
        Ref<SceneObject> column;
        Ref<Button> more;
        Ref<Image> moreIcon;
        Ref<SceneObject> moreDot;
        /// The tab on the "more" button's inner edge, which points the way that the fold-out opens while it is closed.
        Ref<SceneObject> moreArrow;
        Ref<SceneObject> panel;
        /// The column's buttons, in their order, wherever they stand now.
        std::vector<Ref<SceneObject>> members;
        /// Which of them were shown when they were last gathered, whether a tutorial ran then, which, and how many had
        /// been seen: while one runs, the buttons that it points at stay in the column.
        std::vector<bool> shown;
        bool tutorial = false;
        std::string tutorialRunning;
        std::size_t tutorialsSeen = 0;
        /// Whether the seller cat had new goods to call for: it stays in its column until it has called.
        bool sellerCalls = false;
        /// The rows that the column was last given to keep clear, sorted by their lows.
        std::vector<Vec2> kept;
        /// The lane's rows, from the foot of the cats at its windows over the column, and the machines' slots on the
        /// screen, for a column that a tutorial keeps full.
        std::optional<Vec2> lane;
        std::vector<Rect> laneSlots;
        /// Where the buttons left in the column stood once gathered: a button that has grown or shrunk since moves
        /// the others, which are then gathered again.
        std::vector<Rect> places;
        /// The red dots within the gathered buttons, each with its button, found when they were gathered: the "more"
        /// button's dot is lit while one of them shows.
        std::vector<std::pair<Ref<Image>, Ref<SceneObject>>> gatheredDots;
        bool open = false;
        /// Whether it opens down from the "more" button's top, where the column has more room below it than above.
        bool downward = false;
        /// Where each of the fold-out's columns begins among the buttons gathered, in their order.
        std::vector<std::size_t> shelfStarts;
        /// The fold-out's own room around its buttons, which grows to take in what they draw beyond their edges.
        Padding padding;
        /// The way that the fold-out opens from the column: towards the screen's middle (1 to the right), or out
        /// of the play area from a wide window's margins.
        float onward = 1;
    };
    void RecordFolds();
    /// The fold-outs that stand closed, each with the "more" button that opens it.
    std::vector<UIProbe::Fold> ClosedFolds() const;
    /// Which of the fold's buttons are shown now.
    static std::vector<bool> ShownMembers(const Fold& fold);
    /// The keys of the tutorial that runs now, as the folds remember it.
    static std::string RunningTutorial();
    /// Whether the buttons shown and where those in the column stand are as when the fold was last gathered; asked
    /// every frame, so it makes nothing.
    static bool AsGathered(const Fold& fold);
    /// The fold's buttons in the order that they gather in, the least used first, without those that go with another.
    static std::vector<Ref<SceneObject>> GatheringOrder(const Fold& fold);
    /// Where the buttons in the column stand now, in its own space.
    static std::vector<Rect> PlacesInColumn(const Fold& fold);
    /// Puts every button back in its column, and gathers as many from the last as no longer fit there.
    void GatherFold(Fold& fold);
    /// Lays the gathered buttons out in the fold-out, beside the "more" button and towards the middle.
    void LayOutFold(Fold& fold);
    /// Stands the gathered buttons in a grid of their columns: each at the top of its line, which is as tall as its
    /// tallest button, and in the middle of its column, which is as wide as the widest.
    static void PlaceInGrid(Fold& fold);
    /// Widens the open fold-out's room around its buttons until it holds all that they draw.
    static void HoldWhatTheButtonsDraw(Fold& fold);
    /// Gathers again when a button has come or gone or a tutorial has begun or ended, lights the "more" button's red
    /// dot and closes a fold-out that a tap elsewhere has left.
    void WatchFolds();
    void ToggleFold(Fold& fold);
    /// Where a fly effect aimed at one of the side's buttons lands: the "more" button while it is gathered unseen.
    Vec2 TargetOf(const SceneObject* object) const;
    Fold folds[2];
    /// Whether the opening view was still on its way on the last frame, the camera's scripted moves then, the floor's
    /// mark (`InGameRestaurantStage::FloorMark`) when last looked at and the seconds until the next look, and how long
    /// the columns go on following the floor since it changed: a machine bought comes in a box that arrives and opens.
    bool viewFocusing = false;
    std::uint64_t viewMoves = 0;
    std::uint64_t floorMark = 0;
    std::vector<Rect> panelsHeld;
    float floorLook = 0;
    float floorSettling = 0;
    /// Puts the parts that features have added in their places.
    void PlaceParts();
    void ShowParts();
    /// Hides the part of that name, or shows it where its rule lets it.
    void ShowPartByRule(std::string_view name, bool value);
    void PlaceTopEdge(float y);
    void WireButtons();
    void OnEdgeArrived(bool value);
    void UpdateProgress();

    void OnClickNextStage();
    void OnClickUpgrade();
    void OnClickSetting();
    void OnClickTreat();
    void OnClickShop();
    void OnClickStagePass();
    void ShowBoostButton(bool shown);
    void OnBoostState(bool isBoost);
    void StopBoostCat();
    Routine CoBoostCatAni(int firstWaitSec);

    // Edges
    std::vector<Ref<SceneObject>> TopRoot;
    std::vector<Ref<SceneObject>> LeftRoot;
    std::vector<Ref<SceneObject>> RightRoot;
    Ref<SceneObject> BottomRoot;
    std::vector<Edge> edges;
    bool appear = true;
    bool screenAction = true;
    /// Where a running slide goes.
    std::optional<bool> sliding;
    std::vector<HUDType> aniType{HUDType::All, HUDType::OnlyBottom};
    /// Areas worked out once and kept, for each part of a column or an edge, while it stands as it stood then: the
    /// column as active, in the same place on the screen, and nothing below the part changed.
    struct KeptAreas {
        struct Part {
            const SceneObject* object = nullptr;
            std::uint64_t revision = 0;
            std::vector<Rect> areas;
        };
        struct Holder {
            const SceneObject* object = nullptr;
            std::uint64_t revision = 0;
            Affine world;
            Affine toScreen;
            std::vector<Part> parts;
        };
        std::vector<Rect> areas;
        std::vector<Holder> holders;
        /// The holders shown on the last look, kept only for its room.
        std::vector<const SceneObject*> shown;
        /// Whether the last look found other areas than the one before.
        bool changed = false;
        /// Room for measuring a part again.
        std::vector<Rect> measuring;
        /// `areas` again from the parts'.
        void GatherAreas();
    };
    /// The areas of the parts of `holders` while the HUD is shown, worked out again for what has changed since `kept`.
    /// `toScreen` is the HUD's mapping to the screen.
    const std::vector<Rect>& AreasOf(KeptAreas& kept, const std::vector<const SceneObject*>& holders,
                                     const Affine& toScreen) const;
    /// Measures again, where they are kept, the parts that have changed, when nothing else has: false otherwise.
    static bool RemeasureInPlace(KeptAreas& kept, const std::vector<const SceneObject*>& shown, const Affine& toScreen);
    void SideColumns(std::vector<const SceneObject*>& columns) const;
    void BarEdges(std::vector<const SceneObject*>& edges) const;
    /// Works out the areas of this frame, once.
    void RefreshAreasOfThisFrame() const;
    mutable KeptAreas sideAreas;
    mutable KeptAreas barAreas;
    /// What the areas were last worked out from. While the HUD's subtree, its place, its showing and its mapping to
    /// the screen stay so, and every column and edge lies within the HUD, they stay as they are.
    struct AreasSource {
        std::int64_t frame = -1;
        std::uint64_t revision = 0;
        Affine world;
        Affine toScreen;
        bool shown = false;
        bool holdersWithin = false;
    };
    mutable AreasSource areasSource;
    mutable std::uint64_t areasRevision = 0;
    /// The columns or edges of the last look, kept only for its room.
    mutable std::vector<const SceneObject*> holdersOfLook;

    /// The features' parts, in their order, with their rules.
    struct PlacedPart {
        std::string_view name;
        bool (*shows)() = nullptr;
        Ref<SceneObject> object;
    };
    std::vector<PlacedPart> parts;
    Ref<SceneObject> Area_Parts;
    /// What holds the edges and the parts, within the screen's safe area, and how far its foot stands over the
    /// screen's for a bottom banner, in its own units and in the screen's pixels.
    Ref<SceneObject> safeRoot;
    float bottomBannerRoom = 0;
    float bottomBannerPixels = 0;
    Ref<Button> LeftMoreBtn;
    Ref<Image> LeftMoreIcon;
    Ref<SceneObject> LeftMoreDot;
    Ref<SceneObject> LeftMoreArrow;
    Ref<SceneObject> LeftFold;
    Ref<Button> RightMoreBtn;
    Ref<Image> RightMoreIcon;
    Ref<SceneObject> RightMoreDot;
    Ref<SceneObject> RightMoreArrow;
    Ref<SceneObject> RightFold;

    // Fly targets
    Ref<SceneObject> MoneyIcon;
    Ref<SceneObject> CashIcon;
    Ref<SceneObject> ItemBtn;
    Ref<HudSuitCaseComponent> SuitcaseBtn;
    Ref<SceneObject> ShopBtn;
    Ref<SceneObject> hudStagePassBtn;
    Ref<SceneObject> hudPiggyBank;
    Ref<SceneObject> NoAdsAnchor;
    Ref<SceneObject> Area_Package;
    Ref<SceneObject> AttendanceBtn;
    Ref<SceneObject> OpenSlotADBtn;
    Ref<SceneObject> TreatBtn;
    Ref<SceneObject> SeasonalBtn;
    Ref<SceneObject> OneTimeEventBtn;
    Ref<SceneObject> MissionBtn;
    bool waitInviteOpenUntilTutorialEnd = false;
    bool inviteIconFlying = false;
    Ref<SceneObject> FestivalBtn;

    // Buttons and widgets
    Ref<Button> NextStageBtn;
    Ref<Button> NextChapterBtn;
    Ref<SceneObject> NextStageRoot;
    Ref<SceneObject> obj_ClearArrow;
    Ref<SpinnerProgress> downloadProgress;
    Ref<Button> UpgradeBtn;
    Ref<Button> MenuBtn;
    Ref<Label> curStageText;
    Ref<Slider> Progress;
    Ref<Image> ProgressFillImg;
    Ref<Button> BoostBtn;

    // The boost
    Ref<SceneObject> objBoostNoadsInfinite;
    Ref<SceneObject> InfiniteIcon;
    Ref<SceneObject> BoostRemainTimeBg;
    Ref<Label> BoostRemainTime;
    Ref<Slider> boost_ProgressBar;
    Ref<SceneObject> obj_fxBoostEff;
    Ref<Label> BoostMultipleValue;
    Ref<Label> BoostMultipleValue_Noads;
    Ref<Label> BoostIncreamentTime;
    Ref<SceneObject> FreeText;
    Ref<SceneObject> obj_AdsCatAni;
    Ref<Button> TreatFoldBtn;
    Ref<SceneObject> FoldArrowObj;
    Ref<SceneObject> ItemHolder;
    Ref<Animator> TreatAnim;
    Ref<Button> AbilityItemBtn;
    Ref<Button> AbilityItemDisableBtn;
    Scope boostDisposables;
    Scope noAdsLite_Disposables;
    /// The boost display's own watches, made again at each show.
    Scope boostSubscriptions;
    RoutineHandle coBoostCatAni;
    RoutineHandle piggyPopupWait;
    bool freeBoost = false;
    bool isFolded = true;
    int beforeCount = 0;
    int tokenCount = 0;

    /// The watch of the machines' levels, which lasts while the HUD does and is made again at each show.
    Scope progressDisposables;
    Scope gemRatioWatch;

    // The ad supply's panel
    void OnAdSupplyStatus(int status);
    void HideAdsStaff();
    Ref<SceneObject> AdSupplyObj;
    Ref<SceneObject> AdSupplySlide;
    Ref<Button> AdSupplyBtn;
    Ref<Image> AdSupplyBtnImage;
    Ref<Image> AdSupplyRewardIcon;
    Ref<Label> AdSupplyRewardValue;
    Ref<Label> AdSupplyBuffText;
    Ref<Image> AdSupplyAdSkipIcon;
    Ref<Label> AdSupplyAdSkipText;
    Ref<SceneObject> AdSupplyBonusObj;
    Ref<Label> AdSupplyBonusText;
    Ref<Image> AdSupplyBonusIcon;
    Ref<Slider> AdSupplyProgress;
    Ref<Image> AdSupplyProgressFill;
    Scope adSupplyStatusDisposables;
    Scope adSupplyEffectDisposables;
    Tween adSupplyTween;

    // The ad cat's offer
    Ref<SceneObject> OpenSlotADObj;
    Ref<SceneObject> OpenSlotADSlide;
    Ref<Slider> OpenSlotADTime;
    float OpenSlotAdTime = 0;
    std::pair<int, int> adsStaffKey{0, 0};
    Scope openslotadTimeDisposable;
    Tween adsStaffTween;

    // The eCPM offer and the gem pot
    void SetEcpmOffer();
    Ref<Button> btn_EcpmAds;
    Ref<Slider> slider_EcpmAds;
    Ref<Label> text_EcpmGem;
    Ref<HudMachineGemComponent> hudMachineGem;
    Ref<SceneObject> OpenSlotGemTrans;
    Ref<SceneObject> Area_Ads;

    // The no-ads offers
    void WatchFirstNoAdsOffer();
    bool OpenDailyPackage(int idx);
    Ref<SceneObject> NoAdsArea;
    Ref<SceneObject> NoAdsImage;
    Ref<Button> btn_Noads_Stage;
    /// The area's own button, once the packages are open; it leads to the offer too.
    Ref<Button> NoAdsOfferBtn;
    Ref<SceneObject> obj_Noads_Sale;
    Ref<Label> text_Noads_Sale;
    Ref<Image> img_Noads_Icon;
    Ref<Image> img_ShopNotiIcon;
    Ref<Image> noAdsNotiIcon;
    Scope noads_Disposables;
    Scope packageOpenWatch;
};
