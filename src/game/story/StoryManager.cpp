/*
 * Runs a story from request to callback. PlayFile and Play silence the stage, lock touch and show
 * the loading page; then the layers load, the records are parsed and their assets preloaded, and
 * StartPlay begins. FinishStory clears the state, brings the stage sound back and calls the caller
 * last. The steps are chained by callbacks over several frames, so whatever the start takes, the
 * lock, the page and the sound layer, has to be given back on the empty-story path as well.
 */
#include "game/story/StoryManager.h"
#include "game/ui/screens/Loading.h"

#include <algorithm>

#include "core/Json.h"
#include "core/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "game/data/SoundPlayer.h"
#include "game/data/story/StoryAssets.h"
#include "game/data/story/TableManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/GameRoot.h"
#include "game/story/StoryBackground.h"
#include "game/story/StoryIllust.h"
#include "game/story/StoryPopups.h"
#include "game/story/StoryScreen.h"
#include "game/story/StoryScript.h"
#include "game/story/StoryStanding.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Loading.h"

REGISTER_COMPONENT(StoryManager);

using namespace Vantreole::VisualNovel;

namespace {

// The list is taken by value because the routine outlives the call that started it. Callbacks run
// in the order they were queued, and not inside the caller's own call.
Routine NextFrameThen(std::vector<Callback<>> callbacks) {
    co_await NextFrame();
    for (const Callback<>& callback : callbacks) callback();
}

// Drops empty addresses and keeps the order of first appearance.
void AddOnce(std::vector<std::string>& addresses, std::string address) {
    if (!address.empty() && std::ranges::find(addresses, address) == addresses.end()) {
        addresses.push_back(std::move(address));
    }
}

// Gives the overlay picture to preload for a screen effect. A file name in the record wins over
// the effect; Shaking, Flower and Lightning need none, and an effect not listed here falls to
// "WHITE".
std::string ScreenOverlayOf(const VNScreenData& screen) {
    if (!screen.FILE_NAME.empty()) return screen.FILE_NAME;
    switch (screen.EFFECT) {
        case VNScreenData::kEFFECT::Shaking:
        case VNScreenData::kEFFECT::Flower:
        case VNScreenData::kEFFECT::Lightning: return {};
        case VNScreenData::kEFFECT::Red: return "RED";
        case VNScreenData::kEFFECT::Vignetting: return "VIGNETTING";
        default: return "WHITE";
    }
}

void SetTouchLock(bool locked) {
    if (const Ref<SceneObject>& lock = GameRoot::UISystem().LockScreen) lock->SetActive(locked);
}

}  // namespace

std::vector<VNStoryData> StoryManager::ParseStory(std::string_view json) {
    if (json.empty()) return {};
    const std::optional<Json> parsed = Json::Parse(json);
    if (!parsed || !parsed->IsArray()) {
        // A damaged file plays as an empty story, which ends at once and gives the screen back.
        Log::Warning("A story file is not a JSON array, and plays as an empty story");
        return {};
    }
    std::vector<VNStoryData> list;
    for (const Json& item : parsed->Items()) list.push_back(VNStoryData::FromJson(item));
    return list;
}

void StoryManager::PlayFile(std::string fileName, Callback<> callback) {
    // Returns before the sound, the lock and the loading page are touched, so there is nothing to
    // undo.
    if (fileName.empty()) {
        callback();
        return;
    }
    // FinishStory reads this flag: only a story started through Play brings back the other UI and
    // closes the exit question there.
    m_Test = false;
    ShowStoryLoading();
    Initialization({this, [this, fileName, callback] {
                        LoadStoryDatasAsync(fileName, {this, [this, callback](std::vector<VNStoryData> list) {
                                                           StartStoryAfterInit(callback, std::move(list));
                                                       }});
                    }});
}

void StoryManager::LoadStoryDatasAsync(std::string fileName, Callback<std::vector<VNStoryData>> onLoaded) {
    StartRoutine(TableManager::LoadTableJsonAsync(
        std::move(fileName), {this, [onLoaded](std::string text) { onLoaded(ParseStory(text)); }}));
}

void StoryManager::Play(std::string storyJson, Callback<> callback) {
    m_Test = true;
    ShowStoryLoading();
    Initialization({this, [this, storyJson, callback] { StartStoryAfterInit(callback, ParseStory(storyJson)); }});
}

void StoryManager::ShowStoryLoading() {
    SuppressStageSound();
    // Stays on until InvokeAndClearOnStoryReady, which both the empty and the playable path of
    // StartStoryAfterInit reach.
    SetTouchLock(true);
    // Full screen and held until the story is ready; the page keeps its own least time.
    if (const Ref<PageStoryLoading> page = GameRoot::StoryLoading()) page->Show(true, true, -1);
}

void StoryManager::InvokeAndClearOnStoryReady() {
    const Ref<PageStoryLoading> page = GameRoot::StoryLoading();
    if (!page) return SetTouchLock(false);
    // Touch comes back only when the page has finished hiding. The callback hangs on the root's
    // lifetime, not on this object's.
    page->Hide(true, {GameRoot::Lifetime(), [] { SetTouchLock(false); }});
}

