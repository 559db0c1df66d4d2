#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Hashes, unguessable bytes and their text forms.
namespace Crypto {

/// From the system, not from the game's seed.
std::string SecureRandomBytes(std::size_t count);
/// In lower-case hexadecimal, as is `Hex`.
std::string Sha256Hex(std::string_view bytes);

std::string Hex(std::string_view bytes);
std::string Base64Encode(std::string_view bytes);
/// Nothing for a text that is not base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Crypto
