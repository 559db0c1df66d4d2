/*
 * Gives out the one set of hooks kept for the app.
 */
#include "engine/ui/UIHooks.h"

#include "core/AppScope.h"

UIHooks& UIHooks::Get() {
    return PerApp<UIHooks>();
}
