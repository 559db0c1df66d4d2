#pragma once

/// Tells the player, once, that the back end's store on this device was lost and a new one begun: when the
/// restaurant is on the screen, or as soon as it shows.
namespace CloudStoreNotice {

/// Listens to the cloud kit from now on.
void Watch();
/// Tells of a loss that came during start-up.
void ShowAfterLoad();

}  // namespace CloudStoreNotice
