#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/BigInt.h"
#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "engine/render/Sprite.h"
#include "game/save/GameRewardData.h"

class GoodEffect;

/// Showing rewards arriving: a coin shower or an icon that flies from where the reward was earned to its place on the
/// HUD, or a burst of reward icons where it was given. The HUD's money and gems catch up as the coins land, or as a
/// burst begins. `PlayRewardEffect` and `PlayGoodsEffect` grant as well, when asked; the others only show.
namespace ProjectUtility {

/// Without a restaurant on screen they grant, show nothing and never run `OnEnd`.
void PlayRewardEffect(Vec2 startPos, const std::vector<GameRewardData>& rewards, Callback<> OnEnd = {}, float delay = 0,
                      bool ispopup = false, bool reward = true, bool underOrder = false);
void PlayRewardEffect(Vec2 startPos, const std::vector<int>& rewardType, const std::vector<int>& rewardIdx,
                      const std::vector<int>& rewardGrade, const std::vector<BigInt>& value, Callback<> OnEnd = {},
                      float delay = 0, bool ispopup = false, bool reward = true, bool underOrder = false);
void PlayRewardEffect(Vec2 startPos, int rewardType, int rewardIdx, int rewardGrade, const BigInt& value,
                      Callback<> OnEnd = {}, float delay = 0, bool ispopup = false, bool reward = true,
                      bool underOrder = false);
void PlayGoodsEffect(Vec2 startPos, int rewardType, int rewardIdx, int rewardGrade, const BigInt& value,
                     bool isCenterStart = false, Callback<> OnEnd = {}, float delay = 0, std::string viewText = {},
                     bool ispopup = false, bool reward = true, bool underOrder = false, bool useOneMode = false,
                     bool currencyMany = false, int order = 0);

/// Flies a reward along given points: a coin shower for a currency, else its icon.
void GoodsGetEffect(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int goodsType, int goodsIdx,
                    int goodsGrade, const BigInt& goodsCnt, Callback<> OnEnd = {}, float delay = 0,
                    std::string viewText = {}, bool isreward = false, bool underOrder = false, std::string ani = "Show",
                    bool useOneMode = false, bool currencyMany = false, int order = 0);
/// A coin shower without a wait, which shows its amount where it lands.
void GoodsGetEffect(Vec2 worldStartPos, Vec2 worldEndPos, int goodsType, int goodsIdx, const BigInt& goodsCnt,
                    Callback<> OnEnd = {});
/// A reward's icon on a curve to its place on the HUD; it grants nothing.
void PlayCurveEffect(Vec2 startPos, int rewardType, int rewardIdx, int rewardGrade, Callback<> OnEnd = {},
                     float delay = 0, bool ispopup = false, bool underOrder = false);
/// The burst alone.
void RewardGetEffect(Vec2 pos, const std::vector<GameRewardData>& rewards, Callback<> OnEnd = {}, float delay = 0,
                     bool isreward = false, bool underOrder = false);
/// A named icon of the HUD, shop, dynamic or common atlas; with `isCenter` by way of the screen's centre.
void IconGetEffect(Vec2 worldStartPos, Vec2 worldEndPos, std::string_view Icon, Callback<> OnEnd = {},
                   bool isCenter = false, std::string clipName = "Show", Callback<GoodEffect&> OnLoad = {});
void IconGetEffect(Vec2 worldStartPos, Vec2 worldEndPos, const Sprite& Icon, Callback<> OnEnd = {},
                   bool isCenter = false, std::string clipName = "Show", Callback<GoodEffect&> OnLoad = {},
                   int order = 0);
/// A package's icon from the screen's centre.
void PackageGetEffect(Vec2 worldEndPos, int packageIdx, Callback<> OnEnd = {});
/// Goods flying into the piggy bank.
void PiggyGetEffect(Vec2 worldStartPos, Vec2 worldMiddlePos, Vec2 worldEndPos, int goodsType, int goodsIdx,
                    int goodsGrade, const BigInt& goodsCnt, Callback<> OnEnd = {}, float delay = 0,
                    std::string viewText = {}, bool isreward = false, bool underOrder = false,
                    std::string ani = "Show");
/// The gems that the mileage put aside, while the badges are open.
void PlayGemMileageEffect(Vec2 pos, int gem);

/// Ends every flight and burst in the air at once, as if it had arrived: for a restaurant that goes, so that nothing
/// it showed stays over what comes next.
void LandRewardEffects();

/// Whether a restaurant is on screen for effects to fly over.
bool HasRewardScene();
/// The centre of the restaurant's camera, in screen pixels; the origin without a restaurant.
Vec2 RestaurantCameraCentre();

}  // namespace ProjectUtility

namespace GameRoot {

/// Where a reward lands on the HUD, or the origin when it has no place there.
Vec2 GetRewardEndPos(int rewardType, int rewardIdx, bool ispopup = false);

}  // namespace GameRoot
