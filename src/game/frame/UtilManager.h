#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "core/Geometry.h"
#include "core/Json.h"
#include "engine/scene/Scene.h"
#include "game/frame/Singleton.h"

class Animator;
class DateTime;
class ScrollView;
struct Bitmap;

namespace Vantreole {

/// The studio framework's helpers: colours, sizes, finding objects, reading JSON lists, animations and the clipboard.
class UtilManager : public SingletonObject<UtilManager> {
public:
    // Values
    static Color SetAlpha(Color color, float alpha) { return color.WithAlpha(alpha); }
    /// Scales the size to fit the box, up or down, keeping its shape.
    static Vec2 FixedToMaxSize(float maxWidth, float maxHeight, float width, float height);
    static Color HexToColorConverter(std::string_view hex);
    static float ValidMinMax(float min, float value, float max);
    /// Where the first of `count` cells sits, so that the row is centred.
    static float GetFirstObjectPositionX(float cellWidth, int count) { return (count - 1) * -0.5f * cellWidth; }
    static float GetFirstObjectPositionY(float cellHeight, int count) { return (count - 1) * 0.5f * cellHeight; }
    /// True when both ends are 0; a zero end is open.
    static bool IsValidTime(std::int64_t start, std::int64_t time, std::int64_t end);
    /// True when `rate` reaches a whole number drawn from min to max, both included.
    static bool CheckRandom(int min, int max, int rate);

    // Objects, found by their name, which stands in for a tag
    template <class T>
    static T* FindObject(std::string_view tag) {
        SceneObject* found = FindObject(tag);
        return found ? found->Get<T>() : nullptr;
    }
    static SceneObject* FindObject(std::string_view tag) { return Scene::Get().Find(tag); }
    /// The sum of the local positions of the object and its ancestors but the topmost.
    static Vec2 GetRootPosition(const SceneObject& object);

    // JSON lists: `T::FromJson(const Json&)` reads each object
    template <class T>
    static std::vector<T> ParseToJsonData(std::string_view json) {
        std::vector<T> list;
        if (json.empty()) return list;
        const Json array = ParseArray(json);
        for (const Json& item : array.Items()) list.push_back(T::FromJson(item));
        return list;
    }
    /// A JSON file of the content, by its path, such as "story/STANDING_POSITION"; empty when there is none.
    template <class T>
    static std::vector<T> ParseToResourceJson(std::string_view path) {
        return ParseToJsonData<T>(LoadResourceJson(path));
    }
    /// Files of the framework's own bundles, plain or enciphered, which this game does not ship: always empty.
    template <class T>
    static std::vector<T> ParseToEncryptBundleJson(std::string_view bundle, std::string_view path) {
        return ParseToJsonData<T>(LoadBundleJson(bundle, path));
    }
    template <class T>
    static std::vector<T> ParseToBundleJson(std::string_view bundle, std::string_view path) {
        return ParseToJsonData<T>(LoadBundleJson(bundle, path));
    }

    // Animations, whose states stand in for the clips of a list
    static void PlayRandomAnimation(Animator& animation);
    static void PlayAnimation(Animator& animation, int index);
    /// The n-th state counted from 1, or empty.
    static std::string GetAnimationState(const Animator& animation, int n);
    /// Seconds of the first state of that name; 0 without one.
    static float GetAnimationLength(const Animator& animation, std::string_view clipName);
    /// Forgets what the animator plays: it goes back to its resting pose.
    static void ClearAnimationClip(Animator& animation);

    // Days and times, in epoch milliseconds
    /// True when `other` is 0; else whether the two fall on different days of the month, moved by the hours.
    static bool IsDifferentDay(std::int64_t time, std::int64_t other, int hoursOffset);
    static double GetRemainTime(std::int64_t time, std::int64_t other);

    // Screens and pictures
    /// A screen point in the units of the framework's design screen, from its centre.
    static Vec2 ConvertToUIPosition(Vec2 screenPoint);
    /// The vertical place (1 the top) at which a list shows the item.
    static float ScrollToVItem(ScrollView& scroll, const SceneObject& item);
    /// Whether the pointer is over something on the screen that takes touches.
    static bool IsPointerOverGameObject();
    /// Everything on the screen under the pointer that takes touches, topmost first.
    static std::vector<SceneObject*> GetTouchUIObjects();
    /// The object under the pointer in the world, or null.
    static SceneObject* GetTouchObject2D();
    static Bitmap CopyTexture(const Bitmap& texture);
    /// Lays `added` over `base` with its lower left corner at (x, y), by the added pixels' alpha; what falls outside
    /// the base is left out.
    static Bitmap CombineTextures(const Bitmap& base, const Bitmap& added, int x, int y);

