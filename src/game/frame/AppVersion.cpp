#include "game/frame/AppVersion.h"

#include "core/BuildInfo.h"
#include "core/Text.h"
#include "engine/Preferences.h"
#include "game/data/Config.h"
#include "game/data/tables/Define.h"

namespace AppVersion {
namespace {

bool IsBelow(const char* defineKey) {
    const std::optional<int> number = NumberOf(BuildInfo::Version());
    const auto wanted = Morvasta::Define::GetData(defineKey);
    return number && wanted && *number < wanted->value;
}

void StoreNumber() {
    if (const auto number = NumberOf(BuildInfo::Version())) Preferences::SetInt(Config::VriskLastVersion, *number);
}

}  // namespace

std::optional<int> NumberOf(std::string_view version) {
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
    // TODO(services): open PopupUpdate at sorting order 30001 with ForceUpdateByAppVersion(), and wait until it reports
    // true.
}

}  // namespace AppVersion
