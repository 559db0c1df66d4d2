#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/BigInt.h"
#include "game/restaurant/ui/InGameFloatingUI.h"

class Animator;
class Button;
class Image;
class Label;
class Slider;
class Sprite;

// Widgets that the restaurant keeps for farms, shops and offers that no stage places at present. Each works as soon as
// a layout places it.

class InGameFacilityAddUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/FacilityAddUI"};
};

class InGameFacilityClickUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/FacilityClickUI"};
};

/// A time that springs up half a second after it is asked for.
class InGameFacilityTimeUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/TimeUI"};
    static constexpr float kDelay = 0.5f;

    void Describe(Fields& fields) override;
    void SetTime(float time);
    void ShowAni(float updateTime);

protected:
    void OnFrame() override;

private:
    Ref<Label> textTime;
    float saveTime = 0;
    float deltaTime = 0;
    bool show = false;
};

/// A farm plot's level and its upgrade button.
class InGameFarmFacilityUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/FacilityUI"};
    static constexpr auto kDepth = Config::FloatingUIDepth::OrderUI;

    void Describe(Fields& fields) override;
    void UpdateLv(int lv, float value);
    void SetUpgradeBtn(bool value);
    void SetUpgradeValue(const BigInt& value);

    Callback<> clickAction;

protected:
    void OnCreate() override;

private:
    Ref<Slider> productSlider;
    Ref<Label> productUpgradeValue;
    Ref<Label> facilityLv;
    Ref<Button> UpgradeBtn;
};

/// A farm plot's crop: filled by hand or by itself.
class InGameFarmProgress : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/Progress"};

    void Describe(Fields& fields) override;
    void UpdateValue(float value);
    void SetAuto(bool value);
    void SetLvUpEnable(int step);
    void SetProductImg(const Sprite& sprite);
    void SetPrice(const BigInt& price);

    Callback<> clickAction;

protected:
    void OnCreate() override;

private:
    Ref<Image> progressImg;
    Ref<Image> autoProgressImg;
    Ref<Image> productImg;
    Ref<SceneObject> AutoObject;
    Ref<SceneObject> NonAutoObject;
    Ref<Label> productPrice;
    Ref<Button> FacilityUIBtn;
    Ref<SceneObject> LvUpObj;
    Ref<SceneObject> FullLvUpObj;
    bool isAuto = false;
};

/// An arrow that points for a few seconds and goes.
class InGameFocusArrow : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/FocusArrow"};

    void Show() override;
    void Hide() override;

    float hideTime = 3;

protected:
    void OnFrame() override;

private:
    float deltaTime = 0;
};

/// The time left of the featured dish, over its machine.
class InGameMainMenu : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/MainMenu"};

    void Describe(Fields& fields) override;
    void SetSlotGroup(int slot);

private:
    void Refresh();

    Ref<Image> progressImg;
    int SlotGroup = 0;
    Scope watch;
};

/// The gems offered for opening a machine, for as long as the offer runs.
class InGameOpenGemUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/InGameOpenGemUI"};

    void Describe(Fields& fields) override;
    void Init(int menu_idx, SceneObject* parent, float start);
    using InGameFloatingUI::Init;

protected:
    void OnCreate() override;
    void OnDeactivate() override { watch.Clear(); }

private:
    void OnTap();

    Ref<Button> gemBtn;
    Ref<Slider> timeSlider;
    int menuIdx = 0;
    float openTime = 0;
    Scope watch;
};

/// The gems that opening a machine earns, written at a point.
class InGameOpenSlotBonus : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/OpenSlotBonus"};
    static constexpr auto kDepth = Config::FloatingUIDepth::ItemValue;

    void Describe(Fields& fields) override;
    void Init(float pos_x, float pos_y);
    using InGameFloatingUI::Init;
    Image& GetIcon() const { return *imgIcon; }

private:
    Ref<Image> imgIcon;
    Ref<Label> textValue;
};

/// A run of lines, each with a title, an icon and a value, shown one after another.
class InGameProduction : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/Production"};

    struct Sequence {
        std::string title;
        std::string icon;
        std::string value;
    };

    void Describe(Fields& fields) override;
    void Show(std::vector<Sequence> seqList, Callback<> OnEnd);
    using InGameFloatingUI::Show;

protected:
    void OnFrame() override;

private:
    void PlayNext();

    Ref<Label> title;
    Ref<Label> value;
    Ref<Image> icon;
    Ref<Animator> productionAni;
    std::deque<Sequence> sequences;
    Callback<> onEnd;
    bool playing = false;
};

/// The level that a machine needs, on a tag that points to its side.
class InGameSlotCondition : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/SlotCondition"};

    void Describe(Fields& fields) override;
    void SetLvCnt(int cnt);
    void SetDir(bool Left);

private:
    Ref<Label> text;
    std::vector<Ref<SceneObject>> scaleComponents;
    Ref<SceneObject> layoutGroup;
    bool reversed = false;
};

/// Money waiting to be taken from a shop.
class InGameStoreMoney : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/StoreMoney"};

    void Describe(Fields& fields) override;
    void UpdateValue(const std::string& text);

    Callback<> clickAction;

protected:
    void OnCreate() override;

private:
    Ref<Label> StoreMoneyText;
    Ref<Button> GetMoneyBtn;
};