    // The system
    /// Opens the address; `onResume` runs when the game has the focus again.
    void OpenURL(const std::string& address, Callback<> onResume = {});
    void OnApplicationFocusEvent(bool hasFocus);
    static void KillApp();
    std::string Clipboard() const;
    void SetClipboard(const std::string& text) const;
    /// A random 128-bit identifier in Base64, without "/".
    static std::string GetNewGuid();
    /// A mail link with the player's id, the device and the versions above the body.
    static std::string SendToMail(std::string_view address, std::string_view subject, std::string_view body,
                                  std::string_view userId, std::string_view bundleVersion);
    static std::string EscapeURL(std::string_view text);

    // Ciphers: the text gzipped, then AES in CBC with PKCS #7 padding; key and vector in Base64
    static std::vector<unsigned char> EncryptBytes(std::string_view text, std::string_view key, std::string_view iv);
    static std::vector<unsigned char> EncryptBytes(const std::vector<unsigned char>& bytes, std::string_view key,
                                                   std::string_view iv);
    /// Empty when the key does not fit or the bytes are damaged.
    static std::string DecryptBytes(const std::vector<unsigned char>& bytes, std::string_view key, std::string_view iv);
    /// Gunzips UTF-8 text; empty when the bytes are not gzip.
    static std::string DecryptString(const std::vector<unsigned char>& bytes);

private:
    static Json ParseArray(std::string_view json);
    static std::string LoadResourceJson(std::string_view path);
    Callback<> m_OpenURLCallback;
    static std::string LoadBundleJson(std::string_view bundle, std::string_view path);
};

/// Small helpers on texts.
namespace StringExtension {
/// At least one character, ASCII letters and digits only.
bool IsEnglishAndNumber(std::string_view text);
/// Digits only; the empty text counts.
bool IsNumbers(std::string_view text);
/// A 32-bit whole number with thousands groups; any other text unchanged.
std::string ParseToCashFormat(std::string_view text);
std::string GetFileName(std::string_view text);
std::string LastOfSlashString(std::string_view text);
std::string AppendLastSlash(std::string_view text);
/// From "RRGGBB", with or without "#".
Color ToColor(std::string_view hex);
template <NamedEnum Enum>
std::string ToInvariantCultureString(Enum value) {
    return EnumName(value);
}
}  // namespace StringExtension

/// Calendar times and epoch milliseconds, rounded half to even. The game's calendar times are the device's wall clock.
namespace TimeExtension {
std::int64_t ParseToEpoch(const DateTime& utc);
std::int64_t ParseToLocalEpoch(const DateTime& utc);
DateTime ParseToUtcTime(std::int64_t epochMilliseconds);
std::int64_t ParseToLocalDT(std::int64_t epochMilliseconds);
std::int64_t ParseToKoreanDT(std::int64_t epochMilliseconds);
}  // namespace TimeExtension

/// Enumerations by name and by number.
namespace EnumExtension {
template <NamedEnum Enum>
Enum Parse(int value) {
    return static_cast<Enum>(value);
}
/// The zero value for a name that the enumeration lacks.
template <NamedEnum Enum>
Enum Parse(std::string_view name) {
    return ParseEnum<Enum>(name).value_or(static_cast<Enum>(0));
}
template <NamedEnum Enum>
bool IsDefined(int value) {
    return EnumTableOf<Enum>().Find(value) != nullptr;
}
template <NamedEnum Enum>
bool IsDefined(std::string_view name) {
    return ParseEnum<Enum>(name).has_value();
}
/// Its place among the values in ascending order; 0 when absent.
template <NamedEnum Enum>
int ToIndex(Enum value) {
    std::vector<int> values;
    for (const EnumTable::Entry& entry : EnumTableOf<Enum>().Entries()) values.push_back(entry.value);
    std::sort(values.begin(), values.end());
    const auto found = std::find(values.begin(), values.end(), static_cast<int>(value));
    return found == values.end() ? 0 : static_cast<int>(found - values.begin());
}
}  // namespace EnumExtension

/// Plays the animator's state named like the value, and tells whether it has one.
namespace AnimationExtension {
bool PlayState(Animator& animation, std::string_view name);
template <NamedEnum Enum>
bool Play(Animator& animation, Enum value) {
    return PlayState(animation, EnumName(value));
}
}  // namespace AnimationExtension

/// The framework's log lines, and its checks of development builds.
namespace VtDebug {
bool isDebugBuild();
void Log(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);
/// Raises an error when the condition is false.
void Assert(bool condition);
}  // namespace VtDebug

/// Shuffles from the back, each swap drawn uniformly.
namespace ListExtension {
int NextIndex(int count);
template <class List>
void Shuffle(List& list) {
    for (int n = static_cast<int>(list.size()); n >= 2; --n) std::swap(list[NextIndex(n)], list[n - 1]);
}
}  // namespace ListExtension

}  // namespace Vantreole