void StoryManager::SuppressStageSound() {
    // The flag keeps push and pop in pairs: a second story started before the first is over must
    // not push the layer again, as RestoreStageSound pops it once.
    if (m_StageSoundSuppressed) return;
    m_StageSoundSuppressed = true;
    SoundPlayer::PushLayer(SoundLayer::Story);
    SoundPlayer::StopPlayingEffects();
    SoundPlayer::StopBGM();
}

void StoryManager::RestoreStageSound() {
    if (!m_StageSoundSuppressed) return;
    m_StageSoundSuppressed = false;
    // The story's music stops and its layer goes before the stage music resumes.
    SoundPlayer::StopStoryBGM();
    SoundPlayer::PopLayer(SoundLayer::Story);
    SoundPlayer::ResumeBGM();
}

// Has three cases: loaded layers answer on the next frame, a load under way only takes the
// callback into its queue, and the first call requests the layers. The callback therefore does not
// run inside this call when the layers are already there.
void StoryManager::Initialization(Callback<> onComplete) {
    if (m_IsInitialized) {
        StartRoutine(NextFrameThen({std::move(onComplete)}));
        return;
    }
    if (onComplete) m_PendingInitCallbacks.push_back(std::move(onComplete));
    if (m_IsInitializing) return;
    m_IsInitializing = true;
    // Set before the first request, in case a layer reports back at once. It must equal the number
    // of requests below: with a higher count the story would wait forever, with a lower one it
    // would start before its layers are there.
    m_InitPendingCount = kREQUIRED_INIT_UI_COUNT;
    const auto counted = [this](auto*) { OnLayerLoaded(); };
    AddBackgroundUIAsync(kADDR_UI_STORY_BACKGROUND, counted);
    AddCharacterUIAsync(kADDR_UI_STORY_STANDING, counted);
    AddIllustUIAsync(kADDR_UI_STORY_ILLUST, counted);
    AddScreenUIAsync(kADDR_UI_STORY_SCREEN, counted);
    AddScriptUIAsync(kADDR_UI_STORY_SCRIPT, counted);
    AddLetterBoxUIAsync(kADDR_UI_STORY_LETTERBOX, counted);
}

void StoryManager::OnLayerLoaded() {
    // Six layers count from 6 down to 0, and only the sixth report passes this line.
    if (--m_InitPendingCount > 0) return;
    m_IsInitialized = true;
    m_IsInitializing = false;
    // The queue is emptied as it is handed over, so each waiting callback runs once.
    if (!m_PendingInitCallbacks.empty()) StartRoutine(NextFrameThen(std::exchange(m_PendingInitCallbacks, {})));
}

void StoryManager::StartStoryAfterInit(Callback<> callback, std::vector<VNStoryData> list) {
    m_FinishCallback = callback;
    // Every record read from a file has a line, so any record makes the story playable.
    if (list.empty()) {
        InvokeAndClearOnStoryReady();
        // Does nothing unless an earlier story is still playing.
        DisposeStory();
        RestoreStageSound();
        // Cleared before the call, because the callback may start another story, which sets this
        // member anew.
        m_FinishCallback = nullptr;
        callback();
        return;
    }
    PreloadAddresses preload = CollectStoryPreloadAddresses(list);
    std::vector<std::string> pictures = std::move(preload.sprites);
    // Sprites and textures go into one list, so an address found in both is requested once.
    for (std::string& texture : preload.textures) AddOnce(pictures, std::move(texture));
    StartRoutine(Config::PreloadStoryAssetsAsync(std::move(pictures), std::move(preload.audio),
                                                 {this, [this, list] {
                                                      // The page goes only after the preload, and the text
                                                      // layer is shown before StartPlay moves to the first
                                                      // record.
                                                      InvokeAndClearOnStoryReady();
                                                      Vantreole::GameManager::Instance()->Show<UIBasedScript>();
                                                      StartPlay(list);
                                                  }}));
}

