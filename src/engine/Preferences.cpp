#include "engine/Preferences.h"

#include "core/Files.h"
#include "core/Json.h"
#include "core/Log.h"
#include "engine/Engine.h"

namespace {

class Store {
public:
    Store() : file(Engine::Get().DataDir() / "preferences.json"), handed(Files::Read(file).value_or("{}")) {
        values = Json::Parse(handed).value_or(nullptr);
        if (values.IsObject()) return;
        Log::Warning("The preferences are damaged and start empty");
        values = Json::Object();
    }

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        try {
            Finish();
        } catch (const Files::Interceptor::Crash&) {
            // The program died in the write: nothing more is written.
        }
    }

    /// Hands the values to the writer, which writes them beside the caller. Changes come seldom, so the one before is
    /// nearly always on the disk by then; if not, this waits for it.
    void Flush() {
        std::string text = values.Dump(2);
        if (text == handed) return;
        Finish();
        writer.Start({{file, text}});
        handed = std::move(text);
    }

    void Finish() {
        // What failed is written again by the next change.
        if (const std::optional<std::size_t> written = writer.Wait(); written == 0u) handed.clear();
    }

    Json values;

private:
    Files::Path file;
    /// What the file holds once the writer is done.
    std::string handed;
    Files::BackgroundWriter writer;
};

Json& Values() {
    return PerApp<Store>().values;
}

void Set(std::string_view key, Json value) {
    Values().Set(key, std::move(value));
    PerApp<Store>().Flush();
}

}  // namespace

namespace Preferences {

bool HasKey(std::string_view key) {
    return Values().Has(key);
}

int GetInt(std::string_view key, int fallback) {
    return Values()[key].AsInt(fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Values()[key].AsFloat(fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Values()[key].AsString(fallback);
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

void DeleteKey(std::string_view key) {
    Values().Remove(key);
    PerApp<Store>().Flush();
}

void Finish() {
    PerApp<Store>().Finish();
}

void DeleteAll() {
    Values() = Json::Object();
    PerApp<Store>().Flush();
}

}  // namespace Preferences
