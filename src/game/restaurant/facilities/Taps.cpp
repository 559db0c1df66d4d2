/*
 * Adapts a handler without arguments to the relay's position callback, keeping the handler's own
 * owner as its lifetime.
 */
#include "game/restaurant/facilities/Taps.h"

#include "engine/scene/SceneObject.h"
#include "game/restaurant/scene/ClickCallback.h"

void OnTapped(SceneObject* object, Callback<> handler) {
    if (!object) return;
    if (ClickCallback* relay = object->Get<ClickCallback>()) {
        relay->OnCallback.Add(Callback<Vec2>(handler.BoundTo(), [handler](Vec2) { handler(); }));
    }
}
