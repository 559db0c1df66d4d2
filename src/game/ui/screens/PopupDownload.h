#pragma once

#include <cstdint>

#include "core/EnumNames.h"
#include "game/ui/framework/UIBase.h"

class Image;
class Label;

/// Asks before stage content is downloaded, or says that it could not be. It answers through the callable of
/// `SetSize`, once; the answer hides it.
class PopupDownload : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupDownload"};

    NAMED_ENUM(States, Normal, Error, Stage, Event);

    void Describe(Fields& fields) override;

    /// `tableIdx` is a `Region` key for Stage and an `EventMap` key for Event. Without `force` the player may cancel.
    void SetSize(States state, bool force, int tableIdx, std::int64_t size, Callback<bool> obj);

    void OnClickContinue();
    void OnClickCancel();
    void CustomSortingOrder() override;

private:
    void OnCreate() override;
    void Answer(bool value);

    Ref<Button> continueBnt;
    Ref<Button> cancelBtn;
    Ref<Image> mainImg;
    Ref<Label> titleText;
    Ref<Label> dataSizeText;
    Ref<Label> upSliderText;
    Ref<Label> okBtnText;
    Callback<bool> OnRequest;
};
