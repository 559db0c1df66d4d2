#pragma once

#include "engine/scene/Component.h"
#include "game/data/tables/ShopTables.h"

class Image;
class Label;

/// On a badge package's card: the restaurant's revenue now, and once the package's pieces have been spent on its
/// badges as far as they go.
class BadgePackageValueComponent : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(const Morvasta::ShopPackageData& data);

    /// The badges' whole multiplier once the package's pieces have been spent, each badge as far as they reach.
    static float MultiplierAfter(const Morvasta::ShopPackageData& data);

private:
    Ref<Label> curValueText;
    Ref<Label> nextValueText;
    Ref<Label> upValueText;
    Ref<Image> badgeImg;
};
