#pragma once

#include <vector>

#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;

namespace Morvasta {
struct InhouseReservationData;
}

/// Advertises one of the studio's other games, with its store or pre-registration link and a way to share it. Each
/// pays a gem bonus once per save. The layout holds every entry's look, by the entry's number.
class PopupReservation : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupReservation"};

    void Describe(Fields& fields) override;
    /// Without a table row for the entry the popup stays as it is, and its buttons do nothing.
    void Init(Config::E_INHOUSE_RESERVATION ir);
    void RefreshGemReward();

    void OnClickLink();
    void OnClickShare();

protected:
    void OnCreate() override;

private:
    Config::E_INHOUSE_RESERVATION Entry() const;

    Ref<Button> shareBtn;
    Ref<SceneObject> shareReward;
    Ref<Label> shareRewardText;
    std::vector<Ref<SceneObject>> linkReward;
    std::vector<Ref<Label>> linkRewardText;
    std::vector<Ref<Button>> linkBtn;
    std::vector<Ref<Label>> linkText;
    std::vector<Ref<Image>> titleImg;
    std::vector<Ref<SceneObject>> mainObj;
    std::vector<Ref<SceneObject>> bannerObj;

    const Morvasta::InhouseReservationData* irData = nullptr;
};
