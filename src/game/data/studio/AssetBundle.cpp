/*
 * Writes and reads the bundle format and checks a bundle's bytes against a listed hash and CRC.
 * Reading works on one view that each Take function shortens from the front, so the calls must
 * come in the order in which Pack wrote the parts. Open checks the format only; a caller that has
 * a hash to compare uses Matches itself.
 */
#include "game/data/studio/AssetBundle.h"

#include <zlib.h>

#include <algorithm>

#include "core/Crypto.h"
#include "core/Text.h"

namespace Vantreole {

namespace {

constexpr std::string_view kMagic = "VTBUNDLE";
constexpr std::size_t kHashHexDigits = 32;

void PutLength(std::string& out, std::size_t length) {
    // The lowest byte goes first: 258 is written as the bytes 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((length >> shift) & 0xFF);
}

/// Reads a length and moves past it; nothing when the bytes end first.
std::optional<std::size_t> TakeLength(std::string_view& bytes) {
    if (bytes.size() < 4) return std::nullopt;
    std::size_t length = 0;
    // Goes from the last byte to the first to undo PutLength. The cast to unsigned keeps a byte of
    // 0x80 or more from spreading its sign over the length.
    for (int index = 3; index >= 0; --index) length = length << 8 | static_cast<unsigned char>(bytes[index]);
    bytes.remove_prefix(4);
    return length;
}

std::optional<std::string> TakeText(std::string_view& bytes) {
    const std::optional<std::size_t> length = TakeLength(bytes);
    // The length comes from the file, so it is compared with what is left before anything is cut
    // off; removing more than the view holds is undefined.
    if (!length || *length > bytes.size()) return std::nullopt;
    std::string text(bytes.substr(0, *length));
    bytes.remove_prefix(*length);
    return text;
}

}  // namespace

std::string AssetBundle::Pack(const std::vector<Asset>& assets) {
    std::string out(kMagic);
    PutLength(out, assets.size());
    for (const Asset& asset : assets) {
        PutLength(out, asset.path.size());
        out += asset.path;
        PutLength(out, asset.bytes.size());
        out += asset.bytes;
    }
    return out;
}

std::shared_ptr<AssetBundle> AssetBundle::Open(std::string name, std::string_view bytes) {
    auto bundle = std::make_shared<AssetBundle>();
    bundle->m_Name = std::move(name);
    // Taken before the view is shortened, so that it covers the whole file, magic included.
    bundle->m_Hash = HashOf(bytes);
    if (!bytes.starts_with(kMagic)) return nullptr;
    bytes.remove_prefix(kMagic.size());
    const std::optional<std::size_t> count = TakeLength(bytes);
    if (!count) return nullptr;
    for (std::size_t index = 0; index < *count; ++index) {
        std::optional<std::string> path = TakeText(bytes);
        std::optional<std::string> content = path ? TakeText(bytes) : std::nullopt;
        if (!content) return nullptr;
        bundle->m_Assets.push_back({std::move(*path), std::move(*content)});
    }
    // Bytes left over after the last asset also make the bundle invalid.
    return bytes.empty() ? bundle : nullptr;
}

std::string AssetBundle::HashOf(std::string_view bytes) {
    return Crypto::Sha256Hex(bytes).substr(0, kHashHexDigits);
}

std::uint32_t AssetBundle::CrcOf(std::string_view bytes) {
    uLong crc = crc32(0, nullptr, 0);
    // zlib takes at most 4 GiB at a time; a bundle is far smaller, but the loop costs nothing.
    while (!bytes.empty()) {
        const auto part = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), part);
        bytes.remove_prefix(part);
    }
    return static_cast<std::uint32_t>(crc);
}

bool AssetBundle::Matches(std::string_view bytes, std::string_view hash, std::uint32_t crc) {
    return Text::ToLower(hash) == HashOf(bytes) && (crc == 0 || crc == CrcOf(bytes));
}

const AssetBundle::Asset* AssetBundle::Find(std::string_view path) const {
    const std::string wanted = Text::ToLower(path);
    for (const Asset& asset : m_Assets) {
        if (Text::ToLower(asset.path) == wanted) return &asset;
    }
    return nullptr;
}

std::vector<const AssetBundle::Asset*> AssetBundle::Below(std::string_view path) const {
    std::string folder = Text::ToLower(path);
    // The slash keeps "ui" from also matching "uikit/a.png".
    if (!folder.ends_with('/')) folder += '/';
    std::vector<const Asset*> found;
    for (const Asset& asset : m_Assets) {
        if (Text::ToLower(asset.path).starts_with(folder)) found.push_back(&asset);
    }
    return found;
}

}  // namespace Vantreole
