/*
 * Gathers helpers for sizes, colours, chance, JSON, animations, times, pictures, links, ciphers
 * and texts. They are nearly all stateless; the exception is the callback that OpenURL stores
 * until the game regains the focus. Sealed text passes through gzip and then AES, and is opened in
 * the reverse order. The time helpers all work in epoch milliseconds and share the conversions to
 * and from DateTime ticks.
 */
#include "game/frame/UtilManager.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/Crypto.h"
#include "core/DateTime.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/platform/Desktop.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScrollView.h"
#include "game/data/studio/ResourceManager.h"
#include "game/frame/GameManager.h"

namespace Vantreole {
namespace {

// 15 is zlib's largest window; adding 16 makes zlib write and expect a gzip header and trailer in
// place of its own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr std::size_t kGuidBytes = 16;

std::string Gzip(std::string_view text) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream, since the bound depends on its settings. With
    // that much room a single deflate call with Z_FINISH can take the whole text.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // `total_out` is the length really written; the rest of the buffer is still zero bytes.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Unpacks in pieces of 4096 bytes, because the unpacked size is not known beforehand.
std::optional<std::string> Gunzip(std::string_view bytes) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[4096];
    int status = Z_OK;
    // Ends on Z_STREAM_END or on an error. Input that is cut short also ends it: once inflate can
    // make no progress it returns Z_BUF_ERROR.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    // Only a complete stream, whose checksum inflate has verified, counts; text unpacked before an
    // error is thrown away.
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

/// The cipher with a key and a vector in base64. Nothing when either is not base64 or does not fit.
std::optional<std::string> Aes(bool encrypt, std::string_view bytes, std::string_view key64, std::string_view iv64) {
    const std::optional<std::string> key = Crypto::Base64Decode(key64);
    const std::optional<std::string> iv = Crypto::Base64Decode(iv64);
    if (!key || !iv) return std::nullopt;
    return Crypto::AesCbc(encrypt, bytes, *key, *iv);
}

std::vector<unsigned char> ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

// The smaller of the two ratios is used, so neither side leaves the box: 200 x 100 in a box of 100
// x 100 has ratios 0.5 and 1 and becomes 100 x 50.
Vec2 UtilManager::FixedToMaxSize(float maxWidth, float maxHeight, float width, float height) {
    if (width == maxWidth && height == maxHeight) return {width, height};
    const float scale = std::min(maxWidth / width, maxHeight / height);
    return {width * scale, height * scale};
}

// A pair that the text is too short for gives 0: "#FF80" becomes red 1, green 128 / 255 and blue
// 0. Alpha is always 1, and anything after the sixth digit is ignored. The pairs must be hex
// digits, as std::stoi throws on text that it cannot read.
Color UtilManager::HexToColorConverter(std::string_view hex) {
    if (hex.starts_with('#')) hex.remove_prefix(1);
    const auto channel = [&](std::size_t at) {
        return at + 2 <= hex.size() ? static_cast<float>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)) / 255
                                    : 0.0f;
    };
    return {channel(0), channel(2), channel(4), 1};
}

// The lower limit is applied last, so it wins when the limits cross: a min of 5, a value of 3 and
// a max of 1 give 5.
float UtilManager::ValidMinMax(float min, float value, float max) {
    return std::max(min, std::min(value, max));
}

// Both ends belong to the span. With a start of 100 and an end of 0, a time of 99 is refused,
// while 100 and everything later is accepted.
bool UtilManager::IsValidTime(std::int64_t start, std::int64_t time, std::int64_t end) {
    if (start == 0 && end == 0) return true;
    if (start != 0 && time < start) return false;
    return end == 0 || end >= time;
}

// With 1, 100 and a rate of 30, 30 of the 100 possible draws succeed. From 0 to 100 there are 101
// draws, and a rate of 0 still succeeds on one of them. Equal limits always fail, whatever the
// rate.
bool UtilManager::CheckRandom(int min, int max, int rate) {
    return min < max && rate >= Random::Range(min, max + 1);
}

// An object without a parent is itself the topmost and gives (0, 0). Only positions are added up;
// scale and rotation play no part.
Vec2 UtilManager::GetRootPosition(const SceneObject& object) {
    Vec2 sum{0, 0};
    for (const SceneObject* step = &object; step && step->Parent(); step = step->Parent()) sum += step->LocalPosition();
    return sum;
}

