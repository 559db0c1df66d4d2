#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIBase.h"

class Animator;
class Button;
class CanvasGroup;
class Image;
class ItemArticle;
class ItemSuitCaseReward;
class Label;
class ScrollView;
class Slider;
class SuitcaseComponent;
struct CostumeData;

/// One costume out of a box: its picture, part, name and grade in the grade's colours, its flight out of the box,
/// and the marks for a costume that can serve in a merge now and for a guaranteed draw.
class ItemCardGacha : public Component {
public:
    void Describe(Fields& fields) override;

    void Set(const std::shared_ptr<CostumeData>& costume);
    /// Jumps to `start` and flies home over `duration`, then runs `comp`.
    void SetFly(Vec2 start, float duration, Callback<> comp);
    void StopFly();
    /// Lands a flight that is still on its way, running what its arrival runs.
    void FlyDone();
    void SetRecommendObj();
    void SetBenefit(bool active, int keyID);
    void SetActive(bool active);
    void PlayGradeAnimation();
    void OnClickInfo();

private:
    void OnCreate() override;
    void Arrive();

    Ref<Animator> itemAnim;
    Ref<Button> infoBtn;
    Ref<SceneObject> fxObj;
    Ref<Image> GradeBg;
    Ref<Image> RewardIcon;
    Ref<Image> RewardGradeBG;
    Ref<Image> RewardParts;
    Ref<Image> RewardPartsBG;
    Ref<Label> RewardName;
    Ref<Label> RewardGrade;
    Ref<Image> RewardGradeBG2;
    Ref<SceneObject> Obj_RankEpic;
    Ref<SceneObject> Obj_RankLegend;
    std::vector<Ref<SceneObject>> List_RankEpic;
    std::vector<Ref<SceneObject>> List_RankLegend;
    Ref<SceneObject> eventBenefitObj;
    Ref<Image> eventBenefitBg;
    Ref<SceneObject> luxuryBenefitObj;
    Ref<Image> luxuryBenefitBg;
    Ref<SceneObject> recommendObj;

    Config::CostumeGrade RewardCostumeGrade = Config::CostumeGrade::Common;
    Tween flyTween;
    Callback<> arrival;
    std::shared_ptr<CostumeData> data;
};

/// One box opening: the box comes in and is tapped open; one costume comes out as a big card, several fly out of
/// the box into a grid. It tells how far the next guaranteed grade is, fills the daily box's level bar, and offers to
/// open the same box again. The page's animation calls its steps at their moments.
class PageGacha : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageGacha"};

    void Describe(Fields& fields) override;

    void SetBeforeAfterLevel(int _beforeLevel, int _beforeExp, int _afterLevel, int _afterExp);
    /// `BoxIdx` is the offer opened; `fixedIndex` the positions drawn at a guaranteed grade.
    void Show(int BoxIdx, const std::vector<std::shared_ptr<CostumeData>>& costumeData,
              const std::vector<int>& fixedIndex, bool useKey);
    using Morvasta::UIBase::Show;
    void RetryOpen(int boxIdx, int count, bool useKey);
    /// Once the confirm button's group is on screen, which only the animation shows.
    bool GachaOpenDone() const;
    void Hide() override;

    // Called by the page's animation
    void StartGridAnimation();
    void ChangeToNextGradeColor();
    void OpenComplete();
    void LerpSlider();
    void CheckSuitCaseReward();

    // The buttons
    void OnClickOpen();
    void OnClickSkip();
    void OnClickRetry();
    void OnClickSuitcaseLevelInfo();
    void OnClickRewardPopupBtn();
    void SetRewardPopup();

    int ShopSuitcaseIdx = 0;

private:
    void OnCreate() override;
    void ResetSingleTriggers();
    void ShowRetryPrice(bool useKey, int drawn);
    void ShowGuarantee();
    void ShowLevelBar();
    void SetLevelTexts(int level, int exp, int need);
    void SetSuitCaseReward(int level, bool levelUp);
    void LevelUpSlider();
    void ResetSlider();
    void PutTheEmptyBoxAway();
    void PlaceGridAtEnd();
    Routine GridItemFly(int size);
    ItemCardGacha& CardAt(int index);

    Ref<Image> bg;
    Ref<Image> bgTile;
    Ref<Image> bgDot;
    float flyingTime = 0.2f;
    float flyInterval = 0.1f;
    Ref<Button> OpenBtn;
    Ref<Button> SkipBtn;
    Ref<Button> ConfirmBtn;
    Ref<Button> RetryBtn;
    Ref<Button> InfoBtn;
    Ref<Button> rewardPopupBtn;
    Ref<Label> RetryBtnTitleText;
    Ref<Image> PriceIcon;
    Ref<Label> PriceText;
    Ref<SuitcaseComponent> SuitCaseObj;
    Ref<SceneObject> onceParent;
    Ref<ItemCardGacha> rewardOnce;
    Ref<ScrollView> gridScroll;
    Ref<SceneObject> gridContent;
    Ref<SceneObject> cardTemplate;
    std::vector<Ref<ItemCardGacha>> keyGridItemList;
    Ref<SceneObject> adLevelRoot;
    Ref<Slider> adLevelSlider;
    Ref<Label> adLevelText;
    Ref<Label> adExpText;
    Ref<SceneObject> levelUpObj;
    Ref<SceneObject> rareObj;
    Ref<SceneObject> epikObj;
    Ref<ItemSuitCaseReward> suitCaseReward;
    Ref<Label> RewardFixedDesc;
    Ref<CanvasGroup> rewardPopupCG;
    Ref<Animator> rewardPopupAni;
    Ref<ItemArticle> article;
    Ref<Label> rewardPopupText;
    Ref<Label> rewardNameText;

    bool EnableRetry = false;
    int nextGachaCount = 0;
    int curGachaCount = 0;
    float itemHeight = 0;
    RoutineHandle gridItemFlyProc;
    int landedCards = 0;
    int scrollStartRow = -1;
    std::string playAnimationName;
    float gridColCount = 4;
    int beforeLevel = 0;
    int beforeExp = 0;
    int afterLevel = 0;
    int afterExp = 0;
    float duration = 1;
    Tween sliderTween;
};
