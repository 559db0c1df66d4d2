#pragma once

#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "game/story/VisualNovelManager.h"

/// The game's story player. Given a story file's name, it silences the restaurant, loads its layers on first use,
/// reads the file, preloads what the story shows and plays, plays it over the restaurant and calls back at the end.
/// It neither pauses the restaurant nor changes the time scale: the callers stop what must not run.
///
///     StoryManager::Instance()->PlayFile(StoryManager::kPROLOGUE, {this, [this] { LoadStage(); }});
class StoryManager : public Vantreole::VisualNovel::VisualNovelManager<StoryManager> {
public:
    static constexpr char kPROLOGUE[] = "zelquoro_000";
    static constexpr char kADDR_UI_STORY_BACKGROUND[] = "UIStoryBackground";
    static constexpr char kADDR_UI_STORY_STANDING[] = "UIStoryStanding";
    static constexpr char kADDR_UI_STORY_ILLUST[] = "UIStoryIllust";
    static constexpr char kADDR_UI_STORY_SCREEN[] = "UIStoryScreen";
    static constexpr char kADDR_UI_STORY_SCRIPT[] = "UIStoryScript";
    static constexpr char kADDR_UI_STORY_LETTERBOX[] = "UIStoryLetterBox";
    static constexpr int kREQUIRED_INIT_UI_COUNT = 6;
    static constexpr char kSTOP_BGM[] = "1";

    /// `callback` runs once when the story has ended, however it ended; at once for an empty name.
    void PlayFile(std::string fileName, Callback<> callback);
    /// The same for a story given as JSON text.
    void Play(std::string storyJson, Callback<> callback);
    /// Ends the story: the layers close, the restaurant's sound returns and the caller is called back.
    void FinishStory(kESCAPE escape, kSTORY_MODE mode) override;
    /// Clears the playing story, without the sound and without the callback.
    void DisposeStory(kESCAPE escape = kESCAPE::None);
    /// Gives the restaurant its sound back, when a story silenced it.
    void RestoreStageSound();
    /// Ends the story as the exit button does.
    void OnEscapeEvent();
    using VtObject::Initialization;

    /// Every line handed to the text box in this story, in order.
    const std::vector<Vantreole::VisualNovel::VNScriptData>& Logs() const { return m_ListOfLogs; }
    /// Makes the next touch check pass, once: a story button's tap must not also move the story.
    bool Interrupt = false;
    /// The back key opened the exit question; the root's own back-key handling clears it.
    bool EscapeConsumed = false;

    /// The addresses that a story shows and plays, each once: sprites, textures, sounds.
    struct PreloadAddresses {
        std::vector<std::string> sprites;
        std::vector<std::string> textures;
        std::vector<std::string> audio;
    };
    static PreloadAddresses CollectStoryPreloadAddresses(const std::vector<Vantreole::VisualNovel::VNStoryData>& list);
    /// The story file read into records: an empty list for an empty text or one that is no JSON array.
    static std::vector<Vantreole::VisualNovel::VNStoryData> ParseStory(std::string_view json);

protected:
    void PlaySound(const Vantreole::VisualNovel::VNSoundData& sound) override;
    void OnChangedAuto() override;
    void OnChangedSpeed() override;
    void OnChangedStoryMode(Vantreole::VisualNovel::VNStoryData::kSTORY_MODE) override {}
    void OnLastIndex() override {}
    void OnAddLog(const Vantreole::VisualNovel::VNScriptData& script) override { m_ListOfLogs.push_back(script); }
    bool OnTouchIgnore() override;
    void OnLateFrame() override;

private:
    void ShowStoryLoading();
    void InvokeAndClearOnStoryReady();
    void SuppressStageSound();
    void Initialization(Callback<> onComplete);
    /// Reads the story file of that name; one that is missing or damaged gives an empty list.
    void LoadStoryDatasAsync(std::string fileName, Callback<std::vector<Vantreole::VisualNovel::VNStoryData>> onLoaded);
    void OnLayerLoaded();
    void StartStoryAfterInit(Callback<> callback, std::vector<Vantreole::VisualNovel::VNStoryData> list);
    void StartPlay(std::vector<Vantreole::VisualNovel::VNStoryData> list);
    void Begin(Callback<> callback, bool test, Callback<> load);

    std::vector<Vantreole::VisualNovel::VNScriptData> m_ListOfLogs;
    bool m_Test = false;
    Callback<> m_FinishCallback;
    bool m_IsInitialized = false;
    bool m_IsInitializing = false;
    int m_InitPendingCount = 0;
    std::vector<Callback<>> m_PendingInitCallbacks;
    bool m_StageSoundSuppressed = false;
    Scope loads;
};