Json UtilManager::ParseArray(std::string_view json) {
    // This text is for JSON that parses but is something other than an array.
    std::string error = "not a JSON array";
    const std::optional<Json> parsed = Json::Parse(json, &error);
    if (parsed && parsed->IsArray()) return *parsed;
    Log::Warning("A JSON list cannot be read: " + error);
    // The caller gets an empty array, so a damaged list reads as a list with no items.
    return Json::Array();
}

std::string UtilManager::LoadResourceJson(std::string_view path) {
    return ResourceManager::LoadResourceJson(path).value_or("");
}

float UtilManager::GetAnimationLength(const Animator& animation, std::string_view clipName) {
    return animation.HasState(clipName) ? animation.StateLength(clipName) : 0;
}

void UtilManager::ClearAnimationClip(Animator& animation) {
    animation.Rebind();
}

bool AnimationExtension::PlayState(Animator& animation, std::string_view name) {
    if (!animation.HasState(name)) return false;
    animation.PlayFromStart(name);
    return true;
}

std::string UtilManager::LoadBundleJson(std::string_view bundle, std::string_view path) {
    return ResourceManager::LoadBundleJson(bundle, path).value_or("");
}

void UtilManager::PlayRandomAnimation(Animator& animation) {
    const std::vector<std::string> states = animation.StateNames();
    if (!states.empty()) animation.PlayFromStart(states[Random::Range(0, static_cast<int>(states.size()))]);
}

// `index` counts from 0, whereas GetAnimationState counts from 1: index 2 here is n = 3 there. An
// index out of range leaves the animator as it was.
void UtilManager::PlayAnimation(Animator& animation, int index) {
    const std::vector<std::string> states = animation.StateNames();
    if (index >= 0 && index < static_cast<int>(states.size())) animation.PlayFromStart(states[index]);
}

std::string UtilManager::GetAnimationState(const Animator& animation, int n) {
    const std::vector<std::string> states = animation.StateNames();
    return n >= 1 && n <= static_cast<int>(states.size()) ? states[n - 1] : "";
}

namespace {

// A tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerMillisecond = 10'000;
// Korean time is UTC+9 all year, so a constant is enough.
constexpr std::int64_t kKoreaOffsetMilliseconds = 9LL * 60 * 60 * 1000;

DateTime FromEpochMilliseconds(std::int64_t milliseconds) {
    return DateTime(DateTime::UnixEpoch().Ticks() + milliseconds * kTicksPerMillisecond);
}

// 25,000 ticks are 2.5 milliseconds and round to 2, while 35,000 ticks round to 4.
std::int64_t ToEpochMilliseconds(const DateTime& time) {
    const std::int64_t ticks = time.Ticks() - DateTime::UnixEpoch().Ticks();
    // Half to even, on the ticks below a millisecond.
    std::int64_t whole = ticks / kTicksPerMillisecond;
    std::int64_t rest = ticks % kTicksPerMillisecond;
    // Division truncates towards zero, so times before 1970 leave a negative rest. It is moved
    // into 0 to 9,999 so that the rounding below works for both signs: -15,000 ticks give -1 and
    // -5,000, then -2 and 5,000, and the tie stays at the even -2.
    if (rest < 0) {
        rest += kTicksPerMillisecond;
        --whole;
    }
    if (rest * 2 > kTicksPerMillisecond || (rest * 2 == kTicksPerMillisecond && whole % 2 != 0)) ++whole;
    return whole;
}

std::int64_t LocalOffsetMilliseconds() {
    return Time::DeviceUtcOffset().Ticks() / kTicksPerMillisecond;
}

// Channels from 0 to 1 that are not multiplied by alpha, unlike those in a bitmap's pixels.
struct Straight {
    float r, g, b, a;
};

// Divides the alpha back out: in 0x80400000 red is 64 and alpha 128, which gives 0.5. A fully
// transparent pixel has no colour to recover and gives 0, which also avoids dividing by zero.
Straight Unpack(std::uint32_t pixel) {
    const float a = static_cast<float>(pixel >> 24) / 255;
    const auto channel = [&](int shift) {
        const float value = static_cast<float>(pixel >> shift & 0xFF) / 255;
        return a > 0 ? value / a : 0.0f;
    };
    return {channel(16), channel(8), channel(0), a};
}

std::uint32_t Pack(Straight colour) {
    const auto byte = [](float value) {
        // The cast cuts off the fraction, so adding 0.5 rounds to the nearest. The clamp keeps a
        // value from spilling into the neighbouring channel's bits.
        return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
    };
    return byte(colour.a) << 24 | byte(colour.r * colour.a) << 16 | byte(colour.g * colour.a) << 8 |
           byte(colour.b * colour.a);
}

}  // namespace

