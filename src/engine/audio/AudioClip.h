#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A cheap handle to a sound. An empty one plays nothing and has no name and no length.
class AudioClip {
public:
    AudioClip() = default;

    /// The sound whose file has that name, less its extension, anywhere under the content's `sound` folder or under
    /// the `sound` folder that the build renders beside `bin`. Empty when there is none.
    static AudioClip Find(std::string_view name);
    static std::vector<std::string> AllNames();
    /// The Ogg Vorbis or WAV sound in a file that the game wrote itself, such as one read out of a downloaded bundle.
    /// Empty when the file holds no sound.
    static AudioClip FromFile(const std::filesystem::path& file);
    /// Where the build's rendered sounds are looked for: `sound` beside the program's `bin` folder.
    static std::filesystem::path RenderedFolder();

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const AudioClip&) const = default;

    std::string Name() const { return File().stem(); }
    std::filesystem::path File() const { return data ? data->file : std::filesystem::path(); }
    /// In seconds.
    float Length() const { return data ? data->length : 0; }

private:
    struct Data {
        std::filesystem::path file;
        float length;
    };
    struct Library;

    std::shared_ptr<const Data> data;
};

/// A template names a clip as `Find` does.
bool ParseField(std::string_view text, AudioClip& clip);
