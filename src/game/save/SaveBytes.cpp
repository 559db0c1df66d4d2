#include "game/save/SaveBytes.h"

#include <flatbuffers/minireflect.h>

#include <cmath>

#include "core/Json.h"
#include "core/Log.h"
#include "game/save/file/SaveTables.h"

namespace {

using namespace SaveFormat;
using Root = Value<const Data::UserData*>;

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
    return {reinterpret_cast<const char*>(out.builder.GetBufferPointer()), out.builder.GetSize()};
}

bool SaveBytes::Verify(std::string_view bytes) {
    if (!IsWellFormed(bytes)) return false;
    const Data::UserData& root = *Data::GetUserData(Start(bytes));
    return BigInt::Parse(flatbuffers::GetString(root.money())) && root.optiondata() && root.stageidx() > 0 &&
           IsDefined(static_cast<GameType>(root.lastmode()));
}

std::optional<PlayerState> SaveBytes::Read(std::string_view bytes) {
    if (!Verify(bytes)) return std::nullopt;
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