// ParseToUtcTime adds the device's offset, so with no shift the day changes at local midnight. An
// `hoursOffset` of -5 moves the change to 05:00: 04:59 becomes 23:59 of the day before, and 05:00
// becomes 00:00.
bool UtilManager::IsDifferentDay(std::int64_t time, std::int64_t other, int hoursOffset) {
    if (other == 0) return true;
    const std::int64_t shift = static_cast<std::int64_t>(hoursOffset) * 60 * 60 * 1000;
    return TimeExtension::ParseToUtcTime(time + shift).Day() != TimeExtension::ParseToUtcTime(other + shift).Day();
}

// In seconds, and positive while `other` is still ahead: 1000 and 3500 give 2.5.
double UtilManager::GetRemainTime(std::int64_t time, std::int64_t other) {
    return static_cast<double>(other - time) / 1000;
}

// Takes the point's share of the device screen and lays it over the span from -half to half. With
// a half of (400, 200), the point (250, 500) on a 1000 x 500 screen has shares 0.25 and 1 and
// lands at (-200, 200). Points off the screen are held to its edge, and a screen without a size
// gives the lower left corner.
Vec2 UtilManager::ConvertToUIPosition(Vec2 screenPoint) {
    const GameManager& layers = *GameManager::Instance();
    const Vec2 half{layers.GameScreenSize.x * layers.Ratio.x * 0.5f, layers.GameScreenSize.y * layers.Ratio.y * 0.5f};
    const Vec2 device = layers.DeviceScreenSize;
    if (device.x <= 0 || device.y <= 0) return -half;
    const Vec2 share{std::clamp(screenPoint.x / device.x, 0.0f, 1.0f),
                     std::clamp(screenPoint.y / device.y, 0.0f, 1.0f)};
    return Vec2(2 * half.x * share.x, 2 * half.y * share.y) - half;
}

float UtilManager::ScrollToVItem(ScrollView& scroll, const SceneObject& item) {
    // The sizes read below are only right once the layout is up to date.
    LayoutElement::RebuildNow(scroll.Object());
    const float range = scroll.Content().Size().y - scroll.Object().Size().y;
    // The content fits in the view, so there is nothing to scroll.
    if (range <= 0) return 1;
    // With content of 1000 in a view of 400 the range is 600. An item at y = -400 with a height of
    // 100 gives 300 / 600, so the place is 0.5. Items near the top give a negative share and are
    // held at 1.
    const float p = (std::abs(item.LocalPosition().y) - item.Size().y) / range;
    return p < 0 ? 1 : 1 - std::min(p, 1.0f);
}

bool UtilManager::IsPointerOverGameObject() {
    return Pointers::IsOverUI(Input::Get().PointerPosition());
}

std::vector<SceneObject*> UtilManager::GetTouchUIObjects() {
    return Pointers::RayCast(Input::Get().PointerPosition());
}

SceneObject* UtilManager::GetTouchObject2D() {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    BoxCollider* hit = BoxCollider::At(camera->ScreenToWorldPoint(Input::Get().PointerPosition()));
    return hit ? &hit->Object() : nullptr;
}

Bitmap UtilManager::CopyTexture(const Bitmap& texture) {
    return texture;
}

