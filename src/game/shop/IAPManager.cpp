#include "game/shop/IAPManager.h"

#include "core/AppScope.h"

namespace {

/// The app's one event, which outlives whoever follows it.
struct ConnectEvent {
    Signal<bool> signal;
};

}  // namespace

Signal<bool>& Vantreole::IAPManager::OnConnect() {
    return PerApp<ConnectEvent>().signal;
}
