#include "kits/local/StoreConfirm.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(StoreConfirm);

void StoreConfirm::Open(const std::string& titleKey, const std::string& price, Callback<bool> onAnswer) {
    SceneObject& sheet = Templates::Instantiate("Kits/StoreConfirm");
    sheet.KeepAcrossScenes();
    sheet.Get<Animator>()->Play("Show");
    StoreConfirm& confirm = *sheet.Get<StoreConfirm>();
    confirm.onAnswer = std::move(onAnswer);
    confirm.productText->SetKey(titleKey);
    confirm.priceText->SetPlainText(price);
    confirm.buyBtn->onClick.Add(&confirm, [&confirm] { confirm.Answer(true); });
    confirm.cancelBtn->onClick.Add(&confirm, [&confirm] { confirm.Answer(false); });
}

void StoreConfirm::Describe(Fields& fields) {
    fields.Link("productText", productText);
    fields.Link("priceText", priceText);
    fields.Link("storeBuyBtn", buyBtn);
    fields.Link("storeCancelBtn", cancelBtn);
}

void StoreConfirm::Answer(bool buy) {
    Object().Destroy();
    onAnswer.CallOnce(buy);
}
