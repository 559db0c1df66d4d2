/*
 * Turns each request for content into work that the operation queue calls once a frame. `Run`
 * wraps that work so that a value it gives becomes the handle's result, an empty optional asks for
 * another frame, and an exception fails the operation. Downloads and scene changes can take
 * several frames and keep their place inside the work itself, through `Fetching` and `Unloading`;
 * the other loads finish in the first frame that runs them.
 */
#include "engine/assets/Catalogue.h"

#include <optional>

#include "core/AppScope.h"
#include "core/ContentError.h"
#include "core/Files.h"
#include "engine/ContentFiles.h"
#include "engine/assets/RemoteFetch.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace Catalogue {
namespace {

using State = Operation::State;

constexpr std::string_view kSoundPrefix = "sound/";
constexpr std::string_view kScenePrefix = "Scenes/";
// Tried in this order, so an exact path wins over a completed one, and ".json" over ".txt".
constexpr std::string_view kTextExtensions[] = {"", ".json", ".txt", ".csv"};

struct SceneEvents {
    Signal<> unloaded;
};

// `work` is called once a frame until it gives the result.
template <class T, class Work>
Handle<T> Run(Owner owner, Work work) {
    const auto state = std::make_shared<State>();
    const auto result = std::make_shared<T>();
    state->owner = std::move(owner);
    state->work = [result, work = std::move(work)](State& self) mutable {
        // Work that returns a plain `T` fills the optional and so ends at its first call.
        std::optional<T> made = work(self);
        if (made) *result = std::move(*made);
        return made.has_value();
    };
    Operation::Start(state);
    return {state, result};
}

template <class T>
T Required(T found, std::string_view kind, const std::string& address) {
    if (!found) throw ContentError("There is no " + std::string(kind) + " \"" + address + "\"");
    return found;
}

std::optional<std::filesystem::path> FindText(std::string_view address) {
    for (const std::string_view extension : kTextExtensions) {
        if (auto file = ContentFiles::Find("", address, extension)) return file;
    }
    return std::nullopt;
}

AudioClip FindClip(std::string_view address) {
    // Only the last part of the address names the clip: "sound/ui/click" looks for "click". The
    // prefix guarantees that `rfind` meets a slash.
    return address.starts_with(kSoundPrefix) ? AudioClip::Find(address.substr(address.rfind('/') + 1)) : AudioClip();
}

std::string SceneAddress(std::string_view name) {
    return std::string(kScenePrefix).append(name);
}

// The fetch is planned in its first frame, where a failure becomes the operation's.
auto Fetching(RemoteFetch::Keys keys) {
    return [keys, fetch = std::optional<RemoteFetch>()](State& state) mutable {
        if (!fetch) fetch.emplace(keys);
        const bool hasArrived = fetch->Advance();
        state.progress = fetch->Progress();
        return hasArrived;
    };
}

// A scene goes in two frames, so that its objects have all ended before anything takes their place.
auto Unloading() {
    return [hasBegun = false](State& state) mutable {
        // The first call unloads and returns false; the second raises the signal and returns true.
        if (std::exchange(hasBegun, true)) {
            SceneUnloaded()();
            return true;
        }
        // The owner may go with the old scene, and the next `DoWork` would then fail the operation
        // between unloading and building.
        state.needsOwner = false;
        state.progress = 0.5f;
        Scene::Get().Unload();
        return false;
    };
}

}  // namespace

bool Exists(std::string_view address) {
    // A scene is found by its bare name too: "Menu" is also looked up as "Scenes/Menu".
    return Templates::Exists(address) || Templates::Exists(SceneAddress(address)) || FindText(address) ||
           FindClip(address) || SpriteLibrary::Get().FindAtlas(address) || SpriteLibrary::Get().Find(address) ||
           RemoteFetch::IsOffered(address);
}

Instance Instantiate(Owner owner, std::string address, SceneObject* parent) {
    return Run<Ref<SceneObject>>(std::move(owner), [=, liveParent = Ref(parent)](State&) {
        // The plain pointer tells whether a parent was asked for, and `liveParent` whether it
        // still exists; an empty reference alone could mean either.
        if (parent && (!liveParent || liveParent->IsBeingDestroyed())) {
            throw Operation::Failure("The parent of " + address + " is gone");
        }
        return Ref(Templates::Instantiate(address, parent));
    });
}

Handle<std::string> LoadTemplate(Owner owner, std::string address) {
    return Run<std::string>(std::move(owner), [=](State&) {
        Templates::Preload(address);
        return address;
    });
}

Handle<std::string> LoadText(Owner owner, std::string address) {
    return Run<std::string>(std::move(owner), [=](State&) {
        // The inner check fails on an address without a file, the outer one on a file that cannot
        // be read.
        return Required(Files::Read(*Required(FindText(address), "text", address)), "readable text", address);
    });
}

Handle<const SpriteAtlas*> LoadAtlas(Owner owner, std::string name) {
    using Result = std::optional<const SpriteAtlas*>;
    return Run<const SpriteAtlas*>(std::move(owner), [=, fetch = Fetching({name})](State& state) mutable -> Result {
        // With nothing to fetch, this passes in the first frame.
        if (!fetch(state)) return std::nullopt;
        const SpriteAtlas* downloaded = RemoteFetch::FindAtlas(name);
        // A downloaded atlas takes precedence over an installed one of the same name.
        return Required(downloaded ? downloaded : SpriteLibrary::Get().FindAtlas(name), "atlas", name);
    });
}

Handle<Sprite> LoadSprite(Owner owner, std::string address) {
    return Run<Sprite>(std::move(owner), [=](State&) { return SpriteLibrary::Get().Require(address); });
}

Handle<AudioClip> LoadClip(Owner owner, std::string address) {
    return Run<AudioClip>(std::move(owner), [=](State&) { return Required(FindClip(address), "sound", address); });
}

Instance LoadScene(Owner owner, std::string name) {
    using Result = std::optional<Ref<SceneObject>>;
    return Run<Ref<SceneObject>>(std::move(owner), [=, unload = Unloading()](State& state) mutable -> Result {
        // First, so that a scene which cannot be read leaves the old one standing.
        Templates::Preload(SceneAddress(name));
        // The first call ends here with the old scene unloaded; the second builds the new one
        // straight after `SceneUnloaded` is raised.
        if (!unload(state)) return std::nullopt;
        return Ref(Templates::Instantiate(SceneAddress(name)));
    });
}

Handle<bool> UnloadScene(Owner owner) {
    return Run<bool>(std::move(owner), [unload = Unloading()](State& state) mutable {
        // The result is never false: an empty optional means another frame, and a failure shows in
        // the status.
        return unload(state) ? std::optional(true) : std::nullopt;
    });
}

Signal<>& SceneUnloaded() {
    return PerApp<SceneEvents>().unloaded;
}

Handle<std::int64_t> GetDownloadSize(Owner owner, std::vector<std::string> keys) {
    return Run<std::int64_t>(std::move(owner), [=](State&) {
        // Asked inside the work, so a refusal fails this operation and does not throw at the
        // caller.
        return RemoteFetch::AskSize({keys.begin(), keys.end()});
    });
}

Handle<bool> Download(Owner owner, std::vector<std::string> keys) {
    return Run<bool>(std::move(owner), [fetch = Fetching({keys.begin(), keys.end()})](State& state) mutable {
        return fetch(state) ? std::optional(true) : std::nullopt;
    });
}

}  // namespace Catalogue
