/*
 * Defines the two addresses, which are kept as settings, and opens one through the device kit
 * unless it is empty.
 */
#include "game/services/Links.h"

#include "kits/DeviceKit.h"
#include "kits/Kits.h"

namespace Links {

const Address googleStoreURL{"links.store", "", "The game's page in the store"};
const Address socialPage{"links.social-page", "", "The game's page on its social network, for news and gifts"};

void Open(const Address& address) {
    if (IsSet(address)) Kits::Get().device->OpenUrl(address.Get());
}

}  // namespace Links
