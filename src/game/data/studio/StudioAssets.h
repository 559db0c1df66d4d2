#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/AppScope.h"
#include "core/EnumNames.h"
#include "core/Json.h"

namespace Vantreole {

/// A name that the framework takes as a text or as a member of an enumeration, whose name it then is.
struct MemberName {
    MemberName(std::string_view name) : text(name) {}
    MemberName(const char* name) : text(name) {}
    MemberName(const std::string& name) : text(name) {}
    template <NamedEnum Enum>
    MemberName(Enum value) : text(EnumName(value)) {}

    std::string text;
};

/// The streaming-assets folder: the setting `studio.streaming-assets`, else the content's `StreamingAssets` folder.
std::filesystem::path StreamingAssetsFolder();
/// A file of that folder by its relative path; nothing for a path that would leave it.
std::optional<std::filesystem::path> StreamingAssetsFile(std::string_view path);

/// The framework's settings assets are JSON files in the content's `studio` folder, by their asset name.
std::optional<Json> LoadStudioAsset(std::string_view assetName);

/// One settings asset of the running app, read on first use; a missing or damaged file leaves the defaults.
template <class T>
T& StudioAssetInstance() {
    struct Slot {
        std::optional<T> m_Instance;
    };
    std::optional<T>& stored = PerApp<Slot>().m_Instance;
    if (!stored) {
        stored.emplace();
        if (const std::optional<Json> json = LoadStudioAsset(T::kASSET_NAME)) stored->Read(*json);
    }
    return *stored;
}

}  // namespace Vantreole
