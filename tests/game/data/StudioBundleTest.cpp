/*
 * Checks how asset bundles are listed, downloaded, verified, cached, opened and read, against a
 * small web server or a local folder. The helpers build the chain the manager follows: the list
 * holds the manifest's hash, the manifest holds each bundle's hash and CRC, and the bundle holds
 * the assets, so a late change breaks the link above it. A test first asks for the list, then
 * downloads or loads, and waits for the answers, which gather in one shared vector. The cache in
 * the data folder outlives a restart, which the first test uses to play a second start of the
 * game.
 */
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "core/Files.h"
#include "core/Json.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/net/Http.h"
#include "game/data/studio/BundleManager.h"
#include "game/data/studio/ResourceManager.h"
#include "game/frame/UtilManager.h"
#include "support/EngineTest.h"
#include "support/Serving.h"
#include "support/SilentWav.h"

namespace {

using Vantreole::AssetBundle;
using Vantreole::BundleManager;
using Vantreole::ResourceManager;
using Result = BundleManager::kRESULT_TYPE;

// Bundle puts this folder before each asset's path. ResourceManager is asked with the short path,
// such as "Text/a", while LoadBundleAsyncObject below is given the full one.
constexpr std::string_view kInBundle = "Assets/Editor Default Resources/BundleResources/";
// StudioServer::Serve spells this number out in its paths, "/7/bundles.json" and "/7/manifest", so
// the two have to change together.
constexpr int kVersion = 7;

struct Row {
    std::string name;
    static Row FromJson(const Json& json) { return {json["name"].AsString()}; }
};

struct Packed {
    std::string name;
    std::string bytes;
};

Packed Bundle(std::string name, std::vector<AssetBundle::Asset> assets) {
    for (AssetBundle::Asset& asset : assets) asset.path = std::string(kInBundle) + asset.path;
    return {std::move(name), AssetBundle::Pack(assets)};
}

// The manifest is itself a packed bundle with one asset, a JSON object from bundle name to HASH
// and CRC. Both are taken from the packed bytes, so a bundle must be final before this is called.
std::string ManifestOf(const std::vector<Packed>& bundles) {
    Json listed = Json::Object();
    for (const Packed& bundle : bundles) {
        listed.Set(bundle.name, Json::Object({{"HASH", AssetBundle::HashOf(bundle.bytes)},
                                              {"CRC", static_cast<std::int64_t>(AssetBundle::CrcOf(bundle.bytes))}}));
    }
    return AssetBundle::Pack({{std::string(AssetBundle::kMANIFEST_ASSET), listed.Dump()}});
}

// The sizes are stated, not measured, so a test can claim 1048576 bytes for a tiny bundle and
// check round figures. A bundle left out of them is still in the manifest.
std::string ListOf(const std::string& manifest, const std::vector<std::pair<std::string, double>>& sizes) {
    Json sized = Json::Object();
    for (const auto& [name, size] : sizes) sized.Set(name, size);
    return Json::Object({{"MANIFEST_NAME", "manifest"},
                         {"HASH", AssetBundle::HashOf(manifest)},
                         {"BUNDLE_SIZE", sized},
                         {"TOTAL_SIZE", 0}})
        .Dump();
}

/// A studio server on this machine: the list and the manifest of one version, and each bundle under its hash. A path
/// may be made to fail, or to send damaged bytes, a number of times first.
class StudioServer {
public:
    explicit StudioServer(std::vector<Packed> bundles, std::vector<std::pair<std::string, double>> sizes)
        : bundles(std::move(bundles)) {
        // Read through this->, because the parameter of the same name has already been moved from.
        // The list comes second, as it holds the manifest's hash.
        manifest = ManifestOf(this->bundles);
        list = ListOf(manifest, sizes);
        web.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request.path, response);
        });
    }

    std::string Url(const Serving& serving) const { return serving.Url("http"); }
    int Requests(const std::string& path) {
        const std::scoped_lock lock(mutex);
        return requests[path];
    }
    // For text/common this gives "/text/common/", then the hash of its bytes, then
    // "/bundles.json", so changed bytes move to another path.
    std::string PathOf(const Packed& bundle) const {
        return "/" + bundle.name + "/" + AssetBundle::HashOf(bundle.bytes) + "/bundles.json";
    }

    httplib::Server web;
    std::string manifest;
    std::string list;
    // How many more requests for a path will fail, and below how many will get damaged bytes. They
    // are set before the server starts, as the tests write them without the lock.
    std::map<std::string, int> failures;
    std::map<std::string, int> damages;

