/*
 * Defines the shared enumerations through NAMED_ENUM, which ties each number to a member name that
 * EnumName can return. Where no number is written, as in Language and RecordKeys, the member's
 * place in the list sets it, so a new member belongs at the end. Several names recur in different
 * enumerations with different numbers, so a stored number means something only together with its
 * own enumeration. Some enumerations have a member for 0 and others begin at 1, which decides what
 * a value left at zero stands for.
 */
#pragma once

#include "core/EnumNames.h"

/// The kinds and codes that the whole game shares. Tables and the save hold their values, and saved records, colour
/// keys and addresses are made from their member names, so neither may change: not even a misspelling.
namespace Config {

/// The player's language.
NAMED_ENUM(Language, en, ko, ja, es, cn, tw);

/// The depth ranks of the floating in-game UIs.
NAMED_ENUM(FloatingUIDepth, OrderUI = 1, ItemValue = 2, PriceUp = 3, Progress = 4, RapidUI = 5, SellerUI = 6,
           AddMachine = 7, UpgradeUI = 8);

/// The player's value records.
NAMED_ENUM(RecordKeys, HalfPriceUser, SeasonalMissionClear, SeasonalMapOpen, OpenSeller, HasLogined,
           EventNonContinuityFailed, ShowSewingPackage, StagePlayTime, EventStagePlayTime, UniqueCustomerAniShowed,
           FriendCount, FriendRewardBigCount, FirendRewardSmallCount, EcpmDailyCount, FriendRewardBigCount2,
           SpecialSaleAllBuyGift, InHouseLinkCount, InHouseShareCount, MiniGameTreasureActionCount,
           MiniGameStepByStepActionCount, MiniGameStepByStepStopCount, FollowerReward, DailyDungeonPlayTime,
           World_StarterPackage, World_PetLimitPackage_1, World_PetLimitPackage_2, World_PetUpgradePackage_1,
           World_PetUpgradePackage_2, World_PiratePackage, World_WitchPackage, World_ShowDailyAdventurePetPackage,
           World_ShowPetInventory, Costume_ShowUpInfo, Pet_UpgradeItem_Get_Free, ReturnUser_Popup,
           OfflineGuideShowCount_Main, OfflineGuideShowCount_Land, ShowNoAdsPackage, ShowStarterPackage,
           ShowDailyPackgae, ShowSoftPackage, ShowNoAdsDiscount, DailyAdventureChallenge, SeasonalEventToastPopup,
           MiniGameToastPopup, OpenPromoPopup, NoAdsDiscountOldUser, ShowCustomerGetPackage, ShowCustomerChancePackage,
           IsGetUniqueCustomer, OfferWallMoreGem, MergeGameShown, CheckFirstMerge, MergeGameShopReddot,
           MergeGameEnergyAd, MiniGameMergeEnergyHaveLacked, FirstDayPlayTime, StoryStartShown, PurchaseTransaction,
           LimitPackagePopupDay);

/// The player's counters.
NAMED_ENUM(RecordCountKeys, BuyInAppCountTotal = 95, PromotionPurchased = 96, EventJoinCnt = 97, OpenSuitCase = 98,
           ViewPackagePopup = 99, PurchaseNoAdsRefundAbility7 = 100, SuitCaseLevelExp = 101, AdWatchCount = 102,
           BuyInAppCash = 103, InterstitialWatchCount = 104, UnifiedTreatCount = 105, SewingFreeOneMoreCount = 106,
           InviteCount = 107, HeartBeartCount = 108, InviteBonusGem = 109, EventQuestCount = 110, EventQuestPatch = 111,
           EventQuestShopAdCount = 112, EventJoinOnceCnt = 113, ReturnUser = 114, ReturnUserMissionIdx = 115,
           ReturnUserMissionCount = 116, TipCollecterCount = 117, DailyAdventure_ClearCount = 118, PetGachaCount = 119,
           StarterPackageTrialCount = 120, NoAdsReSaleCount = 121, AdSupplyRewardCount = 122, OfferWallCount = 123,
           FirstDayGameEnterCount = 124, FirstDayPlayTimeLogCount = 125);

/// The red dots that are saved.
NAMED_ENUM(E_REDDOT_KEY, Anniversary_Survey = 0, Anniversary_Insta = 1, Shop_Package = 2, PetGachaOnce = 3);

/// The kinds of seasonal event.
NAMED_ENUM(EventType, None = 0, StageMap = 1, Sewing = 2, Quest = 3);

/// Where a sprite animation looks its frames up.
NAMED_ENUM(AtlasType, Stage = 0, Common = 1, Character = 2);

// There is no member for 0, the value at which rewardType in RewardItemData starts, so a record
// that nobody filled in names no reward. The numbers run from 1 to 8 and go on at 99.
NAMED_ENUM(RewardType, Currency = 1, Item = 2, Costume = 3, UniqueCoustomer = 4, Skin = 5, TreasureHuntOrnament = 6,
           Pet = 7, Badge = 8, NoAds = 99, MultiRevenue = 100, ChapterPass = 101, Package = 102, NoAdsLite = 103);

/// The items: general ones, then one-time event currencies, then those of the mini games.
NAMED_ENUM(ItemIdx, SilverKey = 1, GoldKey = 2, EventKey = 3, ProductSpeedTreat = 4, StaffSpeedTreat = 5,
           CustomerSpeedTreat = 6, Money201Treat = 7, BoostX2Treat = 8, BoostX5Treat = 9, MagicCloth = 10,
           RareCloth = 11, EpicCloth = 12, HelicopterTreat = 13, PetUpgradeCost = 14, DailyAdventureReward = 15,
           DailyAdventureTicket = 16, PetGachaCost = 17, BadgeInvite = 18, AdSkip = 20, CustomerUpgradeTicket = 21,
           MiniGame_24_HalloWeen_Heart = 22, MiniGame_24_HalloWeen_Energy = 23, Costume_Select_Box = 24,
           OneTime_23_Cat_Day = 201, OneTime_23_GuestA = 202, OneTime_23_HalloWeen = 203, OneTime_23_ThanksGiving = 204,
           OneTime_23_Christmas = 205, OneTime_24_NewYear = 206, OneTime_24_Valentine = 207,
           OneTime_24_Resurrection = 208, OneTime_24_Spring = 209, OneTime_24_Rose = 210, OneTime_24_GuestB = 1018,
           OneTime_24_GuestC = 2015, OneTime_24_GuestD = 2016, OneTime_24_Pumpkin = 2017, OneTime_24_Skull = 2018,
           MiniGame_1 = 301, MiniGame_2 = 302, MiniGame_3 = 303, MiniGame_4 = 304, MiniGame_5 = 305, MiniGame_6 = 306,
           MiniGame_7 = 307, MiniGame_21 = 321, MiniGame_22 = 322, MiniGame_23 = 323, MiniGame_24 = 324);

// This is the kind of an item, not the item itself: DailyAdventureTicket is 7 here but 16 in
// ItemIdx, where 7 is Money201Treat. The number 9 has no member, so a loop from the first value to
// the last must allow for the gap.
NAMED_ENUM(ItemType, SuitcaseKey = 1, Treat = 2, ClothEvent = 3, CostumeUpgrade = 4, OneTime = 5, Festival = 6,
           DailyAdventureTicket = 7, AdSkipTicket = 8, MiniGameMergeHeart = 10);

/// The card packs; those of live events are 1000000 higher.
NAMED_ENUM(CardType, ADPack = 100001, SilverPack = 100002, GoldPack = 100003, DeliveryPack = 100004,
           nocturnalPack = 100005, diurnalPack = 100006, EventADPack = 1100001, EventSilverPack = 1100002,
           EventGoldPack = 1100003, EventDeliveryPack = 1100004, EventNocturnalPack = 1100005,
           EventDiurnalPack = 1100006);

/// The kinds of staff cat, and so the kind of cook a machine needs.
NAMED_ENUM(StaffType, Cashier = 1, Chef = 2);

/// The staff roles as screens show them.
NAMED_ENUM(E_STAFF_UI_TYPE, CASHIER = 1, WAITER = 2, CHEF = 3);

/// The layouts of a restaurant.
NAMED_ENUM(StageType, Diner = 1, Restaurant = 2, DriveThru = 3, DriveDiner = 4, DriveRestaurant = 5);

// The parts begin at 1, so a number left at 0 stands for no part.
NAMED_ENUM(CostumeParts, Hair = 1, Body = 2, Hand = 3);

/// The values between the members are sub-grades of the member below.
NAMED_ENUM(CostumeGrade, Common = 1, UnCommon = 2, Rare = 3, Epic = 4, Legendary = 7, Mystic = 11);

// Not interchangeable with PetShowGrade, although both begin with Common and Rare: 3 is CommonIap
// here and Unique there. The grade colours in Config.h take PetShowGrade, so a PetGrade must not
// be cast to get one.
NAMED_ENUM(PetGrade, Common = 1, Rare = 2, CommonIap = 3, RareIap = 4);

/// A pet's grade as the player sees it.
NAMED_ENUM(PetShowGrade, Common = 1, Rare = 2, Unique = 3, Legendary = 4, Special = 11, Event = 21);

// ByInapp is 3, whereas Inapp is 2 in E_BADGE_GET_TYPE, so pets and badges cannot share one check
// on the number.
NAMED_ENUM(PetGetType, ByGacha = 1, ByEvent = 2, ByInapp = 3);

/// Cash is gems.
NAMED_ENUM(CurrencyID, Money = 1, Cash = 2, EventQuestPoint = 3);

// TipValue and Tip100 are separate abilities with their own numbers, so code that handles tips by
// ability has to consider 2 and 3. Zero is no ability.
NAMED_ENUM(CustomerAbilityType, FoodValue = 1, TipValue = 2, Tip100 = 3, ProductSpeed = 4, CriticalRatio = 5);

// Has the same names and numbers as E_CUSTOMER_CATEGORY, apart from that one's MAX. A category
// added to one has to be added to the other with the same number, or the two stop agreeing.
NAMED_ENUM(CustomerCategory, SEASONAL = 1, ONETIME = 2, SPECIAL = 3);

/// The unlockable contents: the keys of the ContentsOpen table.
NAMED_ENUM(ContentsOpenType, ability = 1, costume = 2, hitmenu = 3, boost = 4, adsupply = 5, shop = 6, package = 7,
           helper = 8, review = 9, eventopen = 10, eventmap = 11, eventpackage = 12, quickupgrade = 13, attendance = 14,
           seller = 15, ability_gem_ratio = 16, openslot_ad = 17, chapterpass = 18, treat = 19, monthlypayment = 20,
           interstitialad = 21, invite = 22, investment = 23, token = 24, eventquest = 25, optionopen = 26,
           onetimeevent = 27, staffskin = 28, noads_stage = 29, google_award = 30, skin_mannequin = 31,
           inhouse_reservation_popup1 = 33, festival = 34, stage_quest = 35, daily_adventure = 36,
           daily_adventure_lock_open = 37, sns_pet_event = 38, battle_pass_2 = 39,
           starter_package_additional_appear = 40, eventpackage_boost = 41, badge = 42,
           eventpackage_boost_fishmarket = 43, badge_lock_open = 44, collection = 45, inhouse_reservation_popup2 = 46);

// Numbered apart from RewardType: 1 is Card here and Currency there, so a pass reward's number
// must not be read as a RewardType.
NAMED_ENUM(EventPassRewardType, Card = 1);

// The days of the event map are not in one run: days 1 to 5 are 4 to 8, but days 6 and 7 are 16
// and 17. Adding the day to EventMapDay1 therefore fails from day 6 on, where 4 + 5 gives 9,
// UserTargetStage3NonClear. The three quest days do follow one another, from 10 to 12.
NAMED_ENUM(LocalPushType, OfflineRewardMax = 1, AttGem = 2, AttCostume = 3, EventMapDay1 = 4, EventMapDay2 = 5,
           EventMapDay3 = 6, EventMapDay4 = 7, EventMapDay5 = 8, UserTargetStage3NonClear = 9, EventQuestDay1 = 10,
           EventQuestDay2 = 11, EventQuestDay3 = 12, TreasureHunt = 13, DailyAdventureTicket = 14, NoAdsLiteTicket = 15,
           EventMapDay6 = 16, EventMapDay7 = 17, OneTimeEventStart = 18, OneTimeEvent = 19, OneTimeEventEnd = 20,
           MergeGame = 21);

// NONE takes 0, so a value left at zero is a proper member here, unlike in the enumerations that
// begin at 1.
NAMED_ENUM(E_STAFF_SKIN_UNLOCK, NONE = 0, STAGE_CLEAR = 1, SEASONAL_CLEAR = 2, ADS = 3, ONETIME_EVENT = 4, INAPP = 5,
           START_DATE = 6, CUSTOM = 7);

// FESTIVAL is 1 here, while the festival entries of ItemType and ContentsOpenType are 6 and 34.
NAMED_ENUM(E_SPECIAL_EVENT, FESTIVAL = 1);

/// The cross-promotion entries.
NAMED_ENUM(E_INHOUSE_RESERVATION, ZORM = 0, PELUNARI = 1, QUASTAVERN = 2, QUASTAVERN_KR = 3, QUASTAVERN_12 = 4,
           ZORM_12 = 5, MAX = 6);

// Merge is 3 here, but MergeGame is 21 in LocalPushType, so the game's number does not serve as
// the number of its notification.
NAMED_ENUM(MiniGameType, Treasure = 1, StepByStep = 2, Merge = 3);

// The hundreds form groups: 1 for menu prices, 2 for cooking time, 3 for added customers, desks
// and cars, 4 for added staff and 5 for staff speed. Dividing by 100 gives the group, as 304 / 100
// is 3, and this holds only while a new member takes a number within its own group.
NAMED_ENUM(E_DAILYADVENTURE_UPGRADE_TYPE, NONE = 0, MENU_PRICE = 101, MENU_PRICE_ALL = 102, MENU_COOLTIME = 201,
           ADD_CUSTOMER = 301, ADD_DESK = 302, ADD_CAR = 303, ADD_CUSTOMER_GROUP = 304, ADD_STAFF_ALLROUNDER = 401,
           ADD_STAFF_CHEF = 402, MOVE_SPEED_ALLROUNDER = 501, MOVE_SPEED_CHEF = 502);

// The variants with ALONE are missions of their own, not flags on the plain ones: gold is 2 and 4,
// and they cannot be combined or tested as bits. Zero is no mission.
NAMED_ENUM(E_DAILYADVENTURE_MISSION_TYPE, MACHINE_LEVELUP = 1, GET_GOLD = 2, CUSTOMER_COUNTDOWN = 3, GET_GOLD_ALONE = 4,
           CUSTOMER_ALONE = 5, TIP = 6, CUSTOMER_FOOD = 7, CUSTOMER_COMPLETE = 8);

// Effects that resemble the daily adventure upgrades have other numbers here: raising all menu
// prices is 2, against 102 for MENU_PRICE_ALL. Converting between the two needs a mapping by
// member.
NAMED_ENUM(E_DAILYADVENTURE_BUFF_TYPE, MENU_PRICE_UP = 1, ALL_MENU_PRICE_UP = 2, ALL_MENU_PRODUCT_SPEED = 3,
           STAFF_DIRECT_PRODUCT = 4, STAFF_CRITICAL_RATIO = 5, STAFF_MOVE_SPEED = 6, CUSTOMER_MOVE_SPEED = 7);

// Begins at 1, so a badge whose way of getting is left at 0 matches neither member.
NAMED_ENUM(E_BADGE_GET_TYPE, Nornal = 1, Inapp = 2);

// MAX is a bound and not a category: counting from SEASONAL while below MAX visits 1, 2 and 3. A
// new category takes the number 4 and moves MAX up by one.
NAMED_ENUM(E_CUSTOMER_CATEGORY, SEASONAL = 1, ONETIME = 2, SPECIAL = 3, MAX = 4);

// Not the category of a customer, despite the shared names: SEASONAL and ONETIME are 2 and 3 here
// but 1 and 2 in E_CUSTOMER_CATEGORY. A cast from one to the other would turn a ONETIME category
// into a SEASONAL unlock.
NAMED_ENUM(E_CUSTOMER_UNLOCK_TYPE, NONE = 0, STAGE = 1, SEASONAL = 2, ONETIME = 3, INAPP = 4, INVITE = 5, MINIGAME = 6,
           EVENT = 7);

}  // namespace Config
