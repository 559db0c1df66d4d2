#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Lifetime.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Routine.h"
#include "game/data/studio/AssetBundleSetting.h"
#include "game/data/studio/BundleManager.h"
#include "game/data/studio/StudioAssets.h"
#include "game/frame/SingletonGameObject.h"

struct Bitmap;

namespace Vantreole {

/// The studio framework's loads: assets and texts of the content (its resources folder), of the framework's asset
/// bundles while the bundle settings turn them on, and files of the streaming-assets folder. An asset is a
/// `std::string` for a text and an `AudioClip` for a sound; an empty one is none.
class ResourceManager : public SingletonGameObject<ResourceManager> {
public:
    // The content
    /// The text of `path` + ".json" in the content, such as "story/STANDING_POSITION"; none when there is no such file.
    static std::optional<std::string> LoadResourceJson(std::string_view path, std::string_view tag = {});
    /// A text of the content by its path without extension, or the sound of that name.
    template <class T>
    static T LoadResource(std::string_view path);

    // Bundles: the asset at the bundle settings' resource path + path + extension of the bundle named in lower case
    template <class T>
    static T LoadBundle(const MemberName& bundleName, std::string_view path, std::string_view extension = {}) {
        if (!AssetBundleSetting::Instance().IsBundleOn()) return T{};
        return BundleManager::Instance()->LoadBundleObject<T>(BundleNameOf(bundleName), FullPath(path, extension));
    }
    template <class T>
    static std::vector<T> LoadBundleSubAseets(const MemberName& bundleName, std::string_view path,
                                              std::string_view extension = {}) {
        if (!AssetBundleSetting::Instance().IsBundleOn()) return {};
        return BundleManager::Instance()->LoadBundleSubObjects<T>(BundleNameOf(bundleName), FullPath(path, extension));
    }
    /// Calls back in a later frame.
    template <class T>
    void LoadBundleAsync(const MemberName& bundleName, std::string_view path, std::string_view extension,
                         Callback<T> callback) {
        if (!AssetBundleSetting::Instance().IsBundleOn()) return Later({this, [callback] { callback(T{}); }});
        BundleManager::Instance()->LoadBundleAsyncObject<T>(BundleNameOf(bundleName), FullPath(path, extension),
                                                            std::move(callback));
    }
    /// The text of path + ".json" in the bundle; none with bundles off or without it.
    static std::optional<std::string> LoadBundleJson(const MemberName& bundleName, std::string_view path,
                                                     std::string_view tag = {});
    /// A text asset of a bundle, deciphered with the caller's key and vector (Base64; AES, then gzip) while bundles
    /// are on; with bundles off the content's plain file at path + extension. Empty when it is missing.
    static std::string LocalBundleBytes(const MemberName& bundleName, std::string_view path, std::string_view extension,
                                        std::string_view key, std::string_view iv);
    /// The framework's enciphered bundles, which this game does not ship: none.
    static const Bitmap* LoadEncryptBundleTexture(const MemberName& bundleName, std::string_view path);
    static std::string LoadEncryptBundleJson(const MemberName& bundleName, std::string_view path);
    static std::string LoadEncryptBundleJson(const MemberName& bundleName, std::string_view path, std::string_view key,
                                             std::string_view iv);

    // The streaming-assets folder
    /// Reads the file in the next frame and calls back with its text; empty when it cannot be read or would lie outside
    /// the folder.
    void LoadStreamingAssetsToString(std::string path, Callback<const std::string&> callback);

    void DisposeObject() override { SingletonGameObject::DisposeObject(); }

private:
    static std::string BundleNameOf(const MemberName& bundleName);
    static std::string FullPath(std::string_view path, std::string_view extension);
    void Later(Callback<> step);
    Routine ReadStreamingAsset(std::string path, Callback<const std::string&> callback);
};

template <>
std::string ResourceManager::LoadResource<std::string>(std::string_view path);
template <>
AudioClip ResourceManager::LoadResource<AudioClip>(std::string_view path);

}  // namespace Vantreole
