#pragma once

#include <string>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class Label;

/// Logs a season's guest invited: from the collection ("goods") or from the season's own offer ("season").
void LogSeasonalInvite(int customerIdx, const char* place);

/// A season's own guest on the season's pages: who it is and, on the pass, what it brings once its season is cleared.
class ItemUniqueCustomerBanner : public Component, public Morvasta::ILocalizeRefresh {
public:
    /// The banner of a theme, drawn on that theme's backdrop.
    static std::string TemplateOf(int theme);

    void Describe(Fields& fields) override;

    /// A `customerIdx` of 0 stands for the theme's own guest, `eventIdx` + 1.
    void SetInfo(int eventIdx, bool isPass, int customerIdx);
    void RedrawEventInfo(bool isPass);
    void RefreshText() override;
    int CustomerIdx() const { return customerIdx; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OpenInfo();

    int eventIdx = 0;
    int customerIdx = 0;
    bool isPass = false;
    Ref<Button> btnBG;
    Ref<Button> btnInfo;
    Ref<Image> imgIcon;
    Ref<Label> textTitle;
    Ref<Label> textDesc;
    Ref<SceneObject> objClear;
};

/// A cleared season's guest, invited by watching an ad.
class PopupUniqueCustomerAds : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupUniqueCustomerAds"};
    /// Where it was opened from: the season pass (1) or another page.
    static constexpr int kFromSeasonPass = 1;

    void Describe(Fields& fields) override;

    /// `endCall` runs once the guest has been invited.
    void Init(int openPlace, int eventTheme, Callback<> endCall);
    void OnClick_Ads();

private:
    void OnCreate() override;

    Callback<> callback;
    int curEventTheme = 0;
    int uniqueCustomerBannerNum = -1;
    int openPlace = kFromSeasonPass;
    Ref<ItemUniqueCustomerBanner> objUniqueCustomerBanner;
    Ref<SceneObject> trParentBanner;
    Ref<Button> btnYes;
    Ref<Image> btnYesIcon;
    Ref<Label> btnYesText;
    Ref<Label> textDesc;
};
