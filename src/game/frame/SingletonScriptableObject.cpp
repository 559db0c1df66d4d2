/*
 * Runs a loader a frame later and, once that has failed, idles so its awaiter never continues
 * without it.
 */
#include "game/frame/SingletonScriptableObject.h"

#include "engine/Engine.h"

Routine Morvasta::LoadRegistry(std::string name, void (*load)()) {
    co_await NextFrame();
    try {
        load();
        co_return;
    } catch (const std::exception& error) {
        Engine::Get().Fail("Cannot load " + name + ": " + error.what());
    }
    for (;;) co_await NextFrame();
}
