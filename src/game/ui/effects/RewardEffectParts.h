#pragma once

#include <string>
#include <vector>

#include "core/BigInt.h"
#include "core/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/save/GameRewardData.h"

class Animator;
class CanvasGroup;
class Image;
class Label;
class ParticleEmitter;
namespace Morvasta {
class UIBase;
}

/// One reward's icon flying to its place: to a middle point, a pause there, then on to the end.
class GoodEffect : public Component {
public:
    void Describe(Fields& fields) override;

    void Set(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int goodsType, int goodsIdx, int goodsGrade,
             const BigInt& goodsCnt, Callback<> OnEnd, float delay, const std::string& viewText, bool isreward,
             const std::string& aniName);
    void SetPlayIcon(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, const std::string& Icon,
                     Callback<> OnEnd, float delay, const std::string& clipName);
    void SetPlayIcon(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, const Sprite& Icon, Callback<> OnEnd,
                     float delay, const std::string& clipName);
    void SetPackage(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int packageIdx, Callback<> OnEnd,
                    float delay);
    void SetCurveMove(Vec2 worldStartPos, Vec2 worldEndPos, int goodsType, int goodsIdx, int goodsGrade,
                      Callback<> OnEnd, float delay);
    /// Ends the flight at once, as if it had arrived, and takes it off the screen.
    void Land();
    /// What was on the screen when the flight was asked for: the popup on top and the pages shown. A popup or a page
    /// that opens over it later covers the flight, which goes on unseen beneath it, as the screen it flies to is.
    void SetScreenAtLaunch(Morvasta::UIBase* popup, std::vector<Ref<Morvasta::UIBase>> pages);
    /// The pages shown now over the HUD, for `SetScreenAtLaunch`.
    static std::vector<Ref<Morvasta::UIBase>> ShownPages();

    float firstMoveTime = 0.7f;
    float secondMoveTime = 1.5f;
    float firstEffectTime = 0.7f;
    Vec2 iconIdleScale{1, 1};

private:
    void OnFrame() override;
    bool IsCovered() const;
    void Begin(Vec2 worldStartPos);
    void Fly(Vec2 worldMiddlePos, Vec2 worldEndPos, float delay, bool waitsForTitle);
    void Arrive();
    void ReleaseSoon();

    Ref<Image> icon;
    Ref<Image> Bg;
    Ref<Image> Frame;
    Ref<Animator> animator;
    Ref<Label> itemCnt;
    Ref<SceneObject> hitEffect;
    Ref<Label> titleText;
    Ref<SceneObject> ClothEffect;

    Callback<> onEnd;
    /// The currency whose HUD copy catches up on arrival, or 0.
    int syncCurrency = 0;
    Ref<Morvasta::UIBase> popupAtLaunch;
    std::vector<Ref<Morvasta::UIBase>> pagesAtLaunch;
    Ref<CanvasGroup> fade;
};

/// A shower of coins, gems or event points that gathers and flies to the HUD's counter.
class CurrencyEffect : public Component {
public:
    void Describe(Fields& fields) override;

    void Set(int currencyID, const BigInt& currencyCount, Vec2 worldStartPos, Vec2 worldEndPos, Callback<> OnEnd,
             float delay, bool isMany);
    /// Without a wait; the amount shows where it lands.
    void Set(Vec2 worldStartPos, Vec2 worldEndPos, int goodIdx, const BigInt& currencyCount, Callback<> OnEnd);
    void InitPos(SceneObject& targetObj);
    /// Ends the shower at once, as if it had arrived, and takes it off the screen.
    void Land();

private:
    SceneObject& GroupOf(int currencyID) const;
    void Scatter(SceneObject& group);
    void ShowGroup(SceneObject& group);

    Ref<SceneObject> GemItem;
    Ref<SceneObject> GoldItem;
    Ref<SceneObject> ManyGold;
    Ref<SceneObject> EventPointItem;
    Ref<Label> RewardCount;
    Callback<> onEnd;
};

/// A burst of up to six reward icons at one point.
class GetRewardEffect : public Component {
public:
    static constexpr std::string_view kPath = "UI/Component/GetRewardEffect";

    void Describe(Fields& fields) override;

    void Init(Vec2 position, int rewardType, int rewardIdx, int rewardGrade, const BigInt& rewardCount,
              Callback<> onEnd);
    void Init(Vec2 position, const std::vector<GameRewardData>& rewards, Callback<> onEnd);
    /// The end of the show animation.
    void OnHide();
    /// Ends the burst at once and takes it off the screen.
    void Land();

private:
    Ref<Animator> anim;
    std::vector<Ref<Image>> goodsImgArr;
    Ref<Label> countText;
    Callback<> onEndEvent;
};
