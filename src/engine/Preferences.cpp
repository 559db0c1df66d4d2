#include "engine/Preferences.h"

#include "core/Files.h"
#include "core/Json.h"
#include "core/Log.h"
#include "engine/Engine.h"

namespace {

class Store {
public:
    Store() : file(Engine::Get().DataDir() / "preferences.json"), written(Files::Read(file).value_or("{}")) {
        values = Json::Parse(written).value_or(nullptr);
        if (values.IsObject()) return;
        Log::Warning("The preferences are damaged and start empty");
        values = Json::Object();
    }

    void Flush() {
        std::string text = values.Dump(2);
        if (text != written && Files::WriteAtomic(file, text)) written = std::move(text);
    }

    Json values;

private:
    Files::Path file;
    std::string written;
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

void DeleteAll() {
    Values() = Json::Object();
    PerApp<Store>().Flush();
}

}  // namespace Preferences
