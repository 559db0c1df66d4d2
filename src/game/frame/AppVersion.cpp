/*
 * Compares the last number of the running build's version with limits from the Define table and
 * with the number kept in Preferences. A first start only stores its number. Later, a build below
 * the induce limit stores its own number and waits in InitLastVersionCheck for the player's
 * answer, and that stored number is what a newer build is measured against for the gift.
 */
#include "game/frame/AppVersion.h"

#include <memory>

#include "core/BuildInfo.h"
#include "core/Text.h"
#include "engine/Preferences.h"
#include "game/data/Config.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/services/PopupUpdate.h"
#include "game/ui/framework/UISystem.h"

namespace AppVersion {
namespace {

bool IsBelow(const char* defineKey) {
    // A version without a readable number, or a key without data, counts as not below, so missing
    // data asks for no update.
    const std::optional<int> number = NumberOf(BuildInfo::Version());
    const auto wanted = Morvasta::Define::GetData(defineKey);
    return number && wanted && *number < wanted->value;
}

}  // namespace

void StoreNumber() {
    if (const auto number = NumberOf(BuildInfo::Version())) Preferences::SetInt(Config::VriskLastVersion, *number);
}

bool IsUpdateRewardDue() {
    if (!Preferences::HasKey(Config::VriskLastVersion)) return false;
    const std::optional<int> number = NumberOf(BuildInfo::Version());
    const auto asked = Morvasta::Define::GetData(Config::InduceUpdateVersionKey);
    // Build 52 with 52 asked for and 50 stored is due; once 52 is stored, 52 > 52 fails.
    return number && asked && *number >= asked->value && *number > Preferences::GetInt(Config::VriskLastVersion);
}

std::optional<int> NumberOf(std::string_view version) {
    // Without a dot, rfind gives npos, and npos + 1 wraps to 0, so the whole text is parsed.
    return Text::ParseInt(version.substr(version.rfind('.') + 1));
}

bool InduceUpdateByAppVersion() {
    if (!IsBelow(Config::InduceUpdateVersionKey)) return false;
    StoreNumber();
    return true;
}

bool ForceUpdateByAppVersion() {
    return IsBelow(Config::ForceUpdateVersionKey);
}

Routine InitLastVersionCheck() {
    if (!Preferences::HasKey(Config::VriskLastVersion)) {
        StoreNumber();
        co_return;
    }
    if (!InduceUpdateByAppVersion()) co_return;
    // Shared with the answer, which may come after this routine has been stopped.
    const auto goOn = std::make_shared<bool>(false);
    const bool isForceUpdate = ForceUpdateByAppVersion();
    GameRoot::UISystem().OpenUI<PopupUpdate>({GameRoot::Lifetime(), [goOn, isForceUpdate](PopupUpdate& popup) {
                                                  popup.Init({GameRoot::Lifetime(),
                                                              [goOn](bool value) {
                                                                  if (value) *goOn = true;
                                                              }},
                                                             isForceUpdate);
                                              }});
    // An answer of false leaves the flag alone, so the routine keeps waiting.
    co_await Until([&goOn] { return *goOn; });
}

}  // namespace AppVersion
