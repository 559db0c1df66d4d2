// The music and sounds that the story files name must have a file to play.

#include <regex>

#include "check/ContentCheck.h"
#include "core/Files.h"
#include "core/Text.h"
#include "engine/audio/AudioClip.h"
#include "game/data/story/StoryAssets.h"

namespace {

/// The BGM value that stops the music rather than naming one.
constexpr std::string_view kStopMusic = "1";

}  // namespace

CONTENT_RULE(StorySoundsExist) {
    static const std::regex named(R"re("(BGM|SFX)"\s*:\s*"([^"]+)")re");
    for (const std::filesystem::path& file : Files::List(pack.content / "story", ".json")) {
        const std::vector<std::string> lines = Text::Split(Files::Read(file).value_or(""), '\n');
        for (std::size_t index = 0; index < lines.size(); ++index) {
            for (auto match = std::sregex_iterator(lines[index].begin(), lines[index].end(), named);
                 match != std::sregex_iterator(); ++match) {
                const std::string sound = (*match)[2].str();
                if ((*match)[1] == "BGM" && sound == kStopMusic) continue;
                const std::string address = Config::ToStorySoundAddress(sound);
                if (AudioClip::Find(address)) continue;
                problems.push_back(SourceLine{file.string(), static_cast<int>(index) + 1}.Describe(
                    fmt::format("there is no sound \"{}\" for \"{}\"", address, sound)));
            }
        }
    }
}
