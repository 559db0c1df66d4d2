/*
 * Brings content from a configured folder into a cache below the data directory. The constructor
 * notes which keys are missing and how many bytes they hold, `Advance` counts those bytes off call
 * by call, and the copying itself happens in one go once the count is full. `FindAtlas` reads only
 * the cache, so an atlas appears there after its fetch.
 */
#include "engine/assets/RemoteFetch.h"

#include <algorithm>
#include <map>

#include "core/Files.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/assets/Operation.h"
#include "engine/render/SpriteLibrary.h"

NAMED_ENUM(DownloadFault, None, Size, Transfer);

namespace {

namespace fs = std::filesystem;

const Setting<std::string> kRemote{"downloads.remote", "",
                                   "A folder of downloadable content, with a folder for each key"};
// The rate only paces the count: 200,000 bytes at 65,536 a frame take four frames.
const Setting<int> kBytesPerFrame{
    "downloads.bytes-per-frame", 64 << 10, "How fast downloads arrive", {.least = 1, .most = 1 << 30}};
const Setting<DownloadFault> kFault{"downloads.fault", DownloadFault::None, "Makes that step of a download fail"};

struct DownloadedSprites {
    std::map<std::string, SpriteLibrary, std::less<>> libraries;
};

std::optional<fs::path> FolderIn(const fs::path& root, std::string_view key) {
    const std::optional<fs::path> folder = root.empty() ? std::nullopt : Files::SafeJoin(root, key);
    // The error code keeps the check from throwing, so a folder that cannot be examined counts as
    // absent.
    std::error_code unreadable;
    return folder && fs::is_directory(*folder, unreadable) ? folder : std::nullopt;
}

fs::path Cache() {
    return Engine::Get().DataDir() / "downloads";
}

// The copy takes its name only once it is whole, so an interrupted download is never taken for a finished one.
void Store(const std::string& key) {
    // Another fetch may have stored the key since this one was planned.
    if (FolderIn(Cache(), key)) return;
    const std::optional<fs::path> source = FolderIn(kRemote.Get(), key);
    if (!source) throw Operation::Failure(key + " is no longer offered");
    const fs::path partial = Cache() / (key + ".part");
    try {
        // Clears what an interrupted copy left behind.
        fs::remove_all(partial);
        fs::create_directories(partial);
        fs::copy(*source, partial, fs::copy_options::recursive | fs::copy_options::skip_symlinks);
        fs::rename(partial, Cache() / key);
    } catch (const fs::filesystem_error& error) {
        throw Operation::Failure(error.what());
    }
}

}  // namespace

bool RemoteFetch::IsOffered(std::string_view key) {
    return FolderIn(kRemote.Get(), key) || FolderIn(Cache(), key);
}

std::int64_t RemoteFetch::AskSize(const Keys& keys) {
    if (kFault.Get() == DownloadFault::Size) throw Operation::Failure("The size of the download is not known");
    return RemoteFetch(keys).totalBytes;
}

const SpriteAtlas* RemoteFetch::FindAtlas(std::string_view name) {
    const std::optional<fs::path> folder = FolderIn(Cache(), name);
    if (!folder) return nullptr;
    // The library is built at the first request and kept; a map's entries stay in place as others
    // are added.
    return PerApp<DownloadedSprites>().libraries.try_emplace(std::string(name), *folder).first->second.FindAtlas(name);
}

RemoteFetch::RemoteFetch(const Keys& keys) {
    for (const std::string& key : keys) {
        const std::optional<fs::path> source = FolderIn(kRemote.Get(), key);
        // A key that is cached or not offered adds nothing, so a fetch of only such keys is
        // complete at its first `Advance`.
        if (!source || FolderIn(Cache(), key)) continue;
        missing.insert(key);
        for (const fs::path& file : Files::List(*source)) totalBytes += static_cast<std::int64_t>(fs::file_size(file));
    }
}

bool RemoteFetch::Advance() {
    if (missing.empty()) return true;
    if (kFault.Get() == DownloadFault::Transfer) throw Operation::Failure("The download broke off");
    fetchedBytes = std::min(totalBytes, fetchedBytes + std::max(kBytesPerFrame.Get(), 1));
    if (fetchedBytes < totalBytes) return false;
    // Emptying `missing` makes a further call return true without copying again. If one copy
    // fails, the keys stored before it stay cached.
    for (const std::string& key : std::exchange(missing, {})) Store(key);
    return true;
}

float RemoteFetch::Progress() const {
    // With no bytes to fetch this is 1, which also avoids dividing by zero.
    return totalBytes > 0 ? static_cast<float>(fetchedBytes) / static_cast<float>(totalBytes) : 1;
}
