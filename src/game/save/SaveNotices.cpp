/*
 * Turns the outcome of a load and of failing writes into popup messages. After a load, what the
 * user data reports decides what is told. A failing write is told at once when loading is
 * complete; otherwise its folder waits in a per-app slot until ShowAfterLoad empties it.
 */
#include "game/save/SaveNotices.h"

#include "core/AppScope.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/PopupMessage.h"

namespace {

struct Pending {
    std::optional<std::filesystem::path> cannotSaveIn;
};

void Tell(std::string message) {
    const auto fill = [message = std::move(message)](PopupMessage& popup) {
        popup.Show(LocalizeExtention::GetString("str_popup_notice"), message);
    };
    GameRoot::UISystem().OpenUI<PopupMessage>({GameRoot::Lifetime(), fill});
}

void TellCannotSave(const std::filesystem::path& folder) {
    Tell(LocalizeExtention::GetFormat("str_save_cannot_write", folder.string()));
}

}  // namespace

void SaveNotices::ShowAfterLoad() {
    const UserDataSystem& user = GameRoot::UserData();
    if (const std::optional<DateTime> copy = user.CopyTakenFrom()) {
        const std::string date = copy->ToString(LocalizeExtention::GetString("str_save_copy_date"));
        Tell(LocalizeExtention::GetFormat("str_save_went_back", date));
    }
    if (user.StartedOverFromDamage()) {
        Tell(LocalizeExtention::GetFormat("str_save_started_over",
                                          UserDataSystem::GetSaveFilePath().parent_path().string()));
    }
    // The exchange empties the slot as it reads it, so a second call does not repeat this message.
    if (const auto folder = std::exchange(PerApp<Pending>().cannotSaveIn, std::nullopt)) TellCannotSave(*folder);
}

void SaveNotices::CannotSave(const std::filesystem::path& folder) {
    if (GameRoot::LoadComplete()) {
        TellCannotSave(folder);
    } else {
        // One slot is enough: a later folder replaces an earlier one, and a single popup follows.
        PerApp<Pending>().cannotSaveIn = folder;
    }
}
