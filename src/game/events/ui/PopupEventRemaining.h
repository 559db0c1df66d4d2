#pragma once

#include "game/events/EventEntry.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;

/// The current seasonal event ahead of time: its picture and name, how long until it starts or ends and, for a stage
/// map that can be entered, the way in.
class PopupEventRemaining : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupEventRemaining"};

    void Describe(Fields& fields) override;

    /// Fills it for the current event, whatever its type.
    void InitRemaining();
    void RefreshRemainTime(int seconds);
    void RefreshStartTime(int seconds);
    void OnClickEnter();
    void OnClickEventMap();
    /// The variant that invites to the theme of the season's guest: the theme being played, or the next one to come
    /// while none is; it closes when its countdown ends.
    void InitUniqueCustomer();

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void InitSewing();
    void InitQuest();
    void Init();

    Ref<Label> Title;
    Ref<Label> desc;
    Ref<Image> Img;
    Ref<Label> startRemain;
    Ref<Label> endRemain;
    Ref<Button> EnterBtn;
    Scope disposables;
    ProjectUtility::EventEnterType eventEnterType = ProjectUtility::EventEnterType::popup;
};
