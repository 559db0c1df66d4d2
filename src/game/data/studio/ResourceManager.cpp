/*
 * Loads texts and sounds for the studio framework from the content folder, its asset bundles or
 * the streaming-assets folder. Content loads go through ContentText, while bundle loads build a
 * lower-case bundle name and a full asset path and yield an empty value when bundles are off.
 * Synchronous loads return at once; streaming files are read by a routine that hands the text to a
 * callback.
 */
#include "game/data/studio/ResourceManager.h"

#include "core/Files.h"
#include "core/Text.h"
#include "engine/ContentFiles.h"
#include "engine/scene/Timers.h"
#include "game/frame/UtilManager.h"

REGISTER_COMPONENT(Vantreole::ResourceManager);

namespace Vantreole {

namespace {

/// A file of the content by its path, with the extension given; none for a path that would leave the content.
std::optional<std::string> ContentText(std::string_view path, std::string_view extension) {
    const auto file = ContentFiles::Find("", path, extension);
    return file ? Files::Read(*file) : std::nullopt;
}

// The order is the order of preference when files share a path and differ only in extension.
constexpr std::string_view kTextExtensions[] = {".json", ".txt", ".csv", ".xml"};

}  // namespace

std::optional<std::string> ResourceManager::LoadResourceJson(std::string_view path, std::string_view) {
    return ContentText(path, ".json");
}

template <>
std::string ResourceManager::LoadResource<std::string>(std::string_view path) {
    for (const std::string_view extension : kTextExtensions) {
        // A file that exists but is empty ends the search too, so an empty ".json" hides a filled
        // ".txt".
        if (std::optional<std::string> text = ContentText(path, extension)) return *text;
    }
    return "";
}

template <>
AudioClip ResourceManager::LoadResource<AudioClip>(std::string_view path) {
    // The content's sounds are known by their names, whatever folder they are kept in.
    const std::size_t slash = path.rfind('/');
    // For example, "bgm/title" looks up "title", and a path without a slash is used whole.
    return AudioClip::Find(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> ResourceManager::LoadBundleJson(const MemberName& bundleName, std::string_view path,
                                                           std::string_view) {
    std::string text = LoadBundle<std::string>(bundleName, path, ".json");
    // An empty text counts as missing here, unlike in LoadResourceJson, which tells the two apart.
    if (text.empty()) return std::nullopt;
    return text;
}

std::string ResourceManager::LocalBundleBytes(const MemberName& bundleName, std::string_view path,
                                              std::string_view extension, std::string_view key, std::string_view iv) {
    // With bundles off the file is returned as it stands, and key and iv are not used.
    if (!AssetBundleSetting::Instance().IsBundleOn()) return ContentText(path, extension).value_or("");
    const std::string bytes = LoadBundle<std::string>(bundleName, path, extension);
    // A missing asset stops here, so that DecryptBytes is not handed an empty input.
    if (bytes.empty()) return "";
    return UtilManager::DecryptBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()), key, iv);
}

const Bitmap* ResourceManager::LoadEncryptBundleTexture(const MemberName&, std::string_view) {
    return nullptr;
}

std::string ResourceManager::LoadEncryptBundleJson(const MemberName&, std::string_view) {
    return "";
}

std::string ResourceManager::LoadEncryptBundleJson(const MemberName&, std::string_view, std::string_view,
                                                   std::string_view) {
    return "";
}

void ResourceManager::LoadStreamingAssetsToString(std::string path, Callback<const std::string&> callback) {
    // An empty callback starts no routine, which is why ReadStreamingAsset calls its own
    // unchecked.
    if (callback) StartRoutine(ReadStreamingAsset(std::move(path), std::move(callback)));
}

// Both parameters are taken by value because the routine outlives the call and needs them after
// its wait.
Routine ResourceManager::ReadStreamingAsset(std::string path, Callback<const std::string&> callback) {
    const std::optional<std::filesystem::path> file = StreamingAssetsFile(path);
    if (!file) {
        // This answer skips the frame's wait below.
        callback("");
        co_return;
    }
    // Answers in a later frame, as a read that had to wait would.
    co_await NextFrame{};
    callback(Files::Read(*file).value_or(""));
}

std::string ResourceManager::BundleNameOf(const MemberName& bundleName) {
    return Text::ToLower(bundleName.text);
}

std::string ResourceManager::FullPath(std::string_view path, std::string_view extension) {
    // The parts are joined with no separator added: "Assets/" + "story/a" + ".json" gives
    // "Assets/story/a.json". The slash and the dot must therefore come with the parts.
    return AssetBundleSetting::Instance().m_BundleResourcePath + std::string(path) + std::string(extension);
}

void ResourceManager::Later(Callback<> step) {
    Timers::NextFrame(std::move(step));
}

}  // namespace Vantreole