Bitmap UtilManager::CombineTextures(const Bitmap& base, const Bitmap& added, int x, int y) {
    Bitmap combined = base;
    for (int row = 0; row < added.height; ++row) {
        for (int column = 0; column < added.width; ++column) {
            const int bx = x + column;
            // Rows run from the top in memory; the offset counts from the bottom, as screen points do.
            const int by = base.height - 1 - (y + (added.height - 1 - row));
            // This has to come before the pixel is indexed, as the offset may put parts of the
            // added picture outside the base.
            if (bx < 0 || by < 0 || bx >= base.width || by >= base.height) continue;
            std::uint32_t& target = combined.pixels[static_cast<std::size_t>(by * base.width + bx)];
            const Straight over = Unpack(added.pixels[static_cast<std::size_t>(row * added.width + column)]);
            const Straight under = Unpack(target);
            // Alpha is mixed with the same weight as the colours: alpha 0.5 over an opaque pixel
            // gives 1 + (0.5 - 1) * 0.5 = 0.75.
            const float t = std::clamp(over.a, 0.0f, 1.0f);
            target = Pack({under.r + (over.r - under.r) * t, under.g + (over.g - under.g) * t,
                           under.b + (over.b - under.b) * t, under.a + (over.a - under.a) * t});
        }
    }
    return combined;
}

// A single callback is kept, so a second call before the game has the focus again replaces the
// first one's. The listener is added before the address is opened, so that the change of focus
// this causes cannot be missed.
void UtilManager::OpenURL(const std::string& address, Callback<> onResume) {
    m_OpenURLCallback = std::move(onResume);
    if (m_OpenURLCallback) {
        GameManager::OnApplicationFocusEvent().Add(m_OpenURLCallback.BoundTo(),
                                                   [this](bool hasFocus) { OnApplicationFocusEvent(hasFocus); });
    }
    Desktop::OpenUrl(address);
}

void UtilManager::OnApplicationFocusEvent(bool hasFocus) {
    // Losing the focus, as when the browser comes to the front, is not yet the return that the
    // callback waits for.
    if (!hasFocus) return;
    // Removed before the callback runs, while it still tells its owner. A callback that opens
    // another address can then register anew without losing that listener here.
    if (m_OpenURLCallback) GameManager::OnApplicationFocusEvent().Remove(m_OpenURLCallback.BoundTo());
    m_OpenURLCallback.CallOnce();
}

void UtilManager::KillApp() {
    Engine::Get().RequestQuit();
}

std::string UtilManager::Clipboard() const {
    return ::Clipboard::Get();
}

void UtilManager::SetClipboard(const std::string& text) const {
    ::Clipboard::Set(text);
}

// 16 bytes make 24 Base64 characters, and each "/" dropped shortens that, so the length varies.
// "+" and "=" can remain, so the result needs EscapeURL before it goes into an address.
std::string UtilManager::GetNewGuid() {
    std::string guid = Crypto::Base64Encode(Crypto::SecureRandomBytes(kGuidBytes));
    std::erase(guid, '/');
    return guid;
}

