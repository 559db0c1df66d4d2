#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/ui/framework/UIBase.h"

class CanvasGroup;
class Label;
class TextInput;

/// The developer's window: one input field and rows of buttons that grant goods, set machine levels, jump to stages,
/// move the clock and reset features. A player's build destroys it as start-up signs in.
class CheatWindow : public Component {
public:
    void Describe(Fields& fields) override;

    // Currencies and goods
    void SetMoney();
    void SetCash();
    void SetFriend();
    void GetItem();
    void DailyAdventurePoint();
    void MiniGameTreasureClearCount();
    void MiniGameStepByStepScore();
    void CS_Halloween24();
    /// The field's number, 999999999 for an empty field, -1 for one that is no number; the field is cleared.
    int CountOrMost();
    void PiggyBankGem();
    void ShowPackage();
    void GetCostume();
    void GetAllCostume();
    void AllCostumeGradeUp();
    void OnClick_StaffSkin();
    void Pet();
    void OnClick_UniqueCustomer();
    void Mileage();
    void Critic();
    void AllBadge();
    void UpdateAtt();

    // The one-time events
    void OnClick_OnetimeLevel();
    void OnClick_Onetime_Attendance();

    // The seasonal events
    void SetEventPoint();
    void SetEventQuestAllClear();
    void SetEventContinuity();
    void ResetEvent();
    void GotoSeasonal();
    void OnClick_RemoveEventUserData();

    // Restaurant and stages
    void UpdateAll();
    void SlotLevelUp();
    void OnClick_StageMachine_Level();
    void EventStageMagic();
    void GotoStage();
    void IterateStage();
    void GameSpeed();

    // Tutorials
    void StartTutorial();
    void TutorialAllClear();

    // Panels and tools
    void FlipPage();
    void OnClick_EventSetting();
    void OnClick_SetEventDetail(const std::string& key);
    void OnClick_RemoveEventDate();
    void OnClick_GameDate();
    void OnClick_GameDateDetail(const std::string& key);
    void OnClick_Hide();
    void SetItemList();
    void GetSaveDate();
    void OnClick_Revenue();
    /// Opens the ad mediation's own debugger.
    void TestMaxProp();
    /// Shows or hides the statistics of every billboard in the scene.
    void ToggleBillboardStats();
    void OnClick_Story1() { ReadGoogleSheet("STORY_1"); }
    void OnClick_Story2() { ReadGoogleSheet("STORY_2"); }
    void OnClick_Story3() { ReadGoogleSheet("STORY_3"); }
    void SendDeviceIdMail();

private:
    void OnCreate() override;
    void OnActivate() override;
    std::string Field() const;
    /// The field's number: none for an empty field, 0 for one that is no number.
    std::optional<int> NumberOrZero() const;
    void ClearField();
    /// Sets every machine of the stage to `level`, with all its slots open. On an event stage the machines step down by
    /// 50 each with `eventStepsDown`, and otherwise the last one stays below the top.
    void SetMachines(int level, bool eventStepsDown);
    void ReadGoogleSheet(const std::string& sheetName);
    /// Shows one of the main, event-date and game-date panels.
    void ShowPanel(const Ref<SceneObject>& panel);
    /// Closes the window and asks for the restart that puts the event dates into effect.
    void AskRestartForEventDates();

    Ref<TextInput> inputField;
    Ref<Label> ItemInfos;
    Ref<SceneObject> cGroup_Main;
    Ref<SceneObject> cGroup_Event;
    Ref<SceneObject> cGroup_Date;
    Ref<TextInput> inputField_EventStart;
    Ref<TextInput> inputField_EventEnd;
    Ref<TextInput> inputField_GameDate;
    std::vector<Ref<SceneObject>> pages;
    int page = 0;
};

/// A swipe to the right across half the screen and then down across half of it, which opens the cheat window.
class GestureDetector : public Component {
public:
    enum class State { None, First, Second };

    void CheckFirstMove(Vec2 pos);
    void CheckSecondMove(Vec2 pos);
    void Complete();

    Vec2 fingerDownPosition;
    float firstX = 400;
    float secondY = 400;
    float offsetX = 300;
    float offsetY = 100;
    State state = State::None;

private:
    void OnCreate() override;
    void OnFrame() override;
};
