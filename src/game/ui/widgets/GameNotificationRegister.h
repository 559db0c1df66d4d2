#pragma once

#include <vector>

#include "core/Geometry.h"
#include "engine/scene/Component.h"
#include "game/ui/reddot/GameNotificationSystem.h"

/// Shows a red dot while its flag is on (or, with `reverse`, while it is off). A dot in a layout binds itself when it
/// is made; one that code sets up binds with `Init`.
class GameNotificationRegister : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(int targetIdx, int targetSubIdx = -1);
    void Init(NotificationCategory category, int targetIdx, int targetSubIdx);
    void UpdateActive();
    void SetReddot(SceneObject* reddot) { redDot = reddot; }
    void SetCategory(NotificationCategory value) { category = value; }
    void UpdateRedDotPos(Vec2 worldPos);

    bool awakeRegit = true;
    NotificationCategory category = NotificationCategory::SlotGroupOpen;
    int targetIdx = -1;
    int targetSubIdx = -1;
    bool reverse = false;

private:
    void OnCreate() override;
    void OnDestroy() override { disposables.Clear(); }
    void Bind(Owner owner);
    void Show(bool on) const;

    Ref<SceneObject> redDot;
    Scope disposables;
};

/// One red dot for several flags: lit while any of them is.
class GameNotificationMultiRegister : public Component {
public:
    struct Data {
        bool awakeRegit = true;
        NotificationCategory category = NotificationCategory::SlotGroupOpen;
        int targetIdx = -1;
        int targetSubIdx = -1;
        bool reverse = false;
        bool on = false;
        std::shared_ptr<Scope> disposables;
    };

    void Describe(Fields& fields) override;

    void Init(NotificationCategory category, int targetIdx, int targetSubIdx);
    void UpdateActive();
    void UpdateRedDotPos(Vec2 worldPos);

    std::vector<Data> listNoti;

private:
    void OnCreate() override;
    void OnDestroy() override { disposables.Clear(); }
    void Bind(Data& data, Owner owner);

    Ref<SceneObject> redDot;
    /// Written in layouts as "Category" or "Category:target", each of which binds when made.
    std::vector<std::string> categories;
    Scope disposables;
};

/// A red dot that is lit while one flag is on and a second, its ignore flag, is off.
class GameNotificationIgnoreRegister : public Component {
public:
    using Data = GameNotificationMultiRegister::Data;

    void Describe(Fields& fields) override;

    void Init();
    void UpdateActive();
    void UpdateRedDotPos(Vec2 worldPos);

    Data notiData;
    Data ignoreData;

private:
    void OnCreate() override;
    void OnDestroy() override { disposables.Clear(); }

    Ref<SceneObject> redDot;
    Scope disposables;
};
