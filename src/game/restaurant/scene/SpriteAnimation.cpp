/*
 * Plays sprite sequences written as text in a template. ParseField turns each entry into an
 * AnimationInfo, Prepare converts frame lengths into end times on one shared clock, and PlayFrame
 * compares deltaTime with those end times to choose what Show draws. curInfo names the animation
 * that advances, while frameOwner and curSpriteInfo name the frame that is current; the two can
 * differ, which lets a frame stay current with nothing playing. Prepare has to run after a change
 * to a frame list, or the clock is checked against stale times.
 */
#include "game/restaurant/scene/SpriteAnimation.h"

#include <algorithm>

#include "core/Random.h"
#include "core/Text.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Image.h"
#include "game/data/ConfigSprites.h"

REGISTER_COMPONENT(SpriteAnimation);

namespace {

constexpr int kRandomIdlePercent = 15;
constexpr char kRandomIdle[] = "Idle_2";
constexpr char kCalmIdle[] = "Idle_1";
constexpr float kDefaultFrameTime = 0.1f;
constexpr double kWaitSeconds = 0.5;
constexpr std::string_view kCloneSuffix = "(Clone)";

// Searches again after each removal, so repeated suffixes go too: "Cat_1(Clone)(Clone)" becomes
// "Cat_1", the name that the atlas lookup in Prepare is given.
std::string WithoutClone(std::string name) {
    for (auto at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix)) {
        name.erase(at, kCloneSuffix.size());
    }
    return name;
}

Sprite FromAtlas(Config::AtlasType type, std::string_view name) {
    switch (type) {
        case Config::AtlasType::Character: return Config::GetCharacterImg(name);
        case Config::AtlasType::Common: return Config::GetCommonImg(name);
        case Config::AtlasType::Stage: return Config::GetStageImg(name);
    }
    return {};
}

}  // namespace

// Returns false on a missing colon, an unknown atlas, a bad frame time, an unknown sprite or an
// empty name. Past the colon check, value has already been reset and may be partly filled on
// failure. An entry with a name and no frames is accepted, so later code has to cope with an empty
// list.
bool ParseField(std::string_view text, SpriteAnimation::AnimationInfo& value) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    std::string head{Text::Trim(text.substr(0, colon))};
    value = {};
    // The markers are cut from the head in the order '@', '!', '>', each cut dropping the rest of
    // the string. "Hop>Idle@Common" gives the atlas Common, then the next animation "Idle", then
    // the name "Hop". The atlas therefore has to come last in the text.
    if (const std::size_t at = head.find('@'); at != std::string::npos) {
        const auto atlas = ParseEnum<Config::AtlasType>(head.substr(at + 1));
        if (!atlas) return false;
        value.atlasType = *atlas;
        head.erase(at);
    }
    if (const std::size_t bang = head.find('!'); bang != std::string::npos) {
        value.loop = false;
        head.erase(bang);
    }
    if (const std::size_t arrow = head.find('>'); arrow != std::string::npos) {
        value.loop = false;
        value.nextAniName = head.substr(arrow + 1);
        head.erase(arrow);
    }
    value.aniName = head;
    for (std::string_view frame : SplitFieldList(text.substr(colon + 1))) {
        SpriteAnimation::AniSpriteInfo info;
        if (const std::size_t star = frame.find('*'); star != std::string_view::npos) {
            if (!ParseField(frame.substr(star + 1), info.frameTime)) return false;
            frame = frame.substr(0, star);
        }
        info.sprite = SpriteLibrary::Get().Find(frame);
        if (!info.sprite) return false;
        value.list.push_back(std::move(info));
    }
    return !value.aniName.empty();
}

