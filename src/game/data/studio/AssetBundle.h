#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantreole {

/// Assets packed into one file, as the studio's server and the streaming-assets folder hold them: "VTBUNDLE", the
/// number of assets, then each asset's path and bytes, every length a little-endian 32-bit number. A bundle is
/// trusted only once its bytes match the hash (and CRC) that its list gives.
class AssetBundle {
public:
    struct Asset {
        std::string path;
        std::string bytes;
    };

    /// The name of the asset of the manifest bundle that lists the others: `{"name": {"HASH": "...", "CRC": 0}}`.
    static constexpr std::string_view kMANIFEST_ASSET = "AssetBundleManifest";

    static std::string Pack(const std::vector<Asset>& assets);
    /// Null when the bytes are not a whole bundle.
    static std::shared_ptr<AssetBundle> Open(std::string name, std::string_view bytes);

    /// The 128-bit hash of a bundle's bytes, in lower-case hexadecimal.
    static std::string HashOf(std::string_view bytes);
    static std::uint32_t CrcOf(std::string_view bytes);
    /// Whether the bytes are those that the list promised: the hash (whatever its case) and, unless it is 0, the CRC.
    static bool Matches(std::string_view bytes, std::string_view hash, std::uint32_t crc);

    const std::string& Name() const { return m_Name; }
    const std::string& Hash() const { return m_Hash; }
    /// An asset by its path, whatever its case; null when it has none.
    const Asset* Find(std::string_view path) const;
    /// The assets below a path taken as a folder, in the bundle's order.
    std::vector<const Asset*> Below(std::string_view path) const;
    const std::vector<Asset>& Assets() const { return m_Assets; }

private:
    std::string m_Name;
    std::string m_Hash;
    std::vector<Asset> m_Assets;
};

}  // namespace Vantreole
