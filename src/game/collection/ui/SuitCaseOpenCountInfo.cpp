/*
 * Tells the player how many openings of a suitcase remain until a guaranteed grade, and hides that
 * line while the guarantee is still far off. The shop row is looked up once at creation, and each
 * activation works the count out again from the saved number of openings. The event suitcase has
 * two guarantee tiers with icons, the others one. Event pictures are set apart from this, at
 * start.
 */
#include "game/collection/ui/SuitCaseOpenCountInfo.h"

#include <string>

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(SuitCaseOpenCountInfo);

namespace {

/// The openings up to and including the next guaranteed one: 1 is the next opening.
int Left(int period, int opened) {
    // The period is the divisor, so callers check that it is above zero. With a period of 10, 0
    // opened gives 10, 9 gives 1, and 10 gives 10 again: the result is never 0.
    return period - opened % period;
}

// The grade picks a localized name by key, so grade 3 uses "str_grade3". The text takes that name
// first and the count second.
std::string GuaranteeText(const char* key, int grade, int left) {
    return LocalizeExtention::GetFormat(key, LocalizeExtention::GetString(Format("str_grade{0}", grade)),
                                        std::to_string(left));
}

}  // namespace

void SuitCaseOpenCountInfo::Describe(Fields& fields) {
    fields.Value("suitCaseType", suitCaseType);
    fields.Link("descObj", descObj);
    fields.Link("desc", desc);
    // These four may be missing from a layout, so every use tests them; descObj and desc are used
    // without a test.
    fields.OptionalLink("epicIcon", epicIcon);
    fields.OptionalLink("legendIcon", legendIcon);
    fields.OptionalLink("eventImage", eventImage);
    fields.OptionalLink("eventIcon", eventIcon);
}

void SuitCaseOpenCountInfo::OnCreate() {
    // Stays null when the type has no shop row, which both setters test before reading it.
    data = Morvasta::ShopSuitCase::GetData(suitCaseType).Get();
}

void SuitCaseOpenCountInfo::OnActivate() {
    if (suitCaseType == Event) {
        SetEventSuitCase();
    } else {
        SetLuxurySuitCase();
    }
}

void SuitCaseOpenCountInfo::OnStart() {
    const int theme = GameRoot::EventSystem().CurOpenedEventTheme;
    // With no event row for the theme, the pictures keep what they already show.
    if (!Morvasta::EventMap::GetData(theme)) return;
    if (eventImage) eventImage->SetSprite(Config::GetEventImage(Format("Event_Image_{0}_01", theme)));
    if (eventIcon) eventIcon->SetSprite(Config::GetRenovateImg(Format("Renovate_Icon_Event_{0}", theme)));
}

void SuitCaseOpenCountInfo::SetLuxurySuitCase() {
    // Hidden first, so that each early return below leaves the line hidden.
    descObj->SetActive(false);
    const auto box = data ? Morvasta::Suitcase::GetData(data->suitcase_idx) : nullptr;
    if (!box || box->fixed_count <= 0) return;
    const int opened = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::OpenSuitCase, suitCaseType);
    const int left = Left(box->fixed_count, opened);
    // With a period of 10 and a limit of 3, 6 opened leaves 4 and stays hidden, while 7 opened
    // leaves 3 and is shown. A limit of 0 shows nothing, as at least 1 is always left.
    if (left > Morvasta::Define::ValueOr("package_3_epic_fixed", 0)) return;
    desc->SetText(GuaranteeText("str_popup_name_package_epic_explanation", box->fixed_grade, left));
    descObj->SetActive(true);
}

void SuitCaseOpenCountInfo::SetEventSuitCase() {
    descObj->SetActive(false);
    const auto box = data ? Morvasta::Suitcase::GetData(data->suitcase_idx) : nullptr;
    if (!box) return;
    const int opened = GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::OpenSuitCase, suitCaseType);
    bool shown = false;
    // Switches both icons together, so the one for the other tier never stays lit.
    const auto mark = [this](bool legend) {
        if (epicIcon) epicIcon->SetActive(!legend);
        if (legendIcon) legendIcon->SetActive(legend);
    };
    if (box->fixed_count >= 1) {
        const int left = Left(box->fixed_count, opened);
        if (left <= Morvasta::Define::ValueOr("package_13_epic_fixed", 0)) {
            mark(false);
            desc->SetText(GuaranteeText("str_popup_name_package_epic_explanation", box->fixed_grade, left));
            shown = true;
        }
    }
    // The second tier speaks over the first.
    if (box->fixed_count2 > 0) {
        // Both tiers count from the same total. With periods 10 and 50, limits 5 and 47 opened,
        // each has 3 left and this text replaces the first. At 7 opened this tier has 43 left, so
        // the first tier's text stays.
        const int left = Left(box->fixed_count2, opened);
        if (left <= Morvasta::Define::ValueOr("package_13_legend_fixed", 0)) {
            mark(true);
            desc->SetText(GuaranteeText("str_popup_name_package_Legendary_explanation", box->fixed_grade2, left));
            shown = true;
        }
    }
    descObj->SetActive(shown);
}
