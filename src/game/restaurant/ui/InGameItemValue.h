#pragma once

#include "core/BigInt.h"
#include "game/restaurant/ui/InGameFloatingUI.h"

class Label;
class ParticleEmitter;

/// The amount that rises over a table, a counter or a cat when money is earned. Its rise is its "Hide" animation:
/// the owner writes the amount, switches it on and hides it.
class InGameItemValue : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/ItemValue"};
    static constexpr auto kDepth = Config::FloatingUIDepth::ItemValue;

    void Describe(Fields& fields) override;

    /// The text after the coin, in the colour of a critical dish or in white.
    void UpdateValue(std::string_view value, bool isCritical);
    /// Rises with the plain sparkle.
    void Hide() override;
    /// Rises with the sparkle of a unique customer.
    void ShowSpecialEff();
    /// From now on, of the amounts that do so, one that would cover another made before it waits unseen until
    /// they part.
    void GiveWayToOthers();
    void UpdatePos() override;

private:
    void OnDestroy() override;
    void Sparkle(bool special);

    Rect TextRect() const;

    bool givesWay = false;

    Ref<Label> MoneyText;
    Ref<ParticleEmitter> particle;
    Ref<ParticleEmitter> particle_special;
};

/// The arrow that tells that a price buff raised what was paid. Its bounce is its "Hide" animation too.
class InGamePriceUp : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/PriceUp"};
    static constexpr auto kDepth = Config::FloatingUIDepth::PriceUp;

    /// Only switches it on: the owner hides it at once, which is what plays.
    void Show() override;
};
