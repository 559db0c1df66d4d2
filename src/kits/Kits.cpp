/*
 * Hands out the app's kits, which InstallLocalKits fills on construction.
 */
#include "kits/Kits.h"

#include "core/AppScope.h"
#include "kits/local/LocalKits.h"

Kits& Kits::Get() {
    struct Installed : Kits {
        Installed() { InstallLocalKits(*this); }
    };
    return PerApp<Installed>();
}
