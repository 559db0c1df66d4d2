#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Image;
class Label;

/// A small HUD token: the icon of a running treat, the featured dish or an adventure buff, with its time left.
class HudTokenObject : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/HUD/HudTokenObject";

    void Describe(Fields& fields) override;

    void Init(int treatIdx);
    void SetIcon(const std::string& iconName, const std::string& backIconName);
    /// The unified treat's token shows whether its running use is the bonus one.
    void RefreshIcon();
    void InitMarcketing(int slotIdx);
    /// A negative time leaves the text as it is.
    void SetRemainTime(int remainTime);

    int idx = 0;
    std::string SpriteName;

private:
    Ref<Image> icon;
    Ref<Image> backIcon;
    Ref<Label> remainTime;
};

/// The HUD's column of tokens: one for each running treat and one for the featured dish.
class HudTokenList : public Component {
public:
    void Describe(Fields& fields) override;
    void Redraw();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    HudTokenObject& Token(std::size_t index);

    Ref<SceneObject> holder;
    std::vector<Ref<HudTokenObject>> tokens;
    Scope watches;
};
