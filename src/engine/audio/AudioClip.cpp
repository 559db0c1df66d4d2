/*
 * Finds sounds by name and works out how long they last without decoding them. The first lookup
 * lists the sound folders into a `Library`, and `Find` measures a file only when its name is first
 * asked for, then hands out the same data again. Lengths come from a few header fields read out of
 * the beginning or end of the file.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <fstream>
#include <map>

#include "core/AppScope.h"
#include "core/Files.h"
#include "core/Log.h"
#include "engine/Engine.h"

namespace {

using Path = std::filesystem::path;

// The last `count` bytes of a file, or with `fromEnd` false its first.
std::string ReadEnd(const Path& file, std::streamoff count, bool fromEnd) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = std::max<std::streamoff>(stream.tellg(), 0);
    // A file shorter than `count` gives all its bytes, and one that cannot be opened gives none,
    // as its size of -1 is raised to 0.
    std::string bytes(std::min(count, size), '\0');
    stream.seekg(fromEnd ? size - std::ssize(bytes) : 0).read(bytes.data(), std::ssize(bytes));
    return bytes;
}

// The little-endian number `offset` bytes after a marker's place; 0 when the marker or the number is missing.
std::uint64_t NumberAfter(std::string_view bytes, size_t marker, size_t offset, size_t size) {
    // Also keeps the loop below from reading past the end of a short or damaged file.
    if (marker == bytes.npos || marker + offset + size > bytes.size()) return 0;
    std::uint64_t number = 0;
    while (size-- > 0) number = number << 8 | static_cast<unsigned char>(bytes[marker + offset + size]);
    return number;
}

float Ratio(std::uint64_t amount, std::uint64_t perSecond) {
    // A missing rate gives a length of 0, which callers take for no sound, rather than a division
    // by zero.
    return perSecond ? static_cast<float>(amount) / static_cast<float>(perSecond) : 0;
}

constexpr std::streamoff kHeaderBytes = 4096;

// The first packet gives the sample rate, and the last page the number of samples up to its end.
float OggLength(const Path& file) {
    // With a tail as long as the largest page, the last page's marker falls inside it.
    constexpr std::streamoff kLongestPage = 65307;
    constexpr size_t kRateOffset = 12;
    constexpr size_t kSampleCountOffset = 6;
    const std::string head = ReadEnd(file, kHeaderBytes, false);
    const std::string tail = ReadEnd(file, kLongestPage, true);
    return Ratio(NumberAfter(tail, tail.rfind("OggS"), kSampleCountOffset, sizeof(std::uint64_t)),
                 NumberAfter(head, head.find("\x01vorbis"), kRateOffset, sizeof(std::uint32_t)));
}

float WavLength(const Path& file) {
    constexpr size_t kByteRateOffset = 16;
    constexpr size_t kChunkSizeOffset = 4;
    const std::string head = ReadEnd(file, kHeaderBytes, false);
    // Bytes of sound over bytes per second: 176400 over 88200 is 2 seconds. Both chunks must begin
    // within the header bytes read, or the length is 0.
    return Ratio(NumberAfter(head, head.find("data"), kChunkSizeOffset, sizeof(std::uint32_t)),
                 NumberAfter(head, head.find("fmt "), kByteRateOffset, sizeof(std::uint32_t)));
}

}  // namespace

struct AudioClip::Library {
    struct Entry {
        Path file;
        AudioClip clip{};
    };

    // A recording in the content pack takes the place of a rendered sound of the same name.
    Library() {
        // The order decides: a later file overwrites an earlier one with the same stem, even if
        // their extensions differ.
        for (const Path& folder : {AudioClip::RenderedFolder(), Engine::Get().ContentDir() / "sound"}) {
            for (const Path& file : Files::List(folder)) {
                if (file.extension() == ".ogg" || file.extension() == ".wav") entries[file.stem()] = {file};
            }
        }
    }

    std::map<std::string, Entry, std::less<>> entries;
};

AudioClip AudioClip::Find(std::string_view name) {
    auto& entries = PerApp<Library>().entries;
    const auto found = entries.find(name);
    if (found == entries.end()) return {};

    auto& [file, clip] = found->second;
    if (!clip) {
        const float length = file.extension() == ".ogg" ? OggLength(file) : WavLength(file);
        if (length <= 0) Log::Warning(file.string() + " holds no sound");
        // Kept even at length 0, so the warning comes once. Clips compare by this pointer, so
        // repeated finds of a name are equal.
        clip.data = std::make_shared<Data>(Data{file, length});
    }
    return clip;
}

AudioClip AudioClip::FromFile(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension != ".ogg" && extension != ".wav") return {};
    const float length = extension == ".ogg" ? OggLength(file) : WavLength(file);
    if (length <= 0) return {};
    AudioClip clip;
    clip.data = std::make_shared<Data>(Data{file, length});
    return clip;
}

Path AudioClip::RenderedFolder() {
    // SDL allocates the path, so SDL must free it. A base of `/game/bin/` gives `/game/sound`.
    const std::unique_ptr<char, decltype(&SDL_free)> binaryFolder(SDL_GetBasePath(), SDL_free);
    return binaryFolder ? (Path(binaryFolder.get()) / "../sound").lexically_normal() : Path();
}

std::vector<std::string> AudioClip::AllNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : PerApp<Library>().entries) names.push_back(name);
    return names;
}

bool ParseField(std::string_view text, AudioClip& clip) {
    // Overwrites `clip` even when the name is unknown, leaving it empty.
    clip = AudioClip::Find(text);
    return static_cast<bool>(clip);
}
