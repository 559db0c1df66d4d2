#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "core/Json.h"
#include "engine/scene/Scene.h"
#include "game/frame/Singleton.h"

class Animator;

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
    /// A file of the framework's own bundles, which this game does not ship: always empty.
    template <class T>
    static std::vector<T> ParseToBundleJson(std::string_view bundle, std::string_view path) {
        return ParseToJsonData<T>(LoadBundleJson(bundle, path));
    }

    // Animations, whose states stand in for the clips of a list
    static void PlayRandomAnimation(Animator& animation);
    static void PlayAnimation(Animator& animation, int index);
    /// The n-th state counted from 1, or empty.
    static std::string GetAnimationState(const Animator& animation, int n);

    // The system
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
}  // namespace StringExtension

/// Shuffles from the back, each swap drawn uniformly.
namespace ListExtension {
int NextIndex(int count);
template <class List>
void Shuffle(List& list) {
    for (int n = static_cast<int>(list.size()); n >= 2; --n) std::swap(list[NextIndex(n)], list[n - 1]);
}
}  // namespace ListExtension

}  // namespace Vantreole
