/*
 * Fills and turns an order bubble: the caller sets the dish, count, colour and anchor, and the
 * count alone decides when the bubble shows or hides. PackTogether and RestingArea let an owner of
 * several bubbles shrink them and measure the room they take. The countdown variant also listens
 * to the adventure's mission value and runs two endless tweens while that value is near its
 * target. It keeps no flag for this: the active state of the warning image is the state.
 */
#include "game/restaurant/ui/InGameOrderUI.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/restaurant/facilities/StageRecords.h"
#include "game/save/UserDataMode.h"

REGISTER_COMPONENT(InGameOrderUI);
REGISTER_COMPONENT(InGameOrderUI_AdventureType1);
REGISTER_COMPONENT(InGameOrderUI_AdventureType2);
REGISTER_COMPONENT(InGameCritic);

namespace {

constexpr Color kUniqueBubble = Color::Hex(0xFFE98F);
/// Stage 3 is the drive-in, whose lane turns the other way.
constexpr int kDriveInStage = 3;
constexpr std::string_view kWarningTween = "OrderWarning";
constexpr float kWarningTilt = 12;

/// A turn of half a circle about x flips the bubble upside down, and about y from side to side.
struct Flip {
    bool x;
    bool y;
};
// Indexed by the anchor given to SetDir. Anchor 0 flips about y in stage 3, a scale of (-1, 1),
// but about x in the other stages, a scale of (1, -1).
constexpr Flip kDriveInFlips[] = {{false, true}, {false, false}, {true, true}};
constexpr Flip kOtherFlips[] = {{true, false}, {true, true}, {false, true}};

}  // namespace

void InGameOrderUI::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("OrderItem", OrderItem);
    fields.Link("Bg", Bg);
    fields.Link("CountBg", CountBg);
    fields.Link("OrderCount", OrderCount);
    fields.Link("BGTrans", BGTrans);
    // These three may be absent from a template, so their uses below test for null or hand the
    // pointer on; the links above are used unchecked.
    fields.OptionalLink("criticObj", criticObj);
    fields.OptionalLink("Lift", Lift);
    fields.OptionalLink("tail", tail);
}

void InGameOrderUI::OnCreate() {
    KeepClearOfHud(Lift.Get());
}

void InGameOrderUI::SetOrderItem(int slotIdx) {
    // A slot without a dish keeps the sprite it had, although ItemSlotIdx still changes.
    if (const auto food = StageRecords::FoodOf(slotIdx)) OrderItem->SetSprite(Config::GetStageImg(food->icon));
    CountBg->SetSprite(Config::GetStageImg("Food_Frame_S0_R23"));
    Bg->SetSprite(Config::GetStageImg("Food_Frame_Order"));
    ItemSlotIdx = slotIdx;
}

void InGameOrderUI::SetCount(int count) {
    // A bubble that goes keeps its last count while it shrinks away, rather than show a 0.
    if (count >= 1) OrderCount->SetText(std::to_string(count));
    // Show and Hide run only when the active state has to change, so going from 3 to 2 rewrites
    // the number without playing the pop again.
    if (!Object().IsActive() && count >= 1) {
        Show();
    } else if (Object().IsActive() && count <= 0) {
        Hide();
    }
}

void InGameOrderUI::SetBgColor(bool isUnique) {
    Bg->color = isUnique ? kUniqueBubble : Color::White();
}

void InGameOrderUI::SetCritic(bool isCritic) {
    if (criticObj) criticObj->SetActive(isCritic);
}

void InGameOrderUI::SetDir(int index) {
    // An index outside 0 to 2, such as the 3 of a seated guest, leaves the bubble unturned.
    Flip flip{false, false};
    if (index >= 0 && index < 3) {
        flip = StageRecords::CurStageIdx() == kDriveInStage ? kDriveInFlips[index] : kOtherFlips[index];
    }
    BGTrans->SetLocalScale({flip.y ? -1.0f : 1.0f, flip.x ? -1.0f : 1.0f});
}

