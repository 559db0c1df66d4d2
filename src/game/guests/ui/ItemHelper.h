#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Animator;
class CostumeEquip;
class ItemArticle;
class Label;

/// A helper cat in a cell: the cat in its three costumes, and where its visit stands (on offer, at work, waiting for
/// its extension, or the list cooling down). It stays hidden until it is given a helper.
class ItemHelper : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemHelper";

    void Describe(Fields& fields) override;

    /// Shows the helper of that `Helper` row from the list on offer; one that is not listed hides the cell.
    void Set(int helperIdx);
    /// The visit's or the cooldown's time left.
    void UpdateHelperTime(int seconds);
    /// The cat greets again, as the cell comes into view.
    void RedrawAni();
    int Idx() const { return idx; }

private:
    void OnDestroy() override;

    Ref<CostumeEquip> HelperCostume;
    Ref<Animator> HelperAni;
    Ref<Label> HelperName;
    std::vector<Ref<ItemArticle>> Costumes;
    Ref<SceneObject> InviteObj;
    Ref<SceneObject> ActiveObj;
    Ref<Label> ActiveTime;
    Ref<Label> CoolTimeText;
    Ref<SceneObject> AgainObj;

    int idx = -1;
    Scope disposables;
};