StoryManager::PreloadAddresses StoryManager::CollectStoryPreloadAddresses(const std::vector<VNStoryData>& list) {
    PreloadAddresses addresses;
    std::vector<std::string> illustrations;
    const TableManager& tables = *TableManager::Instance();
    for (const VNStoryData& record : list) {
        AddOnce(addresses.sprites, ScreenOverlayOf(record.SCREEN));
        for (const VNCharacterData& character : record.CHARACTER) {
            // A character with CODE 12 and FACE 3 adds "StoryStanding_12" and "StoryEmotion_3".
            AddOnce(addresses.sprites, "StoryStanding_" + std::to_string(character.CODE));
            AddOnce(addresses.sprites, "StoryEmotion_" + std::to_string(character.FACE));
        }
        AddOnce(addresses.textures, record.ILLUST.BG_NAME);
        const std::string& illustration = record.ILLUST.GetFileName();
        // The list of names seen spares a table lookup for an illustration that spans many
        // records.
        if (!illustration.empty() && std::ranges::find(illustrations, illustration) == illustrations.end()) {
            illustrations.push_back(illustration);
            if (const IllustTextureInfoTableData* row = tables.GetIllustTextureInfoData(illustration)) {
                AddOnce(addresses.textures, row->BASE_FILE_NAME);
                for (const auto& part : row->PART) AddOnce(addresses.sprites, part.FILE_NAME);
            } else {
                // The same fallback as in UIIllustPart::Initialization; the two must agree, or the
                // picture shown is not the one preloaded.
                AddOnce(addresses.textures, illustration);
            }
        }
        AddOnce(addresses.audio, Config::ToStorySoundAddress(record.SOUND.SFX));
        // The stop mark is a command and not a sound, so it must not be requested as an asset.
        if (record.SOUND.BGM != kSTOP_BGM) AddOnce(addresses.audio, Config::ToStorySoundAddress(record.SOUND.BGM));
    }
    return addresses;
}

void StoryManager::StartPlay(std::vector<VNStoryData> list) {
    // Auto play left on by an earlier story does not carry over.
    SetAuto(kAUTO::None);
    PlayStory(std::move(list), kSTORY_MODE::Script);
    MoveToNext();
}

// An empty BGM leaves the current music playing, and the stop mark ends it. The effect is handled
// apart, so one record can stop the music and play a sound. A clip that cannot be loaded is passed
// over.
void StoryManager::PlaySound(const VNSoundData& sound) {
    if (sound.BGM == kSTOP_BGM) {
        SoundPlayer::StopStoryBGM();
    } else if (!sound.BGM.empty()) {
        if (const AudioClip clip = Config::LoadStorySoundClip(sound.BGM)) SoundPlayer::PlayStoryBGM(clip);
    }
    if (!sound.SFX.empty()) {
        if (const AudioClip clip = Config::LoadStorySoundClip(sound.SFX)) {
            SoundPlayer::PlaySoundClip(clip, SoundLayer::Story);
        }
    }
}

void StoryManager::OnChangedAuto() {
    if (m_StoryMode == kSTORY_MODE::Script) {
        Vantreole::GameManager::Instance()->Notify<UIBasedScript>(UIStoryScript::kNOTIFY::ChangedAuto);
    }
}

void StoryManager::OnChangedSpeed() {
    if (m_StoryMode == kSTORY_MODE::Script) {
        Vantreole::GameManager::Instance()->Notify<UIBasedScript>(UIStoryScript::kNOTIFY::ChangedSpeed);
    }
}

bool StoryManager::OnTouchIgnore() {
    // Tested first, so that the flag is used up even while a popup is open; otherwise it would
    // stay set and swallow a later tap.
    if (std::exchange(Interrupt, false)) return true;
    if (const PopupStoryLog* log = GameRoot::UISystem().GetUI<PopupStoryLog>(); log && log->IsShown()) return true;
    // The exit question covers the story: a tap beside its buttons must not move the story on beneath it.
    if (const PopupStoryExit* exit = GameRoot::UISystem().GetUI<PopupStoryExit>(); exit && exit->IsShown()) {
        return true;
    }
    return Vantreole::GameManager::Instance()->IsPopup();
}

void StoryManager::OnLateFrame() {
    // Read before the base call, so that it holds the state the frame began with.
    const bool watched = m_IsTouchDown;
    VisualNovelCore::OnLateFrame();
    // A button under a covering popup raises `Interrupt` for a tap that the story never watched; left set, it would
    // swallow the player's next tap on the story.
    if (!watched && Input::Get().PointerReleased()) Interrupt = false;
}

void StoryManager::FinishStory(kESCAPE escape, kSTORY_MODE) {
    Interrupt = false;
    if (m_Test) {
        if (const Ref<LoadingBasic> loading = GameRoot::Loading()) loading->Hide(true, {});
        GameRoot::UISystem().AllUIShow();
        GameRoot::UISystem().CloseUI<PopupStoryExit>();
    }
    DisposeStory(escape);
    RestoreStageSound();
    // The callback comes last, when state and sound are back, and the member is emptied first: it
    // runs once and may itself start the next story.
    Callback<>(std::exchange(m_FinishCallback, nullptr))();
}

void StoryManager::DisposeStory(kESCAPE) {
    // Also keeps a repeated call from closing layers or showing the top layer when no story runs.
    if (!IsPlaying()) return;
    m_ListOfLogs.clear();
    SoundPlayer::StopStoryBGM();
    DisposeState();
    HideUI();
    Vantreole::GameManager& layers = *Vantreole::GameManager::Instance();
    layers.Notify<UIBasedScript>(UIStoryScript::kNOTIFY::DisposeUI);
    if (Vantreole::VtLayer* top = layers.GetTopLayer(false)) top->Show();
}

void StoryManager::OnEscapeEvent() {
    FinishStory(kESCAPE::GiveUp, m_StoryMode);
}