private:
    // Runs on the server's own threads, hence the lock. It counts the request before anything
    // else, so failed and damaged answers count too. A planned failure gives status 500, an
    // unknown path 404.
    void Serve(const std::string& path, httplib::Response& response) {
        const std::scoped_lock lock(mutex);
        ++requests[path];
        if (failures[path] > 0) {
            --failures[path];
            response.status = 500;
            return;
        }
        std::optional<std::string> body;
        if (path == "/7/bundles.json") body = list;
        if (path == "/7/manifest") body = manifest;
        for (const Packed& bundle : bundles) {
            if (path == PathOf(bundle)) body = bundle.bytes;
        }
        if (!body) {
            response.status = 404;
            return;
        }
        // One bit of the middle byte is turned over, which leaves the length as it was, so only a
        // check of the content can tell. The body is a copy, so a later request gets whole bytes
        // again.
        if (damages[path] > 0) {
            --damages[path];
            (*body)[body->size() / 2] ^= 1;
        }
        response.set_content(*body, "application/octet-stream");
    }

    std::vector<Packed> bundles;
    std::mutex mutex;
    std::map<std::string, int> requests;
};

class StudioBundleTest : public EngineTest {
protected:
    // Written before a test first asks for the manager. The device is Korean while English is the
    // default, so the two voice bundles can show which language is chosen.
    StudioBundleTest() {
        WriteContent("studio/AssetBundleSetting.json", R"({"m_BundleType": "Server"})");
        WriteContent("studio/LocalizationSettings.json", R"({"m_List": [
            {"m_Language": "English", "m_IsDefault": true}, {"m_Language": "Korean"}]})");
        Settings::Set("device.locale", "ko_KR");
    }

    // Looks at done only while no request is on the way; the sleep gives the server's threads real
    // time to answer.
    bool Answered(const std::function<bool()>& done) {
        return StepUntil([&] {
            for (; Http::IsBusy(); Http::DeliverResponses()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return done();
        });
    }

    /// What the manager answers, in order.
    Callback<Result> Record() {
        return {owner, [this](Result result) { results.push_back(result); }};
    }

    Scope owner;
    std::vector<Result> results;
};

