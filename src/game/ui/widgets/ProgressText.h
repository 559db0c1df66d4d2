#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

class Label;

/// A label that shows progress as "3/10": the value in one named colour, the separator and the total in another.
class ProgressText : public Component {
public:
    void Describe(Fields& fields) override;

    /// With `fullColor` (and `FullColorPossible`) both halves take the full colour.
    void SetValue(std::string_view front, std::string_view back, bool fullColor = false,
                  std::string_view separator = "/");
    /// A text as it stands, such as "MAX".
    void ResetText(std::string_view value);
    void Test() { SetValue("0", "1", false, "/"); }

    std::string frontTextColorKey;
    std::string backTextColorKey;
    bool FullColorPossible = false;
    std::string fullTextColorKey;

private:
    void OnCreate() override;
    Label* TakeLabel();

    Ref<Label> text;
};
