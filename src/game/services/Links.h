#pragma once

#include <string>

#include "engine/Settings.h"

/// The outside addresses that the game opens. All are empty by default, and a button without an address stays hidden.
namespace Links {

using Address = Setting<std::string>;

extern const Address googleStoreURL;
extern const Address socialPage;

inline bool IsSet(const Address& address) {
    return !address.Get().empty();
}
void Open(const Address& address);

}  // namespace Links
