#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "core/Lifetime.h"
#include "core/OrderedMap.h"
#include "engine/audio/AudioClip.h"
#include "game/data/studio/AssetBundle.h"
#include "game/data/studio/PacketManager.h"
#include "game/frame/SingletonGameObject.h"

class Json;

namespace Vantreole {

/// The bundle list file: the manifest bundle that names the others, its hash, and each bundle's size in bytes.
struct BundleJsonData {
    std::string MANIFEST_NAME;
    std::string HASH;
    OrderedMap<std::string, double> BUNDLE_SIZE;
    double TOTAL_SIZE = 0;

    /// Leaves out the minor bundles and the language bundles of every language but the framework's current one.
    /// Nothing when the text is not a list.
    static std::optional<BundleJsonData> Parse(std::string_view text);
};

/// One bundle of the cache list file: where it came from and the version kept.
struct CacheBundleData {
    std::string NAME;
    std::string URI;
    std::string HASH;
    std::uint32_t CRC = 0;

    static CacheBundleData FromJson(const Json& json);
    Json ToJson() const;
};

/// The downloaded bundles, kept in the data folder's `BundleCache` one file for each version. Names and hashes come
/// from lists that a server sends, so each is checked before it makes a path: a name that would leave the folder has
/// no place in it.
namespace BundleCache {
std::filesystem::path Folder();
/// Lower-case letters, digits, "_", "-" and "." in parts joined by "/", none of them "." or "..".
bool IsSafeName(std::string_view name);
/// 32 hexadecimal digits.
bool IsSafeHash(std::string_view hash);
/// Where that version is kept; nothing for an unsafe name or hash.
std::optional<std::filesystem::path> FileOf(std::string_view name, std::string_view hash);
bool IsCached(std::string_view name, std::string_view hash);
/// Forgets every version of the bundle.
void ClearAllCachedVersions(std::string_view name);
}  // namespace BundleCache

/// Downloads a bundle of a name and hash into the cache and checks its bytes; while the request fails, or what came
/// does not match, it asks again once a second of errors has gone by.
class BundleDownloadPacket : public BasedPacket, public Tracked {
public:
    static constexpr double kCONNECTION_ERROR_DELAY = 1;

    void Execute(Callback<> finished) override;

    /// Failed, the name, the address, the hash and the bundle (null once released, or on failure).
    Callback<bool, const std::string&, const std::string&, const std::string&, std::shared_ptr<AssetBundle>> m_Result;
    std::string m_BundleName;
    std::uint32_t m_CRC = 0;
    std::string m_Hash;
    bool m_IsAutoRelease = true;
    /// The name and the fraction done.
    Callback<const std::string&, float> m_DownloadCallback;
    /// Requests sent for this bundle so far.
    int m_RequestCount = 0;

private:
    void SendRequest();
    void OnResponse(const HttpResponse& response);
    void Report(float fraction);

    Callback<> m_Finished;
    Scope m_Request;
};

/// Opens a bundle and answers (failed, the name, the bundle).
class LoadBundlePacket : public BasedPacket, public Tracked {
public:
    void Execute(Callback<> finished) override;

    Callback<bool, const std::string&, std::shared_ptr<AssetBundle>> m_Result;
    std::string m_BundleName;
    std::uint32_t m_CRC = 0;
    std::string m_Hash;

protected:
    /// The bundle's bytes, or nothing.
    virtual std::optional<std::string> ReadBytes() const = 0;
    /// A copy that does not match is put out of the way.
    virtual void Discard() const {}
};

/// From the streaming-assets folder, checked against the hash when the list gives one.
class LoadLocalBundlePacket final : public LoadBundlePacket {
protected:
    std::optional<std::string> ReadBytes() const override;
};

/// From the bundle cache, checked against the hash and the CRC; a damaged copy is removed, to be downloaded again.
class LoadServerBundlePacket final : public LoadBundlePacket {
protected:
    std::optional<std::string> ReadBytes() const override;
    void Discard() const override;
};

/// The studio framework's asset bundles: which bundles the server's list holds, downloading the missing versions into
/// the cache, opening them and reading their assets. The game itself ships no bundles and keeps them off; the
/// framework's resource manager reads them once the bundle settings turn them on. Requests go through the
/// `PacketManager`, one at a time.
class BundleManager : public SingletonGameObject<BundleManager> {
public:
    NAMED_ENUM(kRESULT_TYPE, None, NeedToAll, NeedToPart, ProceedToTheNext, Error);

    using VtObject::Initialization;
    void Initialization(std::string domainUrl, int version);

