/*
 * Finds out which asset bundles the game needs, downloads those that the cache lacks, and opens
 * them into a map by name. A request reads the bundle list, then the manifest whose hash the list
 * gives, and QueueBundles sorts the manifest's entries into a download queue and a load queue.
 * Downloads write checked bytes to the cache and add to the load queue, and Load opens what is
 * queued at that moment, so it belongs after the downloads have answered. The stages report
 * through one result callback, which the next request replaces.
 */
#include "game/data/studio/BundleManager.h"

#include <algorithm>

#include "core/Crypto.h"
#include "core/Files.h"
#include "core/Format.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/net/Http.h"
#include "engine/scene/Timers.h"
#include "game/data/studio/AssetBundleSetting.h"
#include "game/data/studio/LocalizationSettings.h"
#include "game/data/studio/StudioAssets.h"

REGISTER_COMPONENT(Vantreole::BundleManager);

namespace Vantreole {

namespace {

constexpr double kBytesInMegabyte = 1048576;
constexpr std::string_view kCacheListFile = "CachedBundleData";
constexpr std::string_view kMinorBundle = "/minor";
/// Sounds read out of a bundle are played from files of their own, named by the bundle's version and the path.
constexpr std::string_view kSoundFolder = ".sounds";

bool IsNameCharacter(char c) {
    // Upper-case letters do not pass, so two names cannot differ by case alone and meet in one
    // folder on a file system that ignores case.
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

/// The framework's languages offered now, and its current one, by their lower-case names.
bool KeepsLanguage(std::string_view bundleName) {
    const LocalizationSettings& settings = LocalizationSettings::Instance();
    const std::string current = Text::ToLower(settings.GetCurrentLanguageToString());
    for (const SystemLanguage language : settings.GetLanguages()) {
        // The first offered language found in the name decides. With English and Korean offered
        // and Korean current, "voice/korean" stays and "voice/english" goes; a name with no
        // offered language in it stays.
        if (Text::Contains(bundleName, Text::ToLower(EnumName(language)))) return Text::Contains(bundleName, current);
    }
    return true;
}

std::string Joined(std::string_view base, std::string_view name) {
    return std::string(base) + "/" + std::string(name);
}

}  // namespace

// The bundle list and the cache list

std::optional<BundleJsonData> BundleJsonData::Parse(std::string_view text) {
    const std::optional<Json> json = Json::Parse(text);
    // The manifest's name is the one field that must be there, because the next request is built
    // from it.
    if (!json || !json->IsObject() || !(*json)["MANIFEST_NAME"].IsString()) return std::nullopt;
    BundleJsonData data;
    data.MANIFEST_NAME = (*json)["MANIFEST_NAME"].AsString();
    data.HASH = (*json)["HASH"].AsString();
    data.TOTAL_SIZE = (*json)["TOTAL_SIZE"].AsDouble();
    for (const auto& [name, size] : (*json)["BUNDLE_SIZE"].Members()) {
        // What is left out here is never queued, because QueueBundles passes over manifest entries
        // that have no size in this list.
        if (Text::Contains(name, kMinorBundle) || !KeepsLanguage(name)) continue;
        data.BUNDLE_SIZE[name] = size.AsDouble();
    }
    return data;
}

CacheBundleData CacheBundleData::FromJson(const Json& json) {
    // The CRC is read as 64 bits, since an unsigned 32-bit value above 2147483647 does not fit a
    // signed 32-bit number.
    return {.NAME = json["NAME"].AsString(),
            .URI = json["URI"].AsString(),
            .HASH = json["HASH"].AsString(),
            .CRC = static_cast<std::uint32_t>(json["CRC"].AsInt64())};
}

Json CacheBundleData::ToJson() const {
    return Json::Object({{"NAME", NAME}, {"URI", URI}, {"HASH", HASH}, {"CRC", static_cast<std::int64_t>(CRC)}});
}

// The cache

std::filesystem::path BundleCache::Folder() {
    return Engine::Get().DataDir() / "BundleCache";
}

// The name becomes a folder path under the cache, so every part between slashes is tested by
// itself. "ui/icons" passes; "../x", "/x" and "ui//icons" do not, the last two because they have
// an empty part. Backslashes and colons fail the character test.
bool BundleCache::IsSafeName(std::string_view name) {
    constexpr std::size_t kLongestName = 200;
    if (name.empty() || name.size() > kLongestName) return false;
    for (const std::string& part : Text::Split(name, '/')) {
        if (part.empty() || part == "." || part == ".." || !std::ranges::all_of(part, IsNameCharacter)) return false;
    }
    return true;
}

bool BundleCache::IsSafeHash(std::string_view hash) {
    // 32 digits is the length that AssetBundle::HashOf gives.
    return hash.size() == 32 && std::ranges::all_of(hash, [](char c) { return std::isxdigit(c) != 0; });
}

std::optional<std::filesystem::path> BundleCache::FileOf(std::string_view name, std::string_view hash) {
    if (!IsSafeName(name) || !IsSafeHash(hash)) return std::nullopt;
    // The name is a folder and the hash the file in it, so versions of one bundle can lie side by
    // side. Lower case makes a hash written either way lead to the same file.
    return Folder() / std::string(name) / (Text::ToLower(hash) + ".bundle");
}

bool BundleCache::IsCached(std::string_view name, std::string_view hash) {
    const auto file = FileOf(name, hash);
    // Tells only that the file is there; its bytes are checked when a load packet reads it.
    return file && Files::Exists(*file);
}

void BundleCache::ClearAllCachedVersions(std::string_view name) {
    if (!IsSafeName(name)) return;
    for (const std::filesystem::path& file : Files::List(Folder() / std::string(name), ".bundle")) {
        // Only the versions themselves, not the bundles whose names continue below this one.
        if (file.parent_path() == Folder() / std::string(name)) Files::Remove(file);
    }
}

// Packets

void BundleDownloadPacket::Execute(Callback<> finished) {
    m_Finished = std::move(finished);
    // Tested before any request, because OnResponse uses the same FileOf result without testing
    // it. The failure still goes to m_Result and the finished callback is still called, so that
    // nobody waits for a packet that sends nothing.
    if (!BundleCache::FileOf(m_BundleName, m_Hash)) {
        Log::Warning("The bundle \"" + m_BundleName + "\" has an unsafe name or hash; it is not downloaded");
        m_Result(true, m_BundleName, m_Path, m_Hash, nullptr);
        return m_Finished.CallOnce();
    }
    SendRequest();
}

void BundleDownloadPacket::SendRequest() {
    // The response and the delayed retry are both bound to m_Request, which each attempt clears
    // before it binds a new response. Progress goes back to 0 with each attempt, so a listener
    // must accept a falling value.
    m_Request.Clear();
    ++m_RequestCount;
    Report(0);
    Http::Send({.url = m_Path}, {m_Request, [this](const HttpResponse& response) { OnResponse(response); }});
}

void BundleDownloadPacket::OnResponse(const HttpResponse& response) {
    std::shared_ptr<AssetBundle> bundle;
    if (response.Succeeded() && AssetBundle::Matches(response.body, m_Hash, m_CRC)) {
        bundle = AssetBundle::Open(m_BundleName, response.body);
    }
    // A failed request, bytes that do not match and bytes that are no bundle all end here and lead
    // to another attempt after the delay. Until a whole bundle comes, neither m_Result nor
    // m_Finished is called.
    if (!bundle) {
        Log::Warning("The bundle \"" + m_BundleName + "\" did not come whole (" +
                     (response.Succeeded() ? "its bytes do not match" : response.error) + "); it is asked for again");
        Timers::AfterUnscaled(kCONNECTION_ERROR_DELAY, {m_Request, [this] { SendRequest(); }});
        return;
    }
    // Execute has already tested this name and hash, so FileOf has a value. A write that fails
    // counts as a failed download even though the bundle came whole, because the load that follows
    // reads it from this file.
    const bool stored = Files::WriteAtomic(*BundleCache::FileOf(m_BundleName, m_Hash), response.body);
    Report(1);
    m_Result(!stored, m_BundleName, m_Path, m_Hash, m_IsAutoRelease ? nullptr : bundle);
    m_Finished.CallOnce();
}

void BundleDownloadPacket::Report(float fraction) {
    // The callback that takes the bundle's name goes first; m_OnProgress hears of progress only
    // when there is none.
    if (m_DownloadCallback) return m_DownloadCallback(m_BundleName, fraction);
    if (m_OnProgress) m_OnProgress(fraction);
}

// The steps shared by local and server loads, which differ in where ReadBytes looks. An empty hash
// skips the comparison, but the bytes must still open as a bundle.
void LoadBundlePacket::Execute(Callback<> finished) {
    const std::optional<std::string> bytes = ReadBytes();
    std::shared_ptr<AssetBundle> bundle;
    if (bytes && (m_Hash.empty() || AssetBundle::Matches(*bytes, m_Hash, m_CRC))) {
        bundle = AssetBundle::Open(m_BundleName, *bytes);
    }
    // Only bytes that were read and found bad are discarded; a missing file just fails. For a
    // server bundle this deletes the cached file, so the next request finds it uncached and queues
    // a download.
    if (bytes && !bundle) {
        Log::Warning("The bundle \"" + m_BundleName + "\" is damaged");
        Discard();
    }
    if (m_OnProgress) m_OnProgress(1);
    m_Result(bundle == nullptr, m_BundleName, bundle);
    finished();
}

std::optional<std::string> LoadLocalBundlePacket::ReadBytes() const {
    if (!BundleCache::IsSafeName(m_BundleName)) return std::nullopt;
    const auto file = StreamingAssetsFile(m_BundleName);
    return file ? Files::Read(*file) : std::nullopt;
}

std::optional<std::string> LoadServerBundlePacket::ReadBytes() const {
    const auto file = BundleCache::FileOf(m_BundleName, m_Hash);
    return file ? Files::Read(*file) : std::nullopt;
}

void LoadServerBundlePacket::Discard() const {
    if (const auto file = BundleCache::FileOf(m_BundleName, m_Hash)) Files::Remove(*file);
}

// The manager

void BundleManager::Initialization(std::string domainUrl, int version) {
    while (domainUrl.ends_with('/')) domainUrl.pop_back();
    // Trailing slashes are gone by now, because Joined always puts one of its own between the
    // parts.
    m_DomainURL = std::move(domainUrl);
    m_Version = version;
}

void BundleManager::ReqBundleDataFromServer(std::string fileName, bool onlyNonCacheBundle,
                                            Callback<kRESULT_TYPE> callback) {
    m_ResultCallback = std::move(callback);
    m_IsOnlyNoneCacheBundle = onlyNonCacheBundle;
    m_FileName = std::move(fileName);
    const std::string base = Joined(m_DomainURL, std::to_string(m_Version));
    auto packet = std::make_shared<BytesPacket>();
    packet->m_Path = Joined(base, m_FileName);
    // The reply can come after the manager is gone, so the lambda holds a Ref and tests it before
    // the call.
    packet->m_BytesResult = [self = Ref(*this), base](const std::string& error, const std::string& bytes) {
        if (self) self->OnBundleList(error, bytes, base);
    };
    PacketManager::Instance()->AddPacket(packet);
}

void BundleManager::OnBundleList(const std::string& error, const std::string& bytes, const std::string& base) {
    // A failed reply also drops the list of an earlier request, after which all the sizes read as
    // 0.
    m_BundleData = error.empty() ? BundleJsonData::Parse(bytes) : std::nullopt;
    if (!m_BundleData) {
        Log::Warning("The bundle list did not come: " + (error.empty() ? "it is not a list" : error));
        return Answer(kRESULT_TYPE::Error);
    }
    auto packet = std::make_shared<BytesPacket>();
    packet->m_Path = Joined(base, m_BundleData->MANIFEST_NAME);
    packet->m_BytesResult = [self = Ref(*this)](const std::string& error, const std::string& bytes) {
        if (self) self->OnManifest(error, bytes);
    };
    PacketManager::Instance()->AddPacket(packet);
}

std::optional<BundleManager::Manifest> BundleManager::ReadManifest(std::string_view bytes, std::string_view hash) {
    // The hash is the one that the bundle list gave. The list gives no CRC for the manifest, and 0
    // leaves that test out.
    if (!AssetBundle::Matches(bytes, hash, 0)) return std::nullopt;
    const std::shared_ptr<AssetBundle> bundle = AssetBundle::Open("manifest", bytes);
    const AssetBundle::Asset* asset = bundle ? bundle->Find(AssetBundle::kMANIFEST_ASSET) : nullptr;
    const std::optional<Json> json = asset ? Json::Parse(asset->bytes) : std::nullopt;
    if (!json || !json->IsObject()) return std::nullopt;
    Manifest manifest;
    for (const auto& [name, entry] : json->Members()) {
        manifest.push_back({name, {entry["HASH"].AsString(), static_cast<std::uint32_t>(entry["CRC"].AsInt64())}});
    }
    return manifest;
}

void BundleManager::OnManifest(const std::string& error, const std::string& bytes) {
    const std::optional<Manifest> manifest = error.empty() ? ReadManifest(bytes, m_BundleData->HASH) : std::nullopt;
    if (!manifest) {
        Log::Warning("The bundle manifest did not come whole: " + (error.empty() ? "it does not match" : error));
        return Answer(kRESULT_TYPE::Error);
    }
    // Bundles lie under the domain itself, not under the version folder that the list and the
    // manifest come from.
    QueueBundles(*manifest, m_DomainURL, false);
}

void BundleManager::ReqBundleDataFromLocal(std::string fileName, Callback<kRESULT_TYPE> callback) {
    m_ResultCallback = std::move(callback);
    m_FileName = std::move(fileName);
    const auto listFile = StreamingAssetsFile(m_FileName);
    m_BundleData = listFile ? BundleJsonData::Parse(Files::Read(*listFile).value_or("")) : std::nullopt;
    // The manifest's name is read from a file, so it must pass the name test before it becomes a
    // path. A manifestFile also implies that m_BundleData has a value, which the next statement
    // relies on.
    const auto manifestFile = m_BundleData && BundleCache::IsSafeName(m_BundleData->MANIFEST_NAME)
                                  ? StreamingAssetsFile(m_BundleData->MANIFEST_NAME)
                                  : std::nullopt;
    std::optional<Manifest> manifest =
        manifestFile ? ReadManifest(Files::Read(*manifestFile).value_or(""), m_BundleData->HASH) : std::nullopt;
    if (!manifest) {
        Log::Warning("The local bundle list or its manifest is missing or damaged");
        // Both outcomes wait for a later step, so the callback does not run inside the request
        // itself, just as with the server.
        return Later({this, [this] { Answer(kRESULT_TYPE::Error); }});
    }
    Later({this, [this, manifest = std::move(*manifest)] { QueueBundles(manifest, "", true); }});
}

void BundleManager::QueueBundles(const Manifest& manifest, const std::string& base, bool local) {
    // All entries are tested before anything changes, so one refused name leaves the queues and
    // the cache as they were.
    for (const auto& [name, entry] : manifest) {
        if (!BundleCache::IsSafeName(name) || !BundleCache::IsSafeHash(entry.hash)) {
            Log::Warning("The bundle manifest names \"" + name + "\", which has no place in the cache; it is refused");
            return Answer(kRESULT_TYPE::Error);
        }
    }
    m_QueueOfDownloadPacket.clear();
    m_QueueOfLoadPacket.clear();
    m_ListOfCacheBundleData = ReadCacheList();
    int listed = 0;
    for (const auto& [name, entry] : manifest) {
        // Skips what the list left out, such as bundles of another language. The cleaning below
        // goes by the manifest instead, so cached bundles of those languages are kept.
        if (!m_BundleData->BUNDLE_SIZE.count(name)) continue;
        ++listed;
        std::shared_ptr<LoadBundlePacket> load;
        if (local) {
            load = std::make_shared<LoadLocalBundlePacket>();
        } else if (BundleCache::IsCached(name, entry.hash)) {
            // A cached bundle is queued nowhere in this mode but has already been counted as
            // listed. With one cached and one missing the answer is therefore NeedToPart, not
            // NeedToAll.
            if (m_IsOnlyNoneCacheBundle) continue;
            load = std::make_shared<LoadServerBundlePacket>();
        } else {
            auto download = std::make_shared<BundleDownloadPacket>();
            // For the base "host", the bundle "ui", its hash H and the list file "list", the
            // address is "host/ui/H/list".
            download->m_Path = Joined(Joined(Joined(base, name), entry.hash), m_FileName);
            download->m_BundleName = name;
            download->m_Hash = entry.hash;
            download->m_CRC = entry.crc;
            m_QueueOfDownloadPacket.push_back(std::move(download));
            continue;
        }
        load->m_BundleName = name;
        load->m_Hash = entry.hash;
        load->m_CRC = entry.crc;
        m_QueueOfLoadPacket.push_back(std::move(load));
    }
    // A local manifest does not describe the server's bundles, so a local request must not clean
    // the cache by it.
    if (!local) {
        // What left the manifest leaves the cache too.
        std::erase_if(m_ListOfCacheBundleData, [&manifest](const CacheBundleData& cached) {
            const bool kept =
                std::ranges::any_of(manifest, [&](const auto& entry) { return entry.first == cached.NAME; });
            // The files are deleted inside the test, so that they go together with their entry in
            // the list.
            if (!kept) BundleCache::ClearAllCachedVersions(cached.NAME);
            return !kept;
        });
        SaveCacheList();
    }
    const int downloads = GetDownloadPacketCount();
    // With five bundles listed, 0 downloads give None, 5 give NeedToAll and 2 give NeedToPart.
    // Zero is tested first, so an empty list gives None as well.
    Answer(downloads == 0        ? kRESULT_TYPE::None
           : downloads == listed ? kRESULT_TYPE::NeedToAll
                                 : kRESULT_TYPE::NeedToPart);
}

void BundleManager::ReqBundleDownloadFromServer(Callback<const std::string&, float> progress) {
    // The exchange empties the queue before the first packet is handed over, so a second call does
    // not send the same downloads again.
    for (const std::shared_ptr<BundleDownloadPacket>& download : std::exchange(m_QueueOfDownloadPacket, {})) {
        // The old versions go before the new one is fetched, so the cache holds none of this
        // bundle until its download is stored.
        BundleCache::ClearAllCachedVersions(download->m_BundleName);
        download->m_DownloadCallback = progress;
        // The result callback is not given the CRC, so it is captured here for the cache list.
        const std::uint32_t crc = download->m_CRC;
        download->m_Result = {this, [this, crc](bool failed, const std::string& name, const std::string& uri,
                                                const std::string& hash, const std::shared_ptr<AssetBundle>&) {
                                  if (!failed) {
                                      // Removing the old entry first keeps one entry for each
                                      // name. The new one goes to the back, where OnDownloaded
                                      // looks for the CRC, so the push must come before that call.
                                      std::erase_if(m_ListOfCacheBundleData, [&name](const CacheBundleData& cached) {
                                          return cached.NAME == name;
                                      });
                                      m_ListOfCacheBundleData.push_back({name, uri, hash, crc});
                                      SaveCacheList();
                                  }
                                  OnDownloaded(failed, name, uri, hash);
                              }};
        PacketManager::Instance()->AddPacket(download);
    }
}

void BundleManager::OnDownloaded(bool failed, const std::string& name, const std::string&, const std::string& hash) {
    if (failed) return Answer(kRESULT_TYPE::Error);
    // A download is not opened straight away: it joins the load queue and waits for a call of
    // Load. The answer comes once for each bundle.
    auto load = std::make_shared<LoadServerBundlePacket>();
    load->m_BundleName = name;
    load->m_Hash = hash;
    load->m_CRC = m_ListOfCacheBundleData.back().CRC;
    m_QueueOfLoadPacket.push_back(std::move(load));
    Answer(kRESULT_TYPE::ProceedToTheNext);
}

void BundleManager::Load(Callback<const std::string&, float> progress) {
    // With bundles off there is no answer at all, and the queue stays as it is.
    if (!AssetBundleSetting::Instance().IsBundleOn()) return;
    for (const std::shared_ptr<LoadBundlePacket>& load : std::exchange(m_QueueOfLoadPacket, {})) {
        // The packet reports only a fraction, so this adds the name, copied because the callback
        // outlives the loop.
        load->m_OnProgress = [progress, name = load->m_BundleName](float fraction) { progress(name, fraction); };
        load->m_Result = {this, [this](bool failed, const std::string& name, std::shared_ptr<AssetBundle> bundle) {
                              OnOpened(failed, name, std::move(bundle));
                          }};
        PacketManager::Instance()->AddPacket(load);
    }
    SaveCacheList();
}

void BundleManager::LoadCacheBundle(std::string name, Callback<bool> callback) {
    // Reads the list from disk, not from the member, so it works without an earlier request. The
    // outcome goes to the caller's own callback and not through Answer.
    const std::vector<CacheBundleData> cached = ReadCacheList();
    const auto found = std::ranges::find(cached, name, &CacheBundleData::NAME);
    if (found == cached.end()) return Later({this, [callback] { callback(false); }});
    auto load = std::make_shared<LoadServerBundlePacket>();
    load->m_BundleName = found->NAME;
    load->m_Hash = found->HASH;
    load->m_CRC = found->CRC;
    load->m_Result = {this,
                      [this, callback](bool failed, const std::string& name, std::shared_ptr<AssetBundle> bundle) {
                          if (!failed) m_DicOfBundle[name] = std::move(bundle);
                          callback(!failed);
                      }};
    PacketManager::Instance()->AddPacket(load);
}

void BundleManager::OnOpened(bool failed, const std::string& name, std::shared_ptr<AssetBundle> bundle) {
    if (failed) return Answer(kRESULT_TYPE::Error);
    // A bundle already open under this name is replaced, and the manager lets go of the old one.
    m_DicOfBundle[name] = std::move(bundle);
    Answer(kRESULT_TYPE::ProceedToTheNext);
}

// Assets

const AssetBundle* BundleManager::Find(std::string_view bundleName) const {
    const auto found = m_DicOfBundle.find(bundleName);
    // The map keeps ownership. The pointer should not be held past an unload, a new load of the
    // same name or DisposeObject.
    return found == m_DicOfBundle.end() ? nullptr : found->second.get();
}

template <>
std::string BundleManager::Convert<std::string>(const AssetBundle&, const AssetBundle::Asset& asset) {
    return asset.bytes;
}

// A clip is made from a file, so the sound's bytes are first written out to one. Any extension but
// .ogg and .wav, in either case, gives an empty clip, as does a failed write.
template <>
AudioClip BundleManager::Convert<AudioClip>(const AssetBundle& bundle, const AssetBundle::Asset& asset) {
    const std::string extension = Text::ToLower(std::filesystem::path(asset.path).extension().string());
    if (extension != ".ogg" && extension != ".wav") return {};
    // Named by what it holds, so that the path inside the bundle never reaches the disk.
    const std::filesystem::path file =
        BundleCache::Folder() / kSoundFolder / (Crypto::Sha256Hex(bundle.Hash() + "/" + asset.path) + extension);
    // The file name comes from the bundle's hash and the asset's path, so a file that exists
    // already holds these bytes and is used again. A changed bundle has another hash and gets new
    // files.
    if (!Files::Exists(file) && !Files::WriteAtomic(file, asset.bytes)) return {};
    return AudioClip::FromFile(file);
}

void BundleManager::Later(Callback<> step) {
    Timers::NextFrame(std::move(step));
}

// Only the open bundle is let go; its cached file and the sounds written out of it stay on disk.
void BundleManager::UnloadBundleObject(std::string_view name, bool) {
    if (const auto found = m_DicOfBundle.find(name); found != m_DicOfBundle.end()) m_DicOfBundle.erase(found);
}

// Sizes

namespace {

template <class Packets>
float SizeOf(const Packets& packets, const std::optional<BundleJsonData>& list) {
    double bytes = 0;
    for (const auto& packet : packets) {
        // Names without a listed size add nothing, and testing first keeps at() from throwing.
        if (list && list->BUNDLE_SIZE.count(packet->m_BundleName)) bytes += list->BUNDLE_SIZE.at(packet->m_BundleName);
    }
    return static_cast<float>(bytes / kBytesInMegabyte);
}

}  // namespace

// Counts only what is still queued. ReqBundleDownloadFromServer empties the queue, so the size
// must be asked for before the download starts.
float BundleManager::GetDownloadSize() const {
    return SizeOf(m_QueueOfDownloadPacket, m_BundleData);
}

float BundleManager::GetLoadSize() const {
    return SizeOf(m_QueueOfLoadPacket, m_BundleData);
}

float BundleManager::GetFileSize(std::string_view name) const {
    if (!m_BundleData || !m_BundleData->BUNDLE_SIZE.count(std::string(name))) return 0;
    return static_cast<float>(m_BundleData->BUNDLE_SIZE.at(std::string(name)) / kBytesInMegabyte);
}

std::string BundleManager::GetDownloadSizeToString() const {
    // Two decimals: 1572864 queued bytes are 1.5 megabytes and read as 1.50.
    return Format("{0:f2}", GetDownloadSize());
}

// The cache list file

std::vector<CacheBundleData> BundleManager::ReadCacheList() {
    std::vector<CacheBundleData> list;
    // A missing file is read as an empty array; one that does not parse gives an empty list too.
    const std::optional<Json> json = Json::Parse(Files::Read(Engine::Get().DataDir() / kCacheListFile).value_or("[]"));
    if (!json || !json->IsArray()) return list;
    for (const Json& item : json->Items()) list.push_back(CacheBundleData::FromJson(item));
    return list;
}

void BundleManager::SaveCacheList() const {
    Json list = Json::Array();
    // The file is replaced whole by the member list, so an entry that is not in the member is lost
    // from the file. QueueBundles reads the file into the member before it changes and saves it.
    for (const CacheBundleData& cached : m_ListOfCacheBundleData) list.Push(cached.ToJson());
    Files::WriteAtomic(Engine::Get().DataDir() / kCacheListFile, list.Dump());
}

void BundleManager::DisposeObject() {
    // Clears what is in memory only; the cached bundles and the list file stay for the next start.
    m_BundleData.reset();
    m_QueueOfDownloadPacket.clear();
    m_QueueOfLoadPacket.clear();
    m_DicOfBundle.clear();
    m_ListOfCacheBundleData.clear();
    SingletonGameObject::DisposeObject();
}

}  // namespace Vantreole