void InGameOrderUI::PackTogether(float scale) {
    KeepClearOfHud(nullptr);
    if (tail) tail->SetActive(false);
    if (!Lift) return;
    // From the template's own place, however often it is asked.
    const float was = Lift->LocalScale().y;
    // Scaling the offset by the ratio to the current scale makes repeated calls harmless. From
    // scale 1 and offset 40, a scale of 0.5 gives 20; a second call finds 0.5 already there,
    // multiplies by 1 and stays at 20.
    Lift->SetLocalPosition(Lift->LocalPosition() * (scale / was));
    Lift->SetLocalScale(scale);
}

Rect InGameOrderUI::RestingArea() const {
    const SceneObject& whole = Lift ? *Lift : *BGTrans;
    // SetDir leaves negative scales on BGTrans, and multiplying by those would put min beyond max.
    const Vec2 size{std::abs(whole.LocalScale().x), std::abs(whole.LocalScale().y)};
    const Rect own{whole.LocalRect().min * size + whole.LocalPosition(),
                   whole.LocalRect().max * size + whole.LocalPosition()};
    // The widget's own scale pops as it shows and shrinks as it hides; at rest it is 1.
    const Vec2 world = Object().Parent() ? Object().Parent()->WorldScale() : Vec2{1, 1};
    return {own.min * world, own.max * world};
}

void InGameOrderUI_AdventureType2::Describe(Fields& fields) {
    InGameOrderUI::Describe(fields);
    fields.Link("img_Warning", img_Warning);
}

void InGameOrderUI_AdventureType2::InitWarning() {
    // Drops the subscription of an earlier call, so that repeated calls do not stack listeners.
    missionWatch.Clear();
    img_Warning->SetSprite(Config::GetStageImg("Food_Frame_Order"));
    // ShowWarning returns early while the image is active, so the image must be switched off
    // before the first mission value arrives.
    StopWarning();
    DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    if (!run.userData) return;
    run.userData->missionValue.Subscribe(missionWatch, [this](const BigInt& value) {
        // Read at each change rather than captured once, so a clear value set later still counts.
        const BigInt& target = GameRoot::DailyAdventureSystem().clearValue;
        OnMissionValue(static_cast<float>(value.ToInt64()), static_cast<float>(target.ToInt64()));
    });
}

void InGameOrderUI_AdventureType2::OnMissionValue(float value, float clearValue) {
    // The first test also keeps the division from a zero target. With a target of 100, a value of
    // 80 starts the warning and 79 stops it.
    if (clearValue > 0 && value / clearValue >= kWarningShare) {
        ShowWarning();
    } else {
        StopWarning();
    }
}

void InGameOrderUI_AdventureType2::ShowWarning() {
    // Mission values keep coming during a warning; without this each one would restart the blink.
    if (IsWarning()) return;
    img_Warning->Object().SetActive(true);
    img_Warning->color = img_Warning->color.WithAlpha(1);
    Tweens::Kill(img_Warning);
    Tweens::Sequence(img_Warning)
        .Append(Tweens::Fade(img_Warning, 0.3f, 0.35f))
        .SetLoops(Tween::kForever, LoopType::Yoyo)
        .SetId(std::string(kWarningTween));
    Tweens::Rotate(OrderItem, kWarningTilt, 0.12f).SetLoops(Tween::kForever, LoopType::Yoyo);
}

void InGameOrderUI_AdventureType2::StopWarning() {
    // Both loops are endless and must end before the resets below, or they would write over the
    // alpha and the angle.
    Tweens::Kill(img_Warning);
    Tweens::Kill(OrderItem);
    img_Warning->Object().SetActive(false);
    img_Warning->color = img_Warning->color.WithAlpha(0);
    OrderItem->Object().SetLocalAngle(0);
}

bool InGameOrderUI_AdventureType2::IsWarning() const {
    return img_Warning->Object().IsActive();
}
