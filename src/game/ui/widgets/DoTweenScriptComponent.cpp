/*
 * Turns steps written as text into one tween sequence on the component's object. The parser fills
 * the step list, `InitSequence` walks it in order and appends a tween, or a callback and a wait,
 * for the steps it keeps, and the play controls then act on the result through one shared handle.
 * Restart and Play are gated by two flags: one says that a sequence was built, the other that it
 * has been killed since.
 */
#include "game/ui/widgets/DoTweenScriptComponent.h"

#include <sstream>

#include "engine/scene/SceneObject.h"
#include "engine/tween/AnimatedField.h"
#include "engine/tween/Tweens.h"

REGISTER_COMPONENT(DoTweenScriptComponent);

namespace {

bool TakesPair(DoTweenScriptComponent::Type type) {
    using Type = DoTweenScriptComponent::Type;
    return type == Type::Position || type == Type::LocalPosition || type == Type::Scale;
}

}  // namespace

// Words are read by position, with the extras in any order at the end: "MoveY 40 0.3 OutBack
// delay=0.5" gives Value 40, Duration 0.3, that ease and Delay 0.5. Fields are written as they are
// read, so a false return can leave `info` partly filled.
bool ParseField(std::string_view text, DoTweenScriptComponent::DoTweenInfo& info) {
    std::istringstream words{std::string(text)};
    std::string type;
    if (!(words >> type) || !ParseField(type, info.TweenType)) return false;
    if (info.TweenType == DoTweenScriptComponent::Type::DelayCallback) {
        // Only its wait after the call.
    } else if (TakesPair(info.TweenType)) {
        if (!(words >> info.To.x >> info.To.y)) return false;
    } else if (!(words >> info.Value)) {
        return false;
    }
    if (!(words >> info.Duration)) return false;
    std::string extra;
    while (words >> extra) {
        // The prefix is six characters long, so "delay=0.5" leaves "0.5" to parse.
        if (extra.starts_with("delay=")) {
            if (!ParseField(std::string_view(extra).substr(6), info.Delay)) return false;
        } else if (!ParseField(extra, info.EaseType)) {
            return false;
        }
    }
    return true;
}

void DoTweenScriptComponent::Describe(Fields& fields) {
    fields.Value("steps", Tweens);
    fields.Value("loop", LoopType);
    fields.Value("auto-play", AutoPlay);
    fields.Method("Restart", [this] { Restart(); });
}

// Activation replays a one-shot from its first step; looping sequences are not touched here.
void DoTweenScriptComponent::OnActivate() {
    if (isInit && LoopType == Loop::Once && AutoPlay) Restart();
}

// The pointer leads into `Tweens`, so it goes stale once that vector reallocates. Edits made
// through it show only after `InitSequence`.
DoTweenScriptComponent::DoTweenInfo* DoTweenScriptComponent::GetInfo(int index) {
    return index >= 0 && index < TweensLength() ? &Tweens[static_cast<std::size_t>(index)] : nullptr;
}

Tween DoTweenScriptComponent::StepOf(const DoTweenInfo& info) {
    SceneObject& self = Object();
    switch (info.TweenType) {
        case Type::Position: return Tweens::Move(self, info.To, info.Duration);
        case Type::LocalPosition: return Tweens::LocalMove(self, info.To, info.Duration);
        case Type::Alpha: return Tweens::Fade(self, info.Value, info.Duration);
        case Type::MoveY: return Tweens::MoveY(self, info.Value, info.Duration);
        case Type::MoveX: return Tweens::MoveX(self, info.Value, info.Duration);
        case Type::LocalMoveY: return Tweens::LocalMoveY(self, info.Value, info.Duration);
        case Type::LocalMoveX: return Tweens::LocalMoveX(self, info.Value, info.Duration);
        case Type::Scale: return Tweens::Scale(self, info.To, info.Duration);
        case Type::ScaleY: return Tweens::ScaleY(self, info.Value, info.Duration);
        case Type::ScaleX: return Tweens::ScaleX(self, info.Value, info.Duration);
        case Type::Rotation: return Tweens::Rotate(self, info.Value, info.Duration);
        case Type::DelayCallback: break;
    }
    return {};
}

void DoTweenScriptComponent::Init() {
    if (!isInit) InitSequence();
}

void DoTweenScriptComponent::InitSequence() {
    // The old sequence goes first, or a rebuild would leave two of them driving the same object.
    seq.Kill();
    // Without auto-kill the sequence outlives its end, which `Restart` depends on.
    seq = Tweens::Sequence(this).SetAutoKill(false).Pause();
    for (const DoTweenInfo& info : Tweens) {
        // An alpha step on an object with no such field is dropped whole, its delay included, so
        // later steps start sooner.
        if (info.TweenType == Type::Alpha && !AnimatedField::Find(Object(), "alpha")) continue;
        if (info.Delay > 0) seq.AppendInterval(info.Delay);
        // The callback comes before the wait: "DelayCallback 0.3 delay=0.2" raises it at 0.2
        // seconds, and the next step starts at 0.5.
        if (info.TweenType == Type::DelayCallback) {
            seq.AppendCallback({this, [this] { Callback(); }});
            seq.AppendInterval(info.Duration);
            continue;
        }
        seq.Append(StepOf(info).SetEase(info.EaseType));
    }
    isInit = true;
    killed = false;
    if (Tweens.empty()) return;
    // Looping sequences start at once, whatever `AutoPlay` says.
    if (LoopType != Loop::Once) {
        seq.SetLoops(Tween::kForever, LoopType == Loop::Yoyo ? LoopType::Yoyo : LoopType::Restart).Play();
    } else if (AutoPlay) {
        seq.Play();
    }
}

void DoTweenScriptComponent::Restart() {
    if (isInit && !killed) seq.Restart();
}

void DoTweenScriptComponent::Play() {
    if (isInit && !killed) seq.Play();
}

void DoTweenScriptComponent::Pause() {
    seq.Pause();
}

// `isInit` stays true, so `Init` will not rebuild after this; it takes `InitSequence` to clear
// `killed`.
void DoTweenScriptComponent::Kill() {
    seq.Kill();
    killed = true;
}
