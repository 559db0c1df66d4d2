/*
 * Fills the two studio settings objects from JSON. Each Instance function hands out the shared
 * object through StudioAssetInstance, and Read copies the fields over it.
 */
#include "game/data/studio/AssetBundleSetting.h"

#include "core/Json.h"
#include "game/data/studio/StudioAssets.h"

namespace Vantreole {

namespace {

template <NamedEnum Enum>
Enum EnumOf(const Json& json, Enum fallback) {
    // A number is taken as the enumerator's value and text as its name; text that names no
    // enumerator gives the fallback.
    if (json.IsNumber()) return static_cast<Enum>(json.AsInt());
    return ParseEnum<Enum>(json.AsString()).value_or(fallback);
}

std::vector<BundleSettingData> SettingsOf(const Json& json) {
    std::vector<BundleSettingData> list;
    for (const Json& item : json.Items()) list.push_back(BundleSettingData::FromJson(item));
    return list;
}

}  // namespace

BundleSettingData BundleSettingData::FromJson(const Json& json) {
    BundleSettingData data;
    data.IS_ENABLE = json["IS_ENABLE"].AsBool();
    data.TARGET = json["TARGET"].AsString();
    // The member still holds its default here, so passing it as the fallback keeps that default
    // when the name is not known.
    data.NAME_TYPE = EnumOf(json["NAME_TYPE"], data.NAME_TYPE);
    data.FILE_TYPE = EnumOf(json["FILE_TYPE"], data.FILE_TYPE);
    data.PLATFORM = EnumOf(json["PLATFORM"], data.PLATFORM);
    data.EXCLUDE_SUB_FOLDER = json["EXCLUDE_SUB_FOLDER"].AsString();
    data.DEPTH = json["DEPTH"].AsInt();
    return data;
}

AssetBundleSetting& AssetBundleSetting::Instance() {
    return StudioAssetInstance<AssetBundleSetting>();
}

void AssetBundleSetting::Read(const Json& json) {
    // Enums and texts pass their present value as the fallback, so a field that the JSON lacks
    // keeps the default from the class. The three rule lists are replaced whole instead.
    m_EditorBundleType = EnumOf(json["m_EditorBundleType"], m_EditorBundleType);
    m_BundleType = EnumOf(json["m_BundleType"], m_BundleType);
    m_BundleResourcePath = json["m_BundleResourcePath"].AsString(m_BundleResourcePath);
    m_OutPutPath = json["m_OutPutPath"].AsString(m_OutPutPath);
    m_ListOfSetting = SettingsOf(json["m_ListOfSetting"]);
    m_ListOfEncryptSetting = SettingsOf(json["m_ListOfEncryptSetting"]);
    m_ListOfExcludeSetting = SettingsOf(json["m_ListOfExcludeSetting"]);
    m_DownloadPath = json["m_DownloadPath"].AsString(m_DownloadPath);
    m_AndroidFolderName = json["m_AndroidFolderName"].AsString(m_AndroidFolderName);
    m_IOSFolderName = json["m_IOSFolderName"].AsString(m_IOSFolderName);
    m_Windows64FolderName = json["m_Windows64FolderName"].AsString(m_Windows64FolderName);
}

ServerUploadSetting& ServerUploadSetting::Instance() {
    return StudioAssetInstance<ServerUploadSetting>();
}

void ServerUploadSetting::Read(const Json& json) {
    // Cleared first, so that reading again does not list the same addresses twice.
    m_ListOfUploadData.clear();
    for (const Json& item : json["m_ListOfUploadData"].Items()) {
        m_ListOfUploadData.push_back({item["NAME"].AsString(), item["URL"].AsString()});
    }
}

}  // namespace Vantreole
