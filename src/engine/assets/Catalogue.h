#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Operation.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

class SceneObject;
class SpriteAtlas;

/// The content, by address. A load ends in a later frame, never inside the call, and is dropped when its owner has gone
/// by then. An address that names nothing, or would leave the content folder, fails the load and logs an error.
///
///     Catalogue::Instantiate(this, "Effect/Steam", &Object()).Then([this](SceneObject& made) { steam = made; });
///     Ref<SceneObject> box = co_await Catalogue::Instantiate(this, "InGame/Box", parent);
namespace Catalogue {

using Instance = Handle<Ref<SceneObject>>;

/// Whether a template, scene, text, atlas, sprite, sound or download has that address.
bool Exists(std::string_view address);

/// Builds a template; destroy the object to release it. It fails quietly when the parent has gone meanwhile.
Instance Instantiate(Owner owner, std::string address, SceneObject* parent = nullptr);
/// Reads a template, so that `Templates::Instantiate` makes copies at once. The result is its address.
Handle<std::string> LoadTemplate(Owner owner, std::string address);
/// A file by its path in the content folder, such as "story/Prologue"; ".json", ".txt" and ".csv" may be left out.
Handle<std::string> LoadText(Owner owner, std::string address);
Handle<const SpriteAtlas*> LoadAtlas(Owner owner, std::string name);
/// "Atlas/name", or a name that only one atlas has.
Handle<Sprite> LoadSprite(Owner owner, std::string address);
/// "sound/<name>".
Handle<AudioClip> LoadClip(Owner owner, std::string address);

/// Destroys whatever is not kept across scenes, and then builds `templates/Scenes/<name>.xml`. Once begun it goes on
/// without its owner, who may well belong to the old scene.
Instance LoadScene(Owner owner, std::string name);
Handle<bool> UnloadScene(Owner owner);
/// Raised when the old scene's objects are gone, before the new one is built.
Signal<>& SceneUnloaded();

/// The bytes still to fetch for these keys: 0 for installed content. See `RemoteFetch`.
Handle<std::int64_t> GetDownloadSize(Owner owner, std::vector<std::string> keys);
Handle<bool> Download(Owner owner, std::vector<std::string> keys);

}  // namespace Catalogue
