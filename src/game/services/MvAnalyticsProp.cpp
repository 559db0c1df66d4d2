/*
 * Turns the game's event calls into calls on the analytics and attribution kits. `LogEvent` and
 * `LogStageEvent` go through `AllEvent`, which hands the same parameters to both receivers in
 * turn, and each converts them to its kit's form. The analytics receiver sends at once, while the
 * attribution receiver queues events until its plug-in is initialised. Purchases and ad revenue
 * skip that queue. Kit calls run inside `Guarded`, so that a failure there does not reach the
 * feature that logged.
 */
#include "game/services/MvAnalyticsProp.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Text.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "kits/AdsKit.h"
#include "kits/AnalyticsKit.h"
#include "kits/AttributionKit.h"
#include "kits/Kits.h"

namespace {

constexpr int kCostumeSlots = 3;
constexpr std::string_view kEventContinuationProduct = "vriskorn_event_continue";

// A parameter has three places for a value, tried in the order decimal, whole number, text. With
// `dvalue` 0.5 the kit gets 0.5; with `dvalue` -1 and `value` 3 it gets 3; with both at -1 it gets
// `strvalue`. A whole number below 0 counts as not set, so a `value` of -5 falls through to the
// text.
AnalyticsKit::Parameter ToKitParameter(const MvParameter& parameter) {
    if (parameter.dvalue > -1) return {parameter.key, parameter.dvalue};
    if (parameter.value >= 0) return {parameter.key, parameter.value};
    return {parameter.key, parameter.strvalue};
}

// Keys come out unique and never empty. A repeated key keeps its first position but takes its last
// value: a stage of 12 followed by a stage of 15 gives a single stage of 15.
std::vector<AnalyticsKit::Parameter> ToKitParameters(const MvParameters& parameters) {
    std::vector<AnalyticsKit::Parameter> converted;
    for (const MvParameter& parameter : parameters) {
        const auto same = std::ranges::find(converted, parameter.key, &AnalyticsKit::Parameter::key);
        if (same != converted.end()) {
            *same = ToKitParameter(parameter);
        } else if (!parameter.key.empty()) {
            converted.push_back(ToKitParameter(parameter));
        }
    }
    return converted;
}

int CurrentStage() {
    return GameRoot::UserData().CurMode->StageData.StageIdx;
}

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

}  // namespace

void LogEvent(const std::string& eventName, const MvParameters& parameters) {
    GameRoot::PluginSystem().AnalyticsProp.AllEvent(IngameEventType::None, eventName, parameters);
}

void LogAdRevenue(const std::string& network, double revenue, const std::string& adUnit, const std::string& adType,
                  const std::string& placement) {
    Guarded([&] {
        // The ads kit may be absent; country and platform are then sent as empty text, and the
        // revenue is still reported.
        const AdsKit* ads = Kits::Get().ads.get();
        const std::string country = ads ? ads->CountryCode() : "";
        const std::string platform = ads ? ads->MediationName() : "";
        Kits::Get().attribution->LogAdRevenue({.monetizationNetwork = network,
                                               .mediationNetwork = platform,
                                               .currency = "USD",
                                               .revenue = revenue,
                                               .parameters = {{"country", country},
                                                              {"ad_unit", adUnit},
                                                              {"ad_type", adType},
                                                              {"placement", placement},
                                                              {"ad_platform", platform},
                                                              {"ad_source", network},
                                                              {"currency", "USD"},
                                                              {"ad_country_code", country},
                                                              {"af_currency", "USD"}}});
    });
}

void LogStageEvent(const std::string& eventName, const MvParameters& parameters) {
    // The base parameters go first, so that a caller's own "stage" or "main_stage" replaces them
    // during conversion.
    MvParameters all = MvAnalyticsProp::GetBaseParam();
    all.insert(all.end(), parameters.begin(), parameters.end());
    LogEvent(eventName, all);
}

void MvFirebaseProp::Event(IngameEventType, const std::string& eventName, const MvParameters& args) {
    Guarded([&] { Kits::Get().analytics->LogEvent(eventName, ToKitParameters(args)); });
}

