#pragma once

#include "core/Lifetime.h"

class SceneObject;

/// Makes a tap on the object's collider, which the restaurant's camera relays, run `handler`. Nothing happens for an
/// object without a tap relay.
void OnTapped(SceneObject* object, Callback<> handler);
