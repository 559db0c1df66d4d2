#pragma once

#include <string>

#include "core/Lifetime.h"
#include "engine/scene/Routine.h"

/// Has the server carry a guest account over to the platform account that replaced it. The guest's id and the player's
/// choice stay in the preferences until the server confirms, so an interrupted migration is taken up again.
namespace AccountMigration {

/// Whether a guest is waiting to be carried over.
bool HasPreviousUid();
std::string GetPreviousUid();
void StorePreviousUid(const std::string& previousUid);

bool HasKeepLocalDecision();
/// Whether the device's progress stays, as against the account's cloud copy. True until the player has chosen.
bool GetKeepLocal();
void StoreKeepLocal(bool keepLocal);

void ClearClientPending();

/// The guest's consent to being carried over, written while it is still signed in.
void WritePending(const std::string& guestUid, Callback<bool> onComplete);
/// Tells whether the server confirmed.
void Migrate(bool keepLocal, Callback<bool> onComplete = {});
/// Tells whether nothing is left pending.
void RetryIfNeeded(Callback<bool> onComplete = {});
/// The same for start-up, which does not wait beyond the time-out.
Routine RetryIfNeededRoutine();

}  // namespace AccountMigration
