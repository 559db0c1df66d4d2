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

/// AES in CBC with PKCS #7 padding, 128, 192 or 256 bits by the key's length. Nothing when the key is of another
/// length, the vector is not 16 bytes, or (deciphering) the bytes are not whole blocks or their padding is damaged.
std::optional<std::string> AesCbc(bool encrypt, std::string_view bytes, std::string_view key, std::string_view iv);

}  // namespace Crypto
