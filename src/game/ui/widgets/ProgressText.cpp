/*
 * Builds a two-coloured progress text for the label on its own object. The colours are looked up
 * by key on each SetValue, so a changed key shows at the next call.
 */
#include "game/ui/widgets/ProgressText.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"

REGISTER_COMPONENT(ProgressText);

void ProgressText::Describe(Fields& fields) {
    fields.Value("front-color", frontTextColorKey);
    fields.Value("back-color", backTextColorKey);
    fields.Value("full-color-possible", FullColorPossible);
    fields.Value("full-color", fullTextColorKey);
}

void ProgressText::OnCreate() {
    text = Object().Get<Label>();
}

// Looks the label up again if it is not there yet, so that a value can be set before OnCreate has
// run.
Label* ProgressText::TakeLabel() {
    if (!text) text = Object().Get<Label>();
    return text.Get();
}

void ProgressText::SetValue(std::string_view front, std::string_view back, bool fullColor, std::string_view separator) {
    Label* label = TakeLabel();
    if (!label) return Log::Error("ProgressText::SetValue  text is null");
    Color frontColor = Config::GetTextColor(frontTextColorKey);
    Color backColor = Config::GetTextColor(backTextColorKey);
    // White stands in when no full colour is named.
    const Color full = fullTextColorKey.empty() ? Color{1, 1, 1, 1} : Config::GetTextColor(fullTextColorKey);
    if (fullColor && FullColorPossible) frontColor = backColor = full;
    // The separator takes the back colour: "3" and "10" give one tag around 3 and another around
    // /10.
    label->SetText(Format("<color=#{0}>{1}</color><color=#{2}>{3}{4}</color>", Config::GetHexFromColor(frontColor),
                          front, Config::GetHexFromColor(backColor), separator, back));
}

void ProgressText::ResetText(std::string_view value) {
    if (Label* label = TakeLabel()) label->SetText(value);
}