TEST_F(StudioBundleTest, DownloadsCheckedBundlesOnceAndOpensThemFromTheCacheAfter) {
    const Packed common = Bundle("text/common", {{"Text/greeting.json", R"({"hello": "nyan"})"}});
    const Packed korean = Bundle("voice/korean", {{"Voice/meow.wav", SilentWav(1)}});
    const Packed english = Bundle("voice/english", {{"Voice/meow.wav", SilentWav(1)}});
    const Packed minor = Bundle("text/minor", {{"Text/extra.json", "{}"}});
    StudioServer server({common, korean, english, minor},
                        {{"text/common", 1048576}, {"voice/korean", 524288}, {"voice/english", 1}, {"text/minor", 1}});
    // Two failures and one whole answer make three requests for the common bundle; one damaged and
    // one whole make two for the Korean one.
    server.failures[server.PathOf(common)] = 2;
    server.damages[server.PathOf(korean)] = 1;
    const Serving serving(server.web);
    // A bundle from an older manifest, which the new one no longer lists.
    const auto gone = Vantreole::BundleCache::FileOf("old/gone", std::string(32, 'a'));
    ASSERT_TRUE(Files::Write(*gone, "old"));
    // The list and the file agree on name and hash, so that the manager knows of the old bundle
    // and can remove both.
    ASSERT_TRUE(Files::Write(data / "CachedBundleData", R"([{"NAME": "old/gone", "HASH": ")" + std::string(32, 'a') +
                                                            R"(", "URI": "", "CRC": 0}])"));

    BundleManager& manager = *BundleManager::Instance();
    // The address ends in a slash here and has none after the restart. Both must lead to the same
    // paths, and the URI saved in the cache list has no doubled slash.
    manager.Initialization(server.Url(serving) + "/", kVersion);
    manager.ReqBundleDataFromServer("bundles.json", false, Record());
    ASSERT_TRUE(Answered([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector{Result::NeedToAll});
    EXPECT_EQ(manager.GetDownloadPacketCount(), 2) << "the minor bundle and the other language's are left out";
    // 1048576 and 524288 bytes are 1 and 0.5 megabytes, together 1.50.
    EXPECT_EQ(manager.GetDownloadSizeToString(), "1.50");
    EXPECT_FLOAT_EQ(manager.GetFileSize("voice/korean"), 0.5f);
    EXPECT_FALSE(Files::Exists(*gone));
    EXPECT_TRUE(BundleManager::ReadCacheList().empty());

    results.clear();
    std::vector<std::pair<std::string, float>> progress;
    manager.ReqBundleDownloadFromServer({owner, [&progress](const std::string& name, float fraction) {
                                             progress.push_back({name, fraction});
                                         }});
    // One answer comes for each of the two bundles. The common one goes first, so the last
    // progress belongs to voice/korean.
    ASSERT_TRUE(Answered([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector{Result::ProceedToTheNext, Result::ProceedToTheNext}));
    EXPECT_EQ(server.Requests(server.PathOf(common)), 3) << "asked again after each failure";
    EXPECT_EQ(server.Requests(server.PathOf(korean)), 2) << "damaged bytes are asked for again";
    EXPECT_EQ(progress.back(), (std::pair<std::string, float>{"voice/korean", 1}));
    const std::vector<Vantreole::CacheBundleData> cached = BundleManager::ReadCacheList();
    ASSERT_EQ(cached.size(), 2u);
    EXPECT_EQ(cached[0].NAME, "text/common");
    EXPECT_EQ(cached[0].URI, server.Url(serving) + server.PathOf(common));
    EXPECT_EQ(cached[0].HASH, AssetBundle::HashOf(common.bytes));
    EXPECT_EQ(cached[0].CRC, AssetBundle::CrcOf(common.bytes));

    results.clear();
    EXPECT_EQ(manager.GetLoadPacketCount(), 2);
    manager.Load();
    ASSERT_TRUE(Answered([&] { return results.size() == 2; }));
    EXPECT_TRUE(manager.HasBundle("text/common"));
    // The bundle's name is found whatever its case, and the asset's extension need not be given.
    EXPECT_EQ(ResourceManager::LoadBundleJson("TEXT/COMMON", "Text/greeting"), R"({"hello": "nyan"})");
    EXPECT_FLOAT_EQ(ResourceManager::LoadBundle<AudioClip>("voice/korean", "Voice/meow", ".wav").Length(), 1);

    // The next start of the game finds both in the cache and downloads nothing.
    Restart();
    Settings::Set("device.locale", "ko_KR");
    results.clear();
    // Fetched anew, since the reference above belongs to the time before the restart.
    BundleManager& next = *BundleManager::Instance();
    next.Initialization(server.Url(serving), kVersion);
    next.ReqBundleDataFromServer("bundles.json", false, Record());
    ASSERT_TRUE(Answered([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector{Result::None});
    EXPECT_EQ(next.GetLoadPacketCount(), 2);
    EXPECT_FLOAT_EQ(next.GetLoadSize(), 1.5f);
    next.Load();
    // Three in all: None from the request, which is not cleared here, and one for each bundle
    // opened.
    ASSERT_TRUE(Answered([&] { return results.size() == 3; }));
    EXPECT_EQ(ResourceManager::LoadBundleJson("text/common", "Text/greeting"), R"({"hello": "nyan"})");
    EXPECT_EQ(server.Requests(server.PathOf(common)), 3);
    EXPECT_EQ(server.Requests(server.PathOf(korean)), 2);

    // Asked only for what the cache lacks, it queues none of the cached bundles to be opened.
    results.clear();
    next.ReqBundleDataFromServer("bundles.json", true, Record());
    ASSERT_TRUE(Answered([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector{Result::None});
    EXPECT_EQ(next.GetLoadPacketCount(), 0);
}

TEST_F(StudioBundleTest, AListThatDoesNotMatchOrWouldLeaveTheCacheIsRefused) {
    const Packed common = Bundle("text/common", {{"Text/a.json", "{}"}});
    const Packed escaping = Bundle("../../escaped", {{"Text/a.json", "{}"}});
    struct Case {
        std::string name;
        std::function<void(StudioServer&)> spoil;
    };
    // Each case spoils a server that was whole when it was built, before it starts to listen. The
    // list already holds the manifest's hash by then, so one added character is enough to break
    // the match.
    const std::vector<Case> cases = {
        {"a manifest whose bytes do not match the list's hash", [](StudioServer& server) { server.manifest += "x"; }},
        {"a list that is not a list", [](StudioServer& server) { server.list = "<html>"; }},
        {"no server", [](StudioServer& server) { server.failures["/7/bundles.json"] = 100; }},
        {"a bundle named to leave the cache",
         [&](StudioServer& server) {
             // The list is made anew from the new manifest, so the hashes agree and only the name
             // is left to be refused.
             server.manifest = ManifestOf({common, escaping});
             server.list = ListOf(server.manifest, {{"text/common", 1}, {"../../escaped", 1}});
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StudioServer server({common, escaping}, {{"text/common", 1}});
        test.spoil(server);
        // Declared after the server, so it is destroyed first at the end of each round.
        const Serving serving(server.web);
        results.clear();
        BundleManager& manager = *BundleManager::Instance();
        manager.Initialization(server.Url(serving), kVersion);
        manager.ReqBundleDataFromServer("bundles.json", false, Record());
        ASSERT_TRUE(Answered([&] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector{Result::Error});
        EXPECT_EQ(manager.GetDownloadPacketCount(), 0);
        // The name climbs two folders, so the test looks both in the data folder and beside it.
        EXPECT_FALSE(Files::Exists(data / "escaped"));
        EXPECT_FALSE(Files::Exists(data.Path().parent_path() / "escaped"));
    }
}

TEST_F(StudioBundleTest, ADamagedCachedCopyIsRemovedAndAWholeOneOpens) {
    const Packed common = Bundle("text/common", {{"Text/a.json", R"(["cat"])"}});
    const std::string hash = AssetBundle::HashOf(common.bytes);
    const auto file = Vantreole::BundleCache::FileOf(common.name, hash);
    const std::string list =
        Json::Array({Vantreole::CacheBundleData{common.name, "", hash, AssetBundle::CrcOf(common.bytes)}.ToJson()})
            .Dump();
    ASSERT_TRUE(Files::Write(data / "CachedBundleData", list));

    std::string damaged = common.bytes;
    damaged.back() ^= 1;
    std::vector<bool> opened;
    // The damaged copy goes first and is deleted. For the second round only the file is written
    // again, not the list, which holds the hash and CRC of the whole bundle throughout.
    for (const std::string& bytes : {damaged, common.bytes}) {
        ASSERT_TRUE(Files::Write(*file, bytes));
        BundleManager::Instance()->LoadCacheBundle(common.name,
                                                   {owner, [&opened](bool open) { opened.push_back(open); }});
        ASSERT_TRUE(Answered([&] { return opened.size() == (bytes == damaged ? 1u : 2u); }));
        EXPECT_EQ(Files::Exists(*file), bytes != damaged);
    }
    EXPECT_EQ(opened, (std::vector{false, true}));
    EXPECT_EQ(ResourceManager::LoadBundleJson("text/common", "Text/a"), R"(["cat"])");
}

TEST_F(StudioBundleTest, LocalBundlesOpenFromTheStreamingAssetsFolder) {
    const TempFolder streaming;
    Settings::Set("studio.streaming-assets", streaming.Path().string());
    // The file Text/a.json and the folder Text/a share a name: LoadBundleJson must pick the file,
    // and LoadBundleSubAseets only what lies in the folder.
    const Packed common = Bundle(
        "text/common", {{"Text/a.json", R"([{"name": "local"}])"}, {"Text/a/one.json", "1"}, {"Text/a/two.json", "2"}});
    const std::string manifest = ManifestOf({common});
    // The local folder keeps bundles under their plain names, with no version or hash in the path.
    ASSERT_TRUE(Files::Write(streaming / "bundles.json", ListOf(manifest, {{"text/common", 1}})));
    ASSERT_TRUE(Files::Write(streaming / "manifest", manifest));
    ASSERT_TRUE(Files::Write(streaming / "text/common", common.bytes));
    ASSERT_TRUE(Files::Write(streaming / "notes.txt", "from the folder"));

    BundleManager& manager = *BundleManager::Instance();
    manager.ReqBundleDataFromLocal("bundles.json", Record());
    ASSERT_TRUE(Answered([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector{Result::None});
    manager.Load();
    ASSERT_TRUE(Answered([&] { return results.size() == 2; }));
    EXPECT_EQ(results.back(), Result::ProceedToTheNext);
    EXPECT_EQ(ResourceManager::LoadBundleJson("text/common", "Text/a"), R"([{"name": "local"}])");
    EXPECT_EQ(Vantreole::UtilManager::ParseToBundleJson<Row>("text/common", "Text/a").at(0).name, "local");
    EXPECT_EQ(ResourceManager::LoadBundleSubAseets<std::string>("text/common", "Text/a"),
              (std::vector<std::string>{"1", "2"}));
    std::string later;
    manager.LoadBundleAsyncObject<std::string>("text/common", std::string(kInBundle) + "Text/a.json",
                                               {owner, [&later](std::string text) { later = text; }});
    EXPECT_EQ(later, "") << "it answers in a later frame";
    Step(2);
    EXPECT_EQ(later, R"([{"name": "local"}])");
    std::string fromResources;
    ResourceManager::Instance()->LoadBundleAsync<std::string>(
        "text/common", "Text/a/two", ".json", {owner, [&fromResources](std::string text) { fromResources = text; }});
    ASSERT_TRUE(StepUntil([&] { return !fromResources.empty(); }));
    EXPECT_EQ(fromResources, "2");

    std::vector<std::string> read;
    // The path out of the folder is asked for second yet answers first, so a caller cannot count
    // on answers coming in the order of the calls.
    for (const char* path : {"notes.txt", "../escaped.txt"}) {
        ResourceManager::Instance()->LoadStreamingAssetsToString(
            path, {owner, [&read](const std::string& text) { read.push_back(text); }});
    }
    ASSERT_TRUE(StepUntil([&] { return read.size() == 2; }));
    EXPECT_EQ(read, (std::vector<std::string>{"", "from the folder"})) << "a path out of the folder reads nothing";

    // After this the bundle has to be loaded again before its assets can be read.
    manager.UnloadBundleObject("text/common", true);
    EXPECT_FALSE(manager.HasBundle("text/common"));
    EXPECT_EQ(ResourceManager::LoadBundleJson("text/common", "Text/a"), std::nullopt);
}

TEST_F(StudioBundleTest, WithBundlesOffTheContentServesAndBundlesGiveNothing) {
    // Written over the fixture's Server setting before the first call that depends on it.
    WriteContent("studio/AssetBundleSetting.json", R"({"m_BundleType": "None"})");
    WriteContent("story/cats.json", R"(["Mochi"])");
    WriteContent("story/secret.txt", "plain");
    EXPECT_EQ(ResourceManager::LoadResourceJson("story/cats"), R"(["Mochi"])");
    EXPECT_EQ(ResourceManager::LoadResourceJson("story/none"), std::nullopt);
    EXPECT_EQ(ResourceManager::LoadResourceJson("../story/cats"), std::nullopt);
    EXPECT_TRUE(Vantreole::UtilManager::ParseToBundleJson<Row>("text/common", "Text/a").empty());
    // This one still answers with bundles off, reading the file from the content, while the calls
    // after it find nothing.
    EXPECT_EQ(ResourceManager::LocalBundleBytes("text/common", "story/secret", ".txt", "", ""), "plain");
    EXPECT_EQ(ResourceManager::LoadBundleJson("text/common", "Text/a"), std::nullopt);
    EXPECT_EQ(ResourceManager::LoadEncryptBundleTexture("text/common", "Text/a"), nullptr);
    EXPECT_EQ(ResourceManager::LoadEncryptBundleJson("text/common", "Text/a"), "");
}

TEST_F(StudioBundleTest, TheToolsSettingsAreReadFromTheContent) {
    // Kinds may be given by name or by number: 2 is read as Local and FILE_TYPE 1 as Json, while
    // SubDirectory and Mobile are spelled out.
    WriteContent("studio/AssetBundleSetting.json", R"({"m_BundleType": 2, "m_ListOfSetting": [
        {"IS_ENABLE": true, "TARGET": "Sound", "NAME_TYPE": "SubDirectory", "FILE_TYPE": 1, "PLATFORM": "Mobile",
         "EXCLUDE_SUB_FOLDER": "Old", "DEPTH": 2}]})");
    WriteContent("studio/ServerUploadSetting.json",
                 R"({"m_ListOfUploadData": [{"NAME": "test", "URL": "https://example.com/upload"}]})");
    const Vantreole::AssetBundleSetting& setting = Vantreole::AssetBundleSetting::Instance();
    using Setting = Vantreole::BundleSettingData;
    EXPECT_EQ(setting.m_BundleType, Vantreole::AssetBundleSetting::kBUNDLE_TYPE::Local);
    EXPECT_EQ(setting.m_BundleResourcePath, kInBundle) << "the default stays";
    ASSERT_EQ(setting.m_ListOfSetting.size(), 1u);
    const Setting& sound = setting.m_ListOfSetting[0];
    EXPECT_TRUE(sound.IS_ENABLE);
    EXPECT_EQ(sound.TARGET, "Sound");
    EXPECT_EQ(sound.NAME_TYPE, Setting::kNAME_TYPE::SubDirectory);
    EXPECT_EQ(sound.FILE_TYPE, Setting::kFILE_TYPE::Json);
    EXPECT_EQ(sound.PLATFORM, Setting::kPLATFORM::Mobile);
    EXPECT_EQ(sound.EXCLUDE_SUB_FOLDER, "Old");
    EXPECT_EQ(sound.DEPTH, 2);
    ASSERT_EQ(Vantreole::ServerUploadSetting::Instance().m_ListOfUploadData.size(), 1u);
    EXPECT_EQ(Vantreole::ServerUploadSetting::Instance().m_ListOfUploadData[0].URL, "https://example.com/upload");
}

}  // namespace
