/*
 * Lays remotely configured values over the design constants in a chain of callbacks: check the
 * cloud kit's dependencies, fetch, activate, apply. A failed check or fetch goes straight to
 * `finish`, which lets the waiting routine continue with the constants untouched.
 */
#include "game/services/MvRemoteProp.h"

#include "game/data/tables/Define.h"
#include "game/services/Timeout.h"
#include "kits/CloudKit.h"
#include "kits/Kits.h"
#include "kits/RemoteConfigKit.h"

namespace {

// The table's current values serve as the remote defaults, written as text: a row with the value
// 30 becomes its `idx` with "30".
RemoteConfigKit::Values Defaults() {
    RemoteConfigKit::Values defaults;
    for (const auto& row : Morvasta::Define::DataList()) defaults.emplace_back(row.idx, std::to_string(row.value));
    return defaults;
}

void Activate(const Callback<>& finish) {
    const auto apply = [finish](const RemoteConfigKit::Values& values) {
        // Applied before `finish`, so that whoever waits for the routine finds the new constants
        // in place.
        for (const auto& [key, text] : values) Morvasta::Define::ApplyRemote(key, text);
        finish();
    };
    Kits::Get().remoteConfig->Activate({finish.BoundTo(), apply});
}

void Fetch(const Callback<>& finish) {
    RemoteConfigKit& remote = *Kits::Get().remoteConfig;
    remote.SetDefaults(Defaults());
    remote.Fetch({finish.BoundTo(), [finish](bool fetched) { fetched ? Activate(finish) : finish(); }});
}

}  // namespace

Routine MvRemoteProp::FetchRemote() {
    // Every step ends with `finish`: values that came after the time-out would change constants already in use.
    Completion done;
    const Callback<> finish = WithTimeout(done.Setter());
    const auto onChecked = [finish](CloudKit::Status dependencyStatus) {
        dependencyStatus == CloudKit::Status::Available ? Fetch(finish) : finish();
    };
    Kits::Get().cloud->CheckDependencies({finish.BoundTo(), onChecked});
    co_await done;
}

void MvRemoteProp::SetChangeDefineValue(std::string_view key, int value) {
    Morvasta::Define::SetValue(key, value);
}
