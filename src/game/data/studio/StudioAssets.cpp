/*
 * Finds the studio framework's files and loads its settings assets. Bundles resolve under one
 * streaming-assets folder, while JSON assets are looked up through ContentFiles. Both lookups
 * report failure as an empty optional, which StudioAssetInstance turns into default settings.
 */
#include "game/data/studio/StudioAssets.h"

#include "core/Files.h"
#include "core/Log.h"
#include "engine/ContentFiles.h"
#include "engine/Engine.h"
#include "engine/Settings.h"

namespace Vantreole {

namespace {

const Setting<std::string> kStreamingAssets{"studio.streaming-assets", "",
                                            "The folder of the studio framework's local bundles, in place of the "
                                            "content's StreamingAssets folder (a path)"};

}  // namespace

std::filesystem::path StreamingAssetsFolder() {
    const std::string chosen = kStreamingAssets.Get();
    return chosen.empty() ? Engine::Get().ContentDir() / "StreamingAssets" : std::filesystem::path(chosen);
}

std::optional<std::filesystem::path> StreamingAssetsFile(std::string_view path) {
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    // The emptiness test must come first, since an empty path has no first element to read.
    // Normalizing has already folded inner steps: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is refused.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() || *relative.begin() == "..") return {};
    return StreamingAssetsFolder() / relative;
}

std::optional<Json> LoadStudioAsset(std::string_view assetName) {
    const auto file = ContentFiles::Find("studio", assetName, ".json");
    const std::optional<std::string> text = file ? Files::Read(*file) : std::nullopt;
    // A missing file is normal and stays silent; only unusable content is logged.
    if (!text) return std::nullopt;
    std::optional<Json> json = Json::Parse(*text);
    if (!json || !json->IsObject()) {
        Log::Warning("studio/" + std::string(assetName) + ".json is not a JSON object; its defaults hold");
        return std::nullopt;
    }
    return json;
}

}  // namespace Vantreole
