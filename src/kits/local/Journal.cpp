/*
 * Keeps the events as JSON lines in two files, a current one that grows and an older one that it
 * replaces when full. Record() makes room before it appends, and Read() takes the older file
 * first, so that entries come back in the order of writing.
 */
#include "kits/local/Journal.h"

#include "core/Files.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace {

const Setting<int> kMaxKilobytes{"analytics.max-kilobytes",
                                 2048,
                                 "How large the two analytics files may grow together",
                                 {.least = 1, .most = 1 << 20}};

constexpr int kBytesPerKilobyte = 1024;

Files::Path CurrentFile() {
    return Engine::Get().DataDir() / "analytics.jsonl";
}

Files::Path OlderFile() {
    return Engine::Get().DataDir() / "analytics.1.jsonl";
}

// Each file gets half of the limit: 2048 kilobytes allow 1048576 bytes per file. A line that would
// pass this moves the current file into the older one's place.
void MakeRoomFor(std::size_t bytes) {
    const double limitPerFile = 0.5 * kBytesPerKilobyte * kMaxKilobytes.Get();
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(CurrentFile(), missing);
    // Without a current file there is no size to judge, and nothing to move.
    if (!missing && static_cast<double>(size + bytes) > limitPerFile) Files::Move(CurrentFile(), OlderFile());
}

}  // namespace

void Journal::Record(std::string_view kit, std::string_view event, Json values) {
    const Json entry = Json::Object(
        {{"time", Time::DeviceUtcNow().ToString()}, {"kit", kit}, {"event", event}, {"values", std::move(values)}});
    const std::string line = entry.Dump() + '\n';
    MakeRoomFor(line.size());
    // Lost when the disk is full, as a record that could not be sent would be.
    Files::AppendLines(CurrentFile(), line);
}

std::vector<Json> Journal::Read(std::string_view kit) {
    std::vector<Json> entries;
    for (const Files::Path& file : {OlderFile(), CurrentFile()}) {
        for (const std::string& line : Text::Split(Files::Read(file).value_or(""), '\n')) {
            std::optional<Json> entry = Json::Parse(line);
            // A line that does not parse is skipped and does not end the reading.
            if (entry && (*entry)["kit"].AsString() == kit) entries.push_back(std::move(*entry));
        }
    }
    return entries;
}
