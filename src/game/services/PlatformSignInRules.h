#pragma once

#include <string>

struct PlatformSignInResult;

/// What the platforms' sign-in protocols ask of the game.
namespace PlatformSignInRules {

/// Random characters that tie one sign-in request to its token.
std::string GenerateNonce(int length);
/// Whether a sign-in that did not succeed was the player's own wish, in which case no failure is shown.
bool IsCancellation(const PlatformSignInResult& result, bool isApple);

}  // namespace PlatformSignInRules
