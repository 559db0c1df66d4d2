/*
 * Makes the random nonce of a sign-in request, and tells a player who backed out from a sign-in
 * that failed. The cancel check looks at the result's outcome first and then at its errors, by
 * code on Apple and by wording elsewhere.
 */
#include "game/services/PlatformSignInRules.h"

#include <algorithm>
#include <stdexcept>

#include "core/Crypto.h"
#include "core/Text.h"
#include "kits/PlatformSignInKit.h"

namespace {

constexpr std::string_view kNonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
constexpr int kAppleCancelledCode = 1001;

bool Mentions(std::string_view text, std::string_view words) {
    return Text::Contains(Text::ToLower(text), Text::ToLower(words));
}

// An error without text counts as a failure, even when its status name speaks of cancelling.
bool IsUserCancellation(const PlatformSignInError& error) {
    // A failed re-authentication is worded as a cancellation, although the player did nothing.
    if (error.text.empty() || Mentions(error.text, "Account reauth failed")) return false;
    return Mentions(error.text, "cancel") || Mentions(error.statusName, "cancel");
}

}  // namespace

std::string PlatformSignInRules::GenerateNonce(int length) {
    if (length < 1) throw std::invalid_argument("Expected nonce to have positive length");
    std::string nonce;
    while (std::ssize(nonce) < length) {
        const auto byte = static_cast<unsigned char>(Crypto::SecureRandomBytes(1)[0]);
        // Bytes of 64 and above are dropped, which keeps the 64 characters equally likely and the
        // index in range: 10 gives 'A', 200 draws again.
        if (byte < kNonceAlphabet.size()) nonce += kNonceAlphabet[byte];
    }
    return nonce;
}

bool PlatformSignInRules::IsCancellation(const PlatformSignInResult& result, bool isApple) {
    if (result.outcome == PlatformSignInResult::Outcome::Cancelled) return true;
    // An empty list is a failure, though all_of alone would accept it, and so is a list in which
    // one error is no cancellation.
    return !result.errors.empty() && std::ranges::all_of(result.errors, [isApple](const PlatformSignInError& error) {
        return isApple ? error.code == kAppleCancelledCode : IsUserCancellation(error);
    });
}
