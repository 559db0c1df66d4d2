#pragma once

struct Kits;

/// Fills every slot with the built-in services, which need no network and no account.
void InstallLocalKits(Kits& kits);
