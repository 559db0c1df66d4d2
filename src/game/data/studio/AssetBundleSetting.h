#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"

class Json;

namespace Vantreole {

/// One rule of the studio's bundle tools: what to pack, and how to name the bundles made of it.
struct BundleSettingData {
    NAMED_ENUM(kNAME_TYPE, DirectoryName, FileName, SubDirectory);
    NAMED_ENUM(kFILE_TYPE, None, Json, PNG);
    NAMED_ENUM(kPLATFORM, None, Windows, Mobile);

    bool IS_ENABLE = false;
    /// An asset or a folder, by its path.
    std::string TARGET;
    kNAME_TYPE NAME_TYPE = kNAME_TYPE::DirectoryName;
    kFILE_TYPE FILE_TYPE = kFILE_TYPE::None;
    kPLATFORM PLATFORM = kPLATFORM::None;
    std::string EXCLUDE_SUB_FOLDER;
    int DEPTH = 0;

    static BundleSettingData FromJson(const Json& json);
};

/// Whether the framework's asset bundles are on, where they come from, and the rules its tools pack them by: the asset
/// `studio/AssetBundleSetting.json` of the content. Without one, bundles are off.
class AssetBundleSetting {
public:
    NAMED_ENUM(kBUNDLE_TYPE, None, Server, Local);

    static constexpr std::string_view kASSET_PATH = "Resources";
    static constexpr std::string_view kASSET_NAME = "AssetBundleSetting";

    static AssetBundleSetting& Instance();
    void Read(const Json& json);

    bool IsBundleOn() const { return m_BundleType != kBUNDLE_TYPE::None; }

    kBUNDLE_TYPE m_EditorBundleType = kBUNDLE_TYPE::None;
    kBUNDLE_TYPE m_BundleType = kBUNDLE_TYPE::None;
    /// What the paths of the assets inside a bundle begin with.
    std::string m_BundleResourcePath = "Assets/Editor Default Resources/BundleResources/";
    std::string m_OutPutPath = "Assets/AssetBundles/";
    std::vector<BundleSettingData> m_ListOfSetting;
    std::vector<BundleSettingData> m_ListOfEncryptSetting;
    std::vector<BundleSettingData> m_ListOfExcludeSetting;
    std::string m_DownloadPath;
    std::string m_AndroidFolderName = "Android";
    std::string m_IOSFolderName = "iOS";
    std::string m_Windows64FolderName = "StandaloneWindows64";
};

/// The addresses that the studio's tools upload bundles to, by name. The game uploads nothing.
class ServerUploadSetting {
public:
    static constexpr std::string_view kASSET_NAME = "ServerUploadSetting";

    struct UploadData {
        std::string NAME;
        std::string URL;
    };

    static ServerUploadSetting& Instance();
    void Read(const Json& json);

    std::vector<UploadData> m_ListOfUploadData;
};

}  // namespace Vantreole
