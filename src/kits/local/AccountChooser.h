#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Button;

/// The built-in platform's sign-in sheet, over the whole game: the accounts that it knows, and a new one.
class AccountChooser final : public Component {
public:
    /// `onChosen` gets the account's name, or an empty text when the player closes the sheet.
    static void Open(const std::vector<std::string>& names, Callback<std::string> onChosen);

    void Describe(Fields& fields) override;

private:
    void Offer(const std::vector<std::string>& names);
    void ChooseOnClick(Button& button, const std::string& name);

    Ref<SceneObject> accounts;
    Ref<SceneObject> list;
    Ref<Button> newBtn;
    Ref<Button> closeBtn;
    Callback<std::string> onChosen;
};