void MvAppsflyerProp::Event(IngameEventType, const std::string& eventName, const MvParameters& args) {
    TextMap parameters;
    for (const auto& [key, value] : ToKitParameters(args)) {
        parameters.emplace_back(key, std::visit([](const auto& held) { return ToText(held); }, value));
    }
    // The parameters are already text here, so a queued event keeps the values it was logged with.
    if (GameRoot::PluginSystem().IsInitAppsflyer()) return EventWithParameter(eventName, parameters);
    list_LogReady.push_back({eventName, std::move(parameters)});
}

void MvAppsflyerProp::InAppPurchaseEvent(const PurchaseLog& purchase) {
    // An event is continued from the main restaurant, but the purchase belongs to the event's stage.
    const bool continuesEvent = Text::Contains(purchase.productId, kEventContinuationProduct);
    // A product id that contains the constant anywhere counts as a continuation. Only `stage` is
    // affected; `main_stage` below stays the main restaurant's.
    const int stage = continuesEvent ? GameRoot::UserData().eventData->StageData.StageIdx : CurrentStage();

    // Guarded apart from the event, so that a failure to set the currency does not lose the
    // purchase.
    Guarded([&] { Kits::Get().attribution->SetCurrencyCode(purchase.currencyCode); });
    EventWithParameter("af_purchase", {{"af_content_id", purchase.productId},
                                       {"af_content_type", "InApp"},
                                       {"af_currency", purchase.currencyCode},
                                       {"af_quantity", "1"},
                                       {"af_order_id", purchase.orderId},
                                       {"main_stage", ToText(MainStage())},
                                       {"stage", ToText(stage)},
                                       {"special_sale", purchase.specialSaleIdx},
                                       {"af_revenue", purchase.price}});
}

void MvAppsflyerProp::EventWithParameter(const std::string& eventName, const TextMap& parameters) {
    Guarded([&] { Kits::Get().attribution->SendEvent(eventName, parameters); });
}

void MvAppsflyerProp::AppsflyerReadyLogComplete() {
    // The exchange empties the member before the first send, so a second call repeats nothing, and
    // an event queued meanwhile lands in the fresh list.
    for (const auto& [eventName, parameters] : std::exchange(list_LogReady, {}))
        EventWithParameter(eventName, parameters);
}

void MvAnalyticsProp::AllEvent(IngameEventType eventType, const std::string& eventName, const MvParameters& args) {
    for (IAnalytics* analytics : analyticsList) analytics->Event(eventType, eventName, args);
}

void MvAnalyticsProp::TargetEvent(Analytics analytics, IngameEventType eventType, const std::string& eventName,
                                  const MvParameters& args) {
    // The enum value is the index in `analyticsList`: `Remote` is 0 and `Attribution` is 1. Both
    // orders have to change together.
    analyticsList[static_cast<int>(analytics)]->Event(eventType, eventName, args);
}

void MvAnalyticsProp::InAppPurchaseEvent(const PurchaseLog& purchase) {
    for (IAnalytics* analytics : analyticsList) analytics->InAppPurchaseEvent(purchase);
}

MvParameters MvAnalyticsProp::GetBaseParam() {
    return {{"stage", CurrentStage()}, {"main_stage", MainStage()}};
}

// The outer loop gives slot order, 1 to 3, whatever the order of `EquipCostumes`. A costume for
// slot 2 at level 4 adds costume_slot_2_idx, costume_slot_2_grade and costume_slot_2_lv, the last
// one with 4. An empty slot adds no keys, and an equipped id without a saved costume or a table
// row is skipped.
void MvAnalyticsProp::AddCostumeParam(MvParameters& list) {
    for (int slot = 1; slot <= kCostumeSlots; ++slot) {
        for (const int equipped : GameRoot::UserData().EquipCostumes) {
            const auto costume = GameRoot::UserData().FindCostume(equipped);
            if (!costume) continue;
            const auto info = Morvasta::CostumeInfo::GetData(costume->CostumeIdx);
            if (!info || info->parts != slot) continue;
            list.emplace_back(Format("costume_slot_{0}_idx", slot), info->idx);
            list.emplace_back(Format("costume_slot_{0}_grade", slot), costume->CostumeGrade);
            list.emplace_back(Format("costume_slot_{0}_lv", slot), costume->CostumeLevel);
        }
    }
}
