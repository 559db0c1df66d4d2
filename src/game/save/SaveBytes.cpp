#include "game/save/SaveBytes.h"

#include <flatbuffers/minireflect.h>
#include <zlib.h>

#include <cmath>

#include "core/Json.h"
#include "core/Log.h"
#include "game/save/file/SaveTables.h"

namespace {

using namespace SaveFormat;
using Root = Value<const Data::UserData*>;

/// A save ends with this mark and the CRC-32 of the bytes before it, least significant byte first, so that damage that
/// leaves the buffer well formed is seen. A save without it is one of an older version, read as it always was; the
/// buffer's readers, the schema compiler among them, never look past the buffer's end.
constexpr std::string_view kChecksumMark = "VKc1";
constexpr std::size_t kTrailerSize = kChecksumMark.size() + 4;

std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t sum = crc32(0, nullptr, 0);
    // In pieces, as zlib counts lengths in an unsigned int.
    constexpr std::size_t kPiece = 1 << 30;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::string_view piece = bytes.substr(at, kPiece);
        sum = crc32(sum, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
    }
    return sum;
}

std::string TrailerOf(std::string_view buffer) {
    const std::uint32_t sum = Checksum(buffer);
    std::string trailer(kChecksumMark);
    for (int byte = 0; byte < 4; ++byte) trailer += static_cast<char>((sum >> (8 * byte)) & 0xff);
    return trailer;
}

/// The buffer of a save, without its checksum; nothing when the checksum does not match.
std::optional<std::string_view> BufferOf(std::string_view bytes) {
    if (bytes.size() < kTrailerSize || bytes.substr(bytes.size() - kTrailerSize, kChecksumMark.size()) != kChecksumMark)
        return bytes;
    const std::string_view buffer = bytes.substr(0, bytes.size() - kTrailerSize);
    if (bytes.substr(buffer.size()) != TrailerOf(buffer)) return std::nullopt;
    return buffer;
}

const std::uint8_t* Start(std::string_view bytes) {
    return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

bool IsWellFormed(std::string_view bytes) {
    if (bytes.size() >= FLATBUFFERS_MAX_BUFFER_SIZE) return false;
    flatbuffers::Verifier::Options options;
    // No real save has more tables than bytes. A crafted one can, by listing the same table over and over.
    options.max_tables = static_cast<flatbuffers::uoffset_t>(bytes.size());
    options.check_alignment = false;
    flatbuffers::Verifier verifier(Start(bytes), bytes.size(), options);
    return Data::VerifyUserDataBuffer(verifier);
}

/// Whether a buffer without its checksum is well formed and holds a playable game.
bool VerifyBuffer(std::string_view bytes) {
    if (!IsWellFormed(bytes)) return false;
    const Data::UserData& root = *Data::GetUserData(Start(bytes));
    return BigInt::Parse(flatbuffers::GetString(root.money())) && root.optiondata() && root.stageidx() > 0 &&
           IsDefined(static_cast<GameType>(root.lastmode()));
}

/// The schema compiler's text, made strict JSON whatever a damaged save held: JSON has no infinity, and its texts
/// are UTF-8.
struct JsonVisitor : flatbuffers::ToStringVisitor {
    JsonVisitor() : ToStringVisitor("", /*quotes=*/true, /*indent=*/"") {}

    void Float(float x) override {
        if (std::isfinite(x)) {
            ToStringVisitor::Float(x);
        } else {
            s += "null";
        }
    }
    void Double(double x) override {
        if (std::isfinite(x)) {
            ToStringVisitor::Double(x);
        } else {
            s += "null";
        }
    }
    void String(const flatbuffers::String* text) override { s += Json(text->str()).Dump(); }
};

}  // namespace

std::string SaveBytes::Write(PlayerState& state) {
    Output out;
    out.builder.Finish(Root::Write(out, state));
    std::string bytes(reinterpret_cast<const char*>(out.builder.GetBufferPointer()), out.builder.GetSize());
    return bytes + TrailerOf(bytes);
}

bool SaveBytes::Verify(std::string_view bytes) {
    const std::optional<std::string_view> buffer = BufferOf(bytes);
    return buffer && VerifyBuffer(*buffer);
}

std::optional<PlayerState> SaveBytes::Read(std::string_view whole) {
    const std::optional<std::string_view> buffer = BufferOf(whole);
    if (!buffer) {
        Log::Warning("A save is damaged: its checksum does not match its bytes");
        return std::nullopt;
    }
    const std::string_view bytes = *buffer;
    if (!VerifyBuffer(bytes)) return std::nullopt;
    std::optional<PlayerState> state(std::in_place);
    // Another writer may store a repeated text once, so a sound save can hold somewhat more than its size.
    Input in{.allowance = 4 * bytes.size()};
    try {
        Root::Read(in, Data::GetUserData(Start(bytes)), *state);
    } catch (const DamagedSave& damage) {
        Log::Warning(std::string("A save is damaged: ") + damage.what());
        state.reset();
    }
    return state;
}

std::string SaveBytes::ToJson(PlayerState& state) {
    Output out;
    out.keepEmptyLists = true;
    out.builder.ForceDefaults(true);
    out.builder.Finish(Root::Write(out, state));
    JsonVisitor json;
    flatbuffers::IterateFlatBuffer(out.builder.GetBufferPointer(), Data::UserDataTypeTable(), &json);
    return json.s;
}