void SpriteAnimation::Describe(Fields& fields) {
    fields.OptionalLink("UINotiPosition", UINotiPosition);
    fields.OptionalLink("srenderer", srenderer);
    fields.OptionalLink("uiImg", uiImg);
    fields.Value("IsRandomPlayer", IsRandomPlayer);
    fields.Value("infos", infos);
    fields.Value("OnAwakePlayAniName", OnAwakePlayAniName);
    fields.Value("UIMode", UIMode);
    fields.Value("UINativeSize", UINativeSize);
    fields.TextMethod("Play", [this](const std::string& name) { Play(name); });
}

// The pointer leads into infos, so it must not be kept across a call that grows a frame list, such
// as SetSprite.
const SpriteAnimation::AniSpriteInfo* SpriteAnimation::CurrentFrame() const {
    if (frameOwner < 0 || curSpriteInfo < 0) return nullptr;
    return &infos[frameOwner].list[curSpriteInfo];
}

void SpriteAnimation::OnCreate() {
    managerAni = Object().Get<Animator>();
    if (!srenderer) srenderer = Object().Get<SpriteRenderer>();
    Prepare();
}

// Frames of 0.1 and 0.2 seconds get the end times 0.1 and 0.3, and a total of 0.3. The total
// restarts from zero, so running this again is harmless. Sprites are looked up in their atlas only
// once the config has loaded; before that they stay as parsed.
void SpriteAnimation::Prepare() {
    const bool rebind = Config::IsLoadComplete();
    for (AnimationInfo& info : infos) {
        info.TotalPlayTime = 0;
        for (AniSpriteInfo& frame : info.list) {
            info.TotalPlayTime += frame.frameTime;
            frame.sectionTime = info.TotalPlayTime;
            frame.type = info.atlasType;
            if (!rebind || !frame.sprite || frame.sprite.Name().empty()) continue;
            frame.sprite = FromAtlas(info.atlasType, WithoutClone(frame.sprite.Name()));
        }
    }
}

void SpriteAnimation::OnActivate() {
    Play(OnAwakePlayAniName);
    SetUIMode(UIMode);
    // Overrides the result of Play, which clears isPlay when there is no current frame.
    isPlay = true;
}

void SpriteAnimation::OnFrame() {
    PlayFrame(Time::Delta());
}

int SpriteAnimation::Find(std::string_view aniName) const {
    const auto found = std::find_if(infos.begin(), infos.end(),
                                    [aniName](const AnimationInfo& info) { return info.aniName == aniName; });
    return found == infos.end() ? -1 : static_cast<int>(found - infos.begin());
}

void SpriteAnimation::Play(std::string_view aniName) {
    if (const int found = Find(aniName); found >= 0) {
        curInfo = frameOwner = found;
        curSpriteInfo = infos[found].list.empty() ? -1 : 0;
        // Shown without telling OnChangeSprite; only PlayFrame reports changes.
        if (const AniSpriteInfo* first = CurrentFrame()) Show(*first, false);
    }
    playListSpriteIdx = 0;
    deltaTime = 0;
    isPlay = CurrentFrame() != nullptr;
}

void SpriteAnimation::Show(const AniSpriteInfo& frame, bool tell) {
    if (UIMode) {
        if (uiImg) {
            uiImg->SetSprite(frame.sprite);
            // Comes before the size is read below, so that the pivot check sees the size of the
            // new sprite.
            if (UINativeSize) uiImg->SetNativeSize();
            if (!infos.empty() && frame.sprite) {
                const Vec2 size = uiImg->Object().Size();
                if (size.x > 0 && size.y > 0) uiImg->Object().SetPivot(frame.sprite.Pivot());
                uiImg->Object().SetAnchoredPosition({0, 0});
            }
        }
    } else if (srenderer) {
        srenderer->sprite = frame.sprite;
    }
    if (tell) OnChangeSprite(frame.sprite);
}