    // What to fetch
    /// Reads the list at domainUrl/version/fileName and its manifest; answers None, NeedToAll or NeedToPart by what is
    /// missing from the cache, or Error.
    void ReqBundleDataFromServer(std::string fileName, bool onlyNonCacheBundle, Callback<kRESULT_TYPE> callback);
    /// The same from the streaming-assets folder, whose bundles need no download.
    void ReqBundleDataFromLocal(std::string fileName, Callback<kRESULT_TYPE> callback);
    /// Sends every queued download; each one done answers ProceedToTheNext and is queued to be opened.
    void ReqBundleDownloadFromServer(Callback<const std::string&, float> progress = {});
    /// With bundles on, opens every queued bundle; each answers ProceedToTheNext.
    void Load(Callback<const std::string&, float> progress = {});
    /// Opens a bundle of the cache list; the callback is told whether it opened.
    void LoadCacheBundle(std::string name, Callback<bool> callback);

    // Assets of the open bundles; none when the bundle is not open
    /// `std::string` for a text asset, `AudioClip` for a sound.
    template <class T>
    T LoadBundleObject(std::string_view bundleName, std::string_view fileName);
    /// The assets below the path.
    template <class T>
    std::vector<T> LoadBundleSubObjects(std::string_view bundleName, std::string_view fileName) {
        std::vector<T> found;
        if (const AssetBundle* bundle = Find(bundleName)) {
            for (const AssetBundle::Asset* asset : bundle->Below(fileName))
                found.push_back(Convert<T>(*bundle, *asset));
        }
        return found;
    }
    /// Answers in a later frame.
    template <class T>
    void LoadBundleAsyncObject(std::string bundleName, std::string fileName, Callback<T> callback) {
        Later({this, [this, bundleName, fileName, callback] { callback(LoadBundleObject<T>(bundleName, fileName)); }});
    }

    // Bundles and sizes
    bool HasBundle(std::string_view name) const { return m_DicOfBundle.contains(std::string(name)); }
    /// Closes a bundle. What was read from it stays as it is.
    void UnloadBundleObject(std::string_view name, bool unloadAllLoadedObjects);
    int GetDownloadPacketCount() const { return static_cast<int>(m_QueueOfDownloadPacket.size()); }
    int GetLoadPacketCount() const { return static_cast<int>(m_QueueOfLoadPacket.size()); }
    /// In megabytes, as the list gives the sizes.
    float GetDownloadSize() const;
    float GetLoadSize() const;
    float GetFileSize(std::string_view name) const;
    std::string GetDownloadSizeToString() const;

    /// The cache list file, as last saved.
    static std::vector<CacheBundleData> ReadCacheList();
    const std::optional<BundleJsonData>& BundleData() const { return m_BundleData; }

    void DisposeObject() override;

private:
    struct ManifestEntry {
        std::string hash;
        std::uint32_t crc = 0;
    };
    using Manifest = std::vector<std::pair<std::string, ManifestEntry>>;

    template <class T>
    static T Convert(const AssetBundle& bundle, const AssetBundle::Asset& asset);
    const AssetBundle* Find(std::string_view bundleName) const;
    void Later(Callback<> step);

    void OnBundleList(const std::string& error, const std::string& bytes, const std::string& base);
    void OnManifest(const std::string& error, const std::string& bytes);
    /// The bundles that a manifest lists, or nothing when its bytes are not those that the list promised.
    static std::optional<Manifest> ReadManifest(std::string_view bytes, std::string_view hash);
    /// Queues what the manifest lists and answers by what must be downloaded.
    void QueueBundles(const Manifest& manifest, const std::string& base, bool local);
    void OnDownloaded(bool failed, const std::string& name, const std::string& uri, const std::string& hash);
    void OnOpened(bool failed, const std::string& name, std::shared_ptr<AssetBundle> bundle);
    void Answer(kRESULT_TYPE result) const { m_ResultCallback(result); }
    void SaveCacheList() const;

    std::optional<BundleJsonData> m_BundleData;
    Callback<kRESULT_TYPE> m_ResultCallback;
    std::string m_DomainURL;
    int m_Version = 0;
    std::string m_FileName;
    bool m_IsOnlyNoneCacheBundle = false;
    std::deque<std::shared_ptr<BundleDownloadPacket>> m_QueueOfDownloadPacket;
    std::deque<std::shared_ptr<LoadBundlePacket>> m_QueueOfLoadPacket;
    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> m_DicOfBundle;
    std::vector<CacheBundleData> m_ListOfCacheBundleData;
};

template <>
std::string BundleManager::Convert<std::string>(const AssetBundle& bundle, const AssetBundle::Asset& asset);
template <>
AudioClip BundleManager::Convert<AudioClip>(const AssetBundle& bundle, const AssetBundle::Asset& asset);

template <class T>
T BundleManager::LoadBundleObject(std::string_view bundleName, std::string_view fileName) {
    const AssetBundle* bundle = Find(bundleName);
    const AssetBundle::Asset* asset = bundle ? bundle->Find(fileName) : nullptr;
    return asset ? Convert<T>(*bundle, *asset) : T{};
}

}  // namespace Vantreole
