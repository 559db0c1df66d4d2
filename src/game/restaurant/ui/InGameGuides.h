#pragma once

#include "game/restaurant/ui/InGameFloatingUI.h"

class Button;
class Image;
class InGameNextSlotGuideFeedback;
class InGameRestaurantStage;
class Label;
class Slider;

/// The play guide's goal over a machine: the level it should reach, and how far it has come.
class InGameNextSlotGuide : public InGameFloatingUI, public Morvasta::ILocalizeRefresh {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/NextSlotGuide"};
    static constexpr auto kDepth = Config::FloatingUIDepth::OrderUI;

    void Describe(Fields& fields) override;

    /// `slotIdx` is the machine's number; the guide goes once it reaches `targetLv` exactly.
    void Init(SceneObject* parent, int slotIdx, int targetLv);
    using InGameFloatingUI::Init;
    void Hide() override;
    void RefreshText() override;
    /// Opens or closes the bubble that names the dish.
    void OnClickBtn();

protected:
    void OnCreate() override;

private:
    void OnLevel(int level);

    Ref<Slider> slider;
    Ref<Image> foodImg;
    Ref<Label> levelText;
    Ref<Button> btn;
    Ref<InGameNextSlotGuideFeedback> feedback;
    int slotIdx = 0;
    int targetLv = 1;
    bool feedbackRequested = false;
    Scope levelWatch;
};

/// The bubble that the next-machine guide opens, with the machine's dish.
class InGameNextSlotGuideFeedback : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/NextSlotGuideFeedback"};
    static constexpr auto kDepth = Config::FloatingUIDepth::AddMachine;

    void Describe(Fields& fields) override;
    void Init(SceneObject* trans, int slotIdx);
    using InGameFloatingUI::Init;
    void SetDir(int dir);

private:
    Ref<Image> img;
    Ref<SceneObject> UIRectTrans;
    Ref<SceneObject> ArrowRectTrans;
};

/// The ribbon over the machine whose dish is today's special.
class InGameMarcketingUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/InGameMarcketingUI"};
    static constexpr auto kDepth = Config::FloatingUIDepth::ItemValue;

    /// Stands over the featured machine, and follows later choices.
    void Init(InGameRestaurantStage& stage);
    using InGameFloatingUI::Init;

private:
    void Place(int selection);

    Ref<InGameRestaurantStage> stage;
    Scope selectionWatch;
};
