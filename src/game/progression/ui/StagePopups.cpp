/*
 * Fills the popups that show a stage's icon, name, glow and dishes. The shared base hooks up the
 * OK button and gathers the dish images once at creation, then redraws them at each showing for
 * the stage the save holds at that moment. The clear popup adds its income text after the base has
 * drawn, and the open popup does its own work on closing. The dish images are a pool that grows by
 * cloning and is reused from one showing to the next.
 */
#include "game/progression/ui/StagePopups.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"

REGISTER_COMPONENT(PopupStageClear);
REGISTER_COMPONENT(PopupStageOpen);

namespace {

/// More dishes than this do not fit: the row scrolls through them.
constexpr int kDishesInView = 6;
constexpr float kScrollDelay = 1.5f;
constexpr float kScrollSpeed = 2.0f;  // normalized lengths a second
/// The idle income that the clear popup quotes.
constexpr int kClearIncomeSeconds = 1800;

/// The dishes of the loaded stage's machines in their order, or of the stage's table rows without a scene.
std::vector<Sprite> DishSprites(int stage) {
    // A loaded stage wins even when it yields no sprites, since the table rows are read only
    // without one. Empty slot groups are skipped, so the result can be shorter than the slot list.
    std::vector<Sprite> sprites;
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (restaurant && restaurant->CurInGameStage) {
        for (const auto& group : restaurant->CurInGameStage->GetSlotList()) {
            if (group) sprites.push_back(group->GetIcon().sprite);
        }
        return sprites;
    }
    for (const std::string& icon : ProjectUtility::GetStageFoodIconList(stage, false)) {
        sprites.push_back(Config::GetFoodImage(icon));
    }
    return sprites;
}

}  // namespace

void StagePopup::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("stageIcon", stageIcon);
    fields.Link("stageName", stageName);
    fields.Link("glow", glow);
    fields.Link("rays", rays);
    fields.Link("dishScroll", dishScroll);
    fields.Link("dishRow", dishRow);
    fields.Link("okBtn", okBtn);
}

void StagePopup::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, [this] { OnClickOK(); });
    // The images already in the row become the pool. Every child is hidden, including those
    // without an Image, which DrawDishes never switches on again.
    for (SceneObject* child : dishRow->Children()) {
        if (Image* image = child->Get<Image>()) dishes.emplace_back(image);
        child->SetActive(false);
    }
}

int StagePopup::Stage() const {
    return GameRoot::UserData().CurMode->StageData.StageIdx;
}

void StagePopup::OnShowBefore() {
    UIBase::OnShowBefore();
    // Without a table row the icon, name and glow keep what they had, while the rays still turn
    // and the dishes are still drawn.
    if (const auto row = Morvasta::StageSet::GetData(Stage())) {
        stageIcon->SetSprite(Config::GetRenovateImg(row->stage_icon));
        stageName->SetKey(row->stage_name);
        glow->color = Config::GetImageColor(Format("GlowCircle_{0}", row->kings));
        for (SceneObject* ray : rays->Children()) {
            if (Image* image = ray->Get<Image>())
                image->color = Config::GetImageColor(Format("RayEffect_{0}", row->kings));
        }
    }
    // One turn takes 12 seconds, and the linear ease keeps the speed even where one loop meets the
    // next.
    Tweens::Rotate(rays, 360, 12).SetLoops(-1).SetEase(Ease::Linear);
    DrawDishes();
}

void StagePopup::DrawDishes() {
    // An earlier showing may have used more dishes than this one needs, so all are hidden before
    // any is filled.
    for (const Ref<Image>& dish : dishes) {
        if (dish) dish->Object().SetActive(false);
    }
    const std::vector<Sprite> sprites = DishSprites(Stage());
    // Only the shortfall is cloned: 4 images and 9 sprites make 5 clones. An empty pool has
    // nothing to clone, and the loop must not start then, as front() needs an element.
    while (dishes.size() < sprites.size() && !dishes.empty()) {
        SceneObject& clone = dishes.front()->Object().Clone(dishRow.Get());
        dishes.emplace_back(clone.Get<Image>());
    }
    for (std::size_t i = 0; i < sprites.size() && i < dishes.size(); ++i) {
        dishes[i]->SetSprite(sprites[i]);
        dishes[i]->Object().SetActive(true);
    }
    FitDishWindow();
    dishScroll->SetHorizontalPosition(0);
    // Six dishes stay still and seven scroll. After 1.5 seconds the row runs from start to end
    // once, in 1 / 2 = 0.5 seconds, whatever its length.
    if (static_cast<int>(sprites.size()) > kDishesInView) {
        Tweens::Value(0, 1, 1.0f / kScrollSpeed, {this, [this](float at) { dishScroll->SetHorizontalPosition(at); }})
            .SetDelay(kScrollDelay)
            .SetEase(Ease::Linear);
    }
}

void StagePopup::FitDishWindow() {
    // A short menu sits in the middle of the popup; a longer one scrolls past a window of whole dishes.
    const Row* row = dishRow->Get<Row>();
    if (!row || dishes.empty()) return;
    const float step = dishes.front()->Object().Size().x + row->Gap().x;
    // Six dishes have five gaps between them, so the last gap is taken off: dishes 100 wide with a
    // gap of 10 give 110 * 6 - 10 = 650.
    const float window = step * kDishesInView - row->Gap().x;
    SceneObject& view = dishScroll->Object();
    view.SetSize({std::min(row->PreferredWidth(), window), view.Size().y});
}

void PopupStageClear::Describe(Fields& fields) {
    StagePopup::Describe(fields);
    fields.Link("desc", desc);
}

void PopupStageClear::OnShowBefore() {
    StagePopup::OnShowBefore();
    const auto row = Morvasta::StageSet::GetData(Stage());
    // An unknown stage leaves the name empty, and the income is still quoted.
    const std::string name = row ? LocalizeExtention::GetString(row->stage_name) : std::string();
    const BigInt income = ProjectUtility::GetOfflineValue(kClearIncomeSeconds, false);
    desc->SetText(
        LocalizeExtention::GetFormat("str_desc_stageclear", name, Morvasta::MvUtility::CalculateMoneyToString(income)));
}

void PopupStageClear::OnClickOK() {
    Hide();
}

void PopupStageOpen::OnClickOK() {
    LogEvent("m_stage_start", {{"lv", Stage()}});
    Hide();
    // The define works as a switch: at zero or below, the banner is left as it is.
    if (Morvasta::Define::Value("ads_banner_show_stage_clear") > 0) GameRoot::PluginSystem().HideBanner(false);
}
