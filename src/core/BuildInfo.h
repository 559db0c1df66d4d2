#pragma once

// What only the build knows. It is compiled into one small file, so that no other depends on where the checkout lies.
namespace BuildInfo {

const char* Version();
const char* SourceDir();
const char* BuildDir();
/// A developer's build keeps the cheat window; a player's destroys it at start-up.
bool Developer();

}  // namespace BuildInfo