std::string UtilManager::EscapeURL(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // A plain char may be negative, which std::isalnum does not accept. Working byte by byte
        // turns a UTF-8 "é" into %C3%A9, and a space becomes %20.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

std::string UtilManager::SendToMail(std::string_view address, std::string_view subject, std::string_view body,
                                    std::string_view userId, std::string_view bundleVersion) {
    const std::string text = fmt::format(
        "USER ID : {}\nOS : Linux\nDEVICE MODEL : desktop/desktop/Desktop\nAPP VERSION : 1\nPATH VERSION : {}\n\n{}",
        userId, bundleVersion, body);
    // Subject and text are escaped because a raw "&" or line break would end the field early. The
    // address goes in as it is.
    return fmt::format("mailto:{}?subject={}&body={}", address, EscapeURL(subject), EscapeURL(text));
}

// Gzips the text and hands it to the overload for bytes, which enciphers without compressing.
// DecryptBytes always gunzips, so bytes given directly to that overload can be read back with it
// only if they are gzip already.
std::vector<unsigned char> UtilManager::EncryptBytes(std::string_view text, std::string_view key, std::string_view iv) {
    return EncryptBytes(ToBytes(Gzip(text)), key, iv);
}

std::vector<unsigned char> UtilManager::EncryptBytes(const std::vector<unsigned char>& bytes, std::string_view key,
                                                     std::string_view iv) {
    const std::string_view plain(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ToBytes(Aes(true, plain, key, iv).value_or(""));
}

std::string UtilManager::DecryptBytes(const std::vector<unsigned char>& bytes, std::string_view key,
                                      std::string_view iv) {
    const std::string_view sealed(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::optional<std::string> opened = Aes(false, sealed, key, iv);
    // The cipher is undone first and the gzip layer second, the reverse of how the text was
    // sealed.
    return opened ? DecryptString(ToBytes(*opened)) : "";
}

std::string UtilManager::DecryptString(const std::vector<unsigned char>& bytes) {
    return Gunzip({reinterpret_cast<const char*>(bytes.data()), bytes.size()}).value_or("");
}

namespace StringExtension {

bool IsEnglishAndNumber(std::string_view text) {
    // std::ranges::all_of is true for an empty text, so that case is ruled out separately.
    return !text.empty() &&
           std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool IsNumbers(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string ParseToCashFormat(std::string_view text) {
    const std::optional<std::int64_t> number = Text::ParseInt64(text);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return std::string(text);
    }
    // The sign is left off while grouping, so that "-123456" does not become "-,123,456". Negating
    // in 64 bits also holds for the smallest 32-bit number.
    std::string digits = std::to_string(*number < 0 ? -*number : *number);
    // Runs from the back, so a comma already inserted does not shift the places still to come:
    // "1234567" becomes "1234,567" and then "1,234,567". Stopping above 0 keeps a comma from
    // leading the number.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return *number < 0 ? "-" + digits : digits;
}

std::string GetFileName(std::string_view text) {
    if (text.find('/') == std::string_view::npos) return std::string(text);
    std::string_view last = text.substr(text.rfind('/') + 1);
    if (last.find('\\') == std::string_view::npos) return std::string(last);
    last = last.substr(last.rfind('\\') + 1);
    return std::string(last.substr(0, last.rfind('.')));
}

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned. A
// text that ends in a slash gives an empty one.
std::string LastOfSlashString(std::string_view text) {
    return std::string(text.substr(text.rfind('/') + 1));
}

std::string AppendLastSlash(std::string_view text) {
    // The empty text stays empty, so a missing folder does not turn into the root "/".
    if (text.empty() || text.ends_with('/')) return std::string(text);
    return std::string(text) + "/";
}

}  // namespace StringExtension

Color StringExtension::ToColor(std::string_view hex) {
    return UtilManager::HexToColorConverter(hex);
}

std::int64_t TimeExtension::ParseToEpoch(const DateTime& utc) {
    return ToEpochMilliseconds(utc);
}

std::int64_t TimeExtension::ParseToLocalEpoch(const DateTime& utc) {
    return ToEpochMilliseconds(utc) + LocalOffsetMilliseconds();
}

// The result is the device's wall clock: epoch 0 on a device at +9 hours gives 09:00 on 1 January
// 1970. ParseToEpoch does not take the offset off again, so passing the result through it gives
// the input plus the offset.
DateTime TimeExtension::ParseToUtcTime(std::int64_t epochMilliseconds) {
    return FromEpochMilliseconds(epochMilliseconds + LocalOffsetMilliseconds());
}

std::int64_t TimeExtension::ParseToLocalDT(std::int64_t epochMilliseconds) {
    return epochMilliseconds + LocalOffsetMilliseconds();
}

std::int64_t TimeExtension::ParseToKoreanDT(std::int64_t epochMilliseconds) {
    return epochMilliseconds + kKoreaOffsetMilliseconds;
}

bool VtDebug::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void VtDebug::Log(const std::string& text) {
    ::Log::Info(text);
}

void VtDebug::LogWarning(const std::string& text) {
    ::Log::Warning(text);
}

void VtDebug::LogError(const std::string& text) {
    ::Log::Error(text);
}

// A failed check is only logged, in every build, and the caller carries on, so code after it must
// cope with a false condition.
void VtDebug::Assert(bool condition) {
    if (!condition) ::Log::Error("A framework check failed");
}

// `count` itself is never drawn, so the result is a valid index into a list of that length.
// Shuffle asks only for counts of 2 and more.
int ListExtension::NextIndex(int count) {
    return Random::Range(0, count);
}

}  // namespace Vantreole
