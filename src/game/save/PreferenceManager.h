#pragma once

#include <string>
#include <string_view>

#include "core/EnumNames.h"
#include "core/Json.h"
#include "core/Lifetime.h"
#include "engine/Preferences.h"

/// The typed front of the preference store, in the same key space. Every change is on the disk when its call returns.
namespace Vantreole::PreferenceManager {

/// A text, or the name of an enumeration's member.
struct Key {
    Key(std::string name) : name(std::move(name)) {}
    Key(const char* name) : name(name) {}
    template <NamedEnum Enum>
    Key(Enum member) : name(EnumName(member)) {}

    std::string name;
};

inline bool HasKey(const Key& key) {
    return Preferences::HasKey(key.name);
}
inline std::string LoadString(const Key& key, std::string_view fallback = {}) {
    return Preferences::GetString(key.name, fallback);
}
inline void SaveString(const Key& key, std::string_view value) {
    Preferences::SetString(key.name, value);
}
inline int LoadInt(const Key& key, int fallback = 0) {
    return Preferences::GetInt(key.name, fallback);
}
inline void SaveInt(const Key& key, int value) {
    Preferences::SetInt(key.name, value);
}

/// A JSON text; an empty object when there is none.
inline std::string Load(const Key& key) {
    const std::string json = LoadString(key);
    return json.empty() ? "{}" : json;
}
inline void Save(const Key& key, std::string_view json) {
    SaveString(key, json);
}

// A whole object lies under the bare name of its class, which has `Json ToJson()` and `static FromJson(Json)`.
template <class T>
Key KeyOf() {
    const std::string name = TypeName(typeid(T));
    return name.substr(name.rfind(':') + 1);
}
template <class T>
bool HasKey() {
    return HasKey(KeyOf<T>());
}
template <class T>
T Load() {
    return T::FromJson(Json::Parse(Load(KeyOf<T>())).value_or(Json::Object()));
}
template <class T>
void Save(const T& object) {
    Save(KeyOf<T>(), object.ToJson().Dump());
}
template <class T>
void Delete() {
    Preferences::DeleteKey(KeyOf<T>().name);
}

}  // namespace Vantreole::PreferenceManager