void SpriteAnimation::PlayFrame(float timeDelta, const Callback<>& OnLoopComplete) {
    if (!isPlay) return;
    if (curInfo < 0) {
        deltaTime += timeDelta;
        return;
    }
    AnimationInfo& info = infos[curInfo];
    if (deltaTime > info.TotalPlayTime) {
        // A callback takes precedence over both looping and nextAniName.
        if (OnLoopComplete) {
            OnLoopComplete();
            isPlay = false;
        } else if (info.loop) {
            // PlayFrame leaves this idle again only through its nextAniName, so its entry has to
            // be one that does not loop.
            if (IsRandomPlayer && Random::Range(0, 100) < kRandomIdlePercent) return Play(kRandomIdle);
            frameOwner = curInfo;
            curSpriteInfo = info.list.empty() ? -1 : 0;
            if (const AniSpriteInfo* first = CurrentFrame()) Show(*first, true);
            playListSpriteIdx = 0;
            // Keeps the overshoot, so that loops do not drift longer than their total.
            deltaTime -= info.TotalPlayTime;
        } else if (!info.nextAniName.empty()) {
            Play(info.nextAniName);
        }
        // An animation that neither loops nor has a successor ends up here on every later call:
        // its last frame stays and isPlay remains true, so IsPlaying does not tell that it has
        // ended.
        return;
    }
    const AniSpriteInfo* frame = CurrentFrame();
    // The last frame's sectionTime equals TotalPlayTime, so its end is handled by the branch
    // above.
    if (frame && deltaTime > frame->sectionTime) {
        ++playListSpriteIdx;
        if (playListSpriteIdx >= static_cast<int>(info.list.size())) return;
        frameOwner = curInfo;
        curSpriteInfo = playListSpriteIdx;
        Show(info.list[curSpriteInfo], true);
    }
    deltaTime += timeDelta;
}

void SpriteAnimation::SetUIMode(bool value, Image* img) {
    UIMode = value;
    if (img) uiImg = img;
    if (uiImg) uiImg->Object().SetActive(value);
}

// Starts nothing by itself: the name is used at the next OnActivate. Random idles are turned off
// so that they cannot replace the forced animation.
void SpriteAnimation::SetForceAniName(std::string aniName) {
    OnAwakePlayAniName = std::move(aniName);
    IsRandomPlayer = false;
}

void SpriteAnimation::SetFever(bool value) {
    IsRandomPlayer = !value;
    OnAwakePlayAniName = value ? kRandomIdle : kCalmIdle;
    Play(OnAwakePlayAniName);
}

void SpriteAnimation::ShowAni() {
    if (managerAni) managerAni->PlayFromStart("Show");
}

std::string SpriteAnimation::GetFirstAniName() const {
    return infos.empty() ? std::string() : infos.front().aniName;
}

std::string SpriteAnimation::CurAniName() const {
    return curInfo < 0 ? std::string() : infos[curInfo].aniName;
}

// Adds up the frame times directly, so it does not depend on Prepare having run. An unknown name
// gives 0.
float SpriteAnimation::GetAniPlayTime(std::string_view aniName) const {
    const int found = Find(aniName);
    if (found < 0) return 0;
    float total = 0;
    for (const AniSpriteInfo& frame : infos[found].list) total += frame.frameTime;
    return total;
}

void SpriteAnimation::StopFirstSprite(std::string_view aniName) {
    const int found = Find(aniName);
    if (found < 0) return;
    // Its first frame becomes the current one, with no animation to advance it.
    curInfo = -1;
    frameOwner = found;
    curSpriteInfo = infos[found].list.empty() ? -1 : 0;
}

void SpriteAnimation::SetSprite(std::string_view aniName, const std::vector<Sprite>& sprites) {
    if (const int found = Find(aniName); found >= 0) {
        for (const Sprite& sprite : sprites)
            infos[found].list.push_back({.frameTime = kDefaultFrameTime, .sprite = sprite});
    }
    // The appended frames have no end times yet. Two of them after a total of 0.3 end at 0.4 and
    // 0.5.
    Prepare();
}

void SpriteAnimation::WaitOneFrame(Callback<> callback) {
    Timers::AfterUnscaled(kWaitSeconds, {this, [callback] { callback(); }});
}
