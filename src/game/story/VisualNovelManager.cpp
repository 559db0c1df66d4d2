/*
 * Plays a list of story records, one current record at a time. Showing a record starts a chain in
 * which each layer's end callback starts the next: background, screen, illustration, symbol,
 * script and at last the choice. A layer that is not there is passed over. The links carry a
 * record's index and look it up again, since the list may change between them. Each frame, a tap
 * or auto mode either moves to the next record or, for a tap during an effect, finishes what is
 * running. An open choice stops both until `MoveToSelect`.
 */
#include "game/story/VisualNovelManager.h"

#include <cmath>

#include "core/Json.h"
#include "engine/input/Input.h"
#include "game/frame/GameManager.h"
#include "game/frame/UtilManager.h"
#include "game/services/MorvastaNative.h"
#include "game/story/StoryBackground.h"
#include "game/story/StoryIllust.h"
#include "game/story/StoryScreen.h"
#include "game/story/StoryScript.h"
#include "game/story/StorySelect.h"
#include "game/story/StoryStanding.h"

namespace Vantreole::VisualNovel {
namespace {

/// A drag this far sideways is no tap.
constexpr float kTapSlopPixels = 10;

// Reached through `PerApp` without naming a player, so all players share these two signals.
struct ChatEvents {
    Signal<VNScriptData, std::function<void()>> script;
    Signal<std::vector<VNSelectData>> select;
};

}  // namespace

Signal<VNScriptData, std::function<void()>>& VisualNovelCore::OnUpdateScript() {
    return PerApp<ChatEvents>().script;
}

Signal<std::vector<VNSelectData>>& VisualNovelCore::OnUpdateSelect() {
    return PerApp<ChatEvents>().select;
}

void VisualNovelCore::PlayStory(std::vector<VNStoryData> list, kSTORY_MODE mode) {
    m_ListOfStoryData = std::move(list);
    m_StoryMode = mode;
    // This only resets the state; the first record appears with a later `MoveToNext`.
    OnPlay();
}

void VisualNovelCore::OnPlay() {
    m_StoryEscape = kESCAPE::None;
    m_CurrentIndex = 0;
    m_SelectBranch = 0;
    m_State = kSTATE::Talk;
}

// Searches by INDEX, and the first of two equal ones wins. The pointer goes into the list, so it
// must not be kept across anything that may replace the list.
const VNStoryData* VisualNovelCore::FindRecord(int index) const {
    for (const VNStoryData& record : m_ListOfStoryData) {
        if (record.INDEX == index) return &record;
    }
    return nullptr;
}

bool VisualNovelCore::IsFinished() const {
    // Finished means that the current index has no record, which is also so right after `OnPlay`
    // if the list has no record 0.
    return FindRecord(m_CurrentIndex) == nullptr;
}

std::string VisualNovelCore::GetScript(int index) const {
    const VNStoryData* record = FindRecord(index);
    return record ? record->SCRIPT.TEXT.GetText() : "";
}

bool VisualNovelCore::MoveToNext(int index) {
    // A record with an escape is the last one: once it has been shown, each further move fails
    // until `OnPlay` clears the value.
    if (m_StoryEscape != kESCAPE::None) return false;
    m_CurrentIndex = index;
    const VNStoryData* record = FindRecord(m_CurrentIndex);
    if (!record) return false;
    if (m_State == kSTATE::SelectTalk) {
        // The first record after a choice decides which branch is followed.
        if (m_SelectBranch == 0) {
            m_SelectBranch = record->SCRIPT.BRANCH;
        } else {
            // Passes over the lines of the other choices. With branches 1, 2 and 0 at indexes 10,
            // 11 and 12, choosing 10 sets branch 1; the next move starts at 11, skips it and stops
            // at 12, where branch 0 ends the detour and returns to Talk.
            while (record->SCRIPT.BRANCH != m_SelectBranch && record->SCRIPT.BRANCH != 0) {
                record = FindRecord(++m_CurrentIndex);
                // A gap in the indexes ends the search just as the end of the list does.
                if (!record) {
                    OnLastIndex();
                    return false;
                }
            }
            if (record->SCRIPT.BRANCH == 0) {
                m_SelectBranch = 0;
                m_State = kSTATE::Talk;
            }
        }
    }
    // The hook runs before the chain starts, because the chain's steps depend on the story mode.
    OnChangedStoryMode(record->MODE);
    m_StoryEscape = record->ESCAPE;
    // The chain may replace the list; what follows asks for records by their index only.
    const int shown = m_CurrentIndex;
    UpdateData(*record);
    if (!FindRecord(shown + 1)) OnLastIndex();
    return true;
}

void VisualNovelCore::MoveToSelect(int index) {
    if (m_Select) m_Select->Hide();
    // Zero makes the next move take its branch from the chosen record, so state and branch must
    // both be set before `MoveToNext`.
    m_SelectBranch = 0;
    m_State = kSTATE::SelectTalk;
    MoveToNext(index);
}

std::function<void()> VisualNovelCore::Next(void (VisualNovelCore::*step)(const VNStoryData&), int index) {
    // Holds the player and an index instead of a record pointer, as a layer may call back much
    // later. If the player or the record is gone by then, the chain simply ends.
    return [player = Ref<VisualNovelCore>(this), step, index] {
        if (!player) return;
        if (const VNStoryData* record = player->FindRecord(index)) (player.Get()->*step)(*record);
    };
}

void VisualNovelCore::UpdateData(const VNStoryData& source) {
    PlaySound(source.SOUND);
    const int index = source.INDEX;
    for (VNStoryData& record : m_ListOfStoryData) {
        // `source` is const, so its entry in the list is found by address and changed there; the
        // script layer then gets the voice along with the line.
        if (&record == &source) record.SCRIPT.VOICE = record.SOUND.VOICE;
    }
    if (source.VIBRATE) MorvastaNative::Vibrate();
    // Takes the previous line off the screen while the new record's effects run; `ShowScript`
    // shows the layer again.
    if (m_Script) m_Script->Hide();
    if (m_LetterBox) m_LetterBox->Show();
    // The first link is called at once and goes through the same lookup as the later ones.
    Next(&VisualNovelCore::ShowBackground, index)();
}

void VisualNovelCore::ShowBackground(const VNStoryData& record) {
    if (!m_Background) {
        ShowScreen(record);
        return;
    }
    // Characters do not hold the chain back, so they follow the background's start in script mode.
    const int index = record.INDEX;
    m_Background->Show();
    m_Background->UpdateUI(record.BG, [player = Ref<VisualNovelCore>(this), index] {
        if (!player) return;
        const VNStoryData* shown = player->FindRecord(index);
        if (!shown) return;
        if (player->m_StoryMode == kSTORY_MODE::Script && player->m_Character) {
            player->m_Character->Show();
            // No end callback, so the chain goes straight on to the screen; `IsProgress` still
            // counts the characters as busy.
            player->m_Character->UpdateUI(shown->CHARACTER, shown->SCRIPT, nullptr);
        }
        player->ShowScreen(*shown);
    });
}

void VisualNovelCore::ShowScreen(const VNStoryData& record) {
    if (!m_Screen) {
        ShowIllust(record);
        return;
    }
    m_Screen->Show();
    m_Screen->UpdateUI(record.SCREEN, Next(&VisualNovelCore::ShowIllust, record.INDEX));
}

void VisualNovelCore::ShowIllust(const VNStoryData& record) {
    if (!m_Illust) {
        ShowSymbol(record);
        return;
    }
    m_Illust->Show();
    m_Illust->UpdateUI(record.ILLUST, Next(&VisualNovelCore::ShowSymbol, record.INDEX));
}

void VisualNovelCore::ShowSymbol(const VNStoryData& record) {
    if (!m_Symbol) {
        ShowScript(record);
        return;
    }
    m_Symbol->Show();
    m_Symbol->UpdateUI(record.SYMBOL, Next(&VisualNovelCore::ShowScript, record.INDEX));
}

void VisualNovelCore::ShowScript(const VNStoryData& record) {
    const int index = record.INDEX;
    // The last link. It is a lambda of its own because the story mode, read when it runs, decides
    // between the signal and the select layer.
    const auto toSelect = [player = Ref<VisualNovelCore>(this), index] {
        if (!player) return;
        const VNStoryData* shown = player->FindRecord(index);
        if (!shown) return;
        if (player->m_StoryMode == kSTORY_MODE::Chatting) {
            player->UpdateChattingSelect(shown->SELECT);
        } else {
            player->UpdateSelect(shown->SELECT);
        }
    };
    // Subscribers take the place of the script layer in every story mode. They receive `toSelect`,
    // and the choice opens only when they call it.
    if (OnUpdateScript().Count() > 0) {
        OnUpdateScript()(record.SCRIPT, toSelect);
        return;
    }
    if (m_StoryMode != kSTORY_MODE::Script) return;
    if (!m_Script) {
        toSelect();
        return;
    }
    // A copy, because `UpdateUI` may call back before it returns and that may replace the list,
    // while the log still needs the line.
    const VNScriptData script = record.SCRIPT;
    m_Script->Show();
    m_Script->UpdateUI(script, toSelect);
    OnAddLog(script);
}

std::vector<VNSelectData> VisualNovelCore::SelectsOf(int group) const {
    std::vector<VNSelectData> selects;
    for (const VNSelectData& select : m_ListOfSelectData) {
        if (select.GROUP == group) selects.push_back(select);
    }
    return selects;
}

void VisualNovelCore::UpdateSelect(const VNStorySelectData& select) {
    if (!m_Select || select.GROUP == 0) return;
    std::vector<VNSelectData> selects = SelectsOf(select.GROUP);
    // A group without entries leaves the state as it was, so the story goes on as if the record
    // had no choice.
    if (selects.empty()) return;
    // In this state `OnFrame` and `OnLateFrame` do nothing, so neither a tap nor auto mode can run
    // past the open choice.
    m_State = kSTATE::Select;
    m_Select->Show();
    m_Select->UpdateUI(selects);
}

void VisualNovelCore::UpdateChattingSelect(const VNStorySelectData& select) {
    if (select.GROUP == 0) return;
    std::vector<VNSelectData> selects = SelectsOf(select.GROUP);
    if (selects.empty()) return;
    m_State = kSTATE::Select;
    // Needs no select layer: whoever listens to the signal shows the choice.
    OnUpdateSelect()(selects);
}

// Follows the order of the chain, so the first busy layer in the list is the earliest one still at
// work. Layers that were never added are left out.
std::vector<UIBasedVNLayer*> VisualNovelCore::LayersInOrder(bool withScript) const {
    std::vector<UIBasedVNLayer*> layers;
    for (UIBasedVNLayer* layer :
         {static_cast<UIBasedVNLayer*>(m_Background.Get()), static_cast<UIBasedVNLayer*>(m_Character.Get()),
          static_cast<UIBasedVNLayer*>(m_Screen.Get()), static_cast<UIBasedVNLayer*>(m_Illust.Get()),
          static_cast<UIBasedVNLayer*>(m_Symbol.Get())}) {
        if (layer) layers.push_back(layer);
    }
    if (withScript && m_Script) layers.push_back(m_Script.Get());
    if (m_Select) layers.push_back(m_Select.Get());
    return layers;
}

bool VisualNovelCore::IsProgress() const {
    for (const UIBasedVNLayer* layer : LayersInOrder(m_StoryMode == kSTORY_MODE::Script)) {
        if (layer->IsProgress()) return true;
    }
    return false;
}

void VisualNovelCore::ForceQuitProgress(bool isSkip) {
    for (UIBasedVNLayer* layer : LayersInOrder(m_StoryMode == kSTORY_MODE::Script)) {
        if (layer->IsProgress()) {
            // Finishes only the first busy layer. Its callback may start the next one, which stays
            // busy for the caller to see.
            layer->ForceQuitProgress(isSkip);
            return;
        }
    }
}

void VisualNovelCore::ForceDirectQuitProgress() {
    // Holds references instead of plain pointers, because a callback may destroy a layer that is
    // still waiting in the queue.
    std::deque<Ref<UIBasedVNLayer>> queue;
    for (UIBasedVNLayer* layer : LayersInOrder(true)) queue.emplace_back(layer);
    while (!queue.empty()) {
        const Ref<UIBasedVNLayer> layer = queue.front();
        queue.pop_front();
        // A layer is asked when its turn comes, so one that the others' callbacks started is finished too.
        if (layer && layer->IsProgress()) layer->ForceQuitProgress(false);
    }
}

// Runs through records until a choice opens, a layer is still busy after one was finished, or
// there is no next record. Records without effects are therefore passed in a single call. Ending
// the story is left to others.
void VisualNovelCore::Skip() {
    while (m_State != kSTATE::Select) {
        if (IsProgress()) {
            ForceQuitProgress(true);
            if (IsProgress() || m_State == kSTATE::Select) return;
        }
        if (!MoveToNext()) return;
    }
}

void VisualNovelCore::SetAuto(kAUTO value) {
    m_Auto = value;
    OnChangedAuto();
}

void VisualNovelCore::SetSpeed(kSPEED value) {
    m_Speed = value;
    OnChangedSpeed();
}

void VisualNovelCore::AddSelectData(std::string_view json) {
    // Replaces the choices loaded before; it does not add to them.
    m_ListOfSelectData = UtilManager::ParseToJsonData<VNSelectData>(json);
}

bool IsWatchedState(VisualNovelCore::kSTATE state) {
    return state == VisualNovelCore::kSTATE::Talk || state == VisualNovelCore::kSTATE::SelectTalk;
}

void VisualNovelCore::OnFrame() {
    if (!IsWatchedState(m_State)) return;
    const Input& input = Input::Get();
    // Only notes where a press began. `OnLateFrame` decides later whether it was a tap, and a
    // press that starts on something to be ignored is never noted.
    if (m_Auto == kAUTO::None && input.PointerPressed() && !OnTouchIgnore()) {
        m_IsTouchDown = true;
        m_TouchPosition = input.PointerPosition();
    }
}

void VisualNovelCore::OnLateFrame() {
    if (!IsWatchedState(m_State)) return;
    if (m_Auto == kAUTO::Auto) {
        // Auto mode waits until no layer is busy before it moves on.
        if (OnTouchIgnore() || IsProgress()) return;
        // At the end auto mode only switches itself off; the story is finished by the player's
        // next tap.
        if (!MoveToNext()) SetAuto(kAUTO::None);
        return;
    }
    if (!m_IsTouchDown) return;
    const Input& input = Input::Get();
    // Only sideways movement counts. A press at x 100 is dropped once the held pointer reaches 110
    // or 90, but not at 109, and a vertical drag still passes as a tap.
    if (input.PointerHeld() && std::abs(input.PointerPosition().x - m_TouchPosition.x) >= kTapSlopPixels) {
        m_IsTouchDown = false;
        return;
    }
    if (!input.PointerReleased()) return;
    m_IsTouchDown = false;
    // Asked again on release, since the answer may have changed since the press.
    if (OnTouchIgnore()) return;
    // A tap during an effect only completes the record on screen; it takes another to move on.
    if (IsProgress()) {
        ForceDirectQuitProgress();
    } else if (!MoveToNext()) {
        // The escape is `None` when the records ran out, and otherwise the one set by the last
        // record shown.
        FinishStory(m_StoryEscape, m_StoryMode);
    }
}

void VisualNovelCore::HideUI() {
    for (VtLayer* layer : {static_cast<VtLayer*>(m_Background.Get()), static_cast<VtLayer*>(m_Select.Get()),
                           static_cast<VtLayer*>(m_Illust.Get()), static_cast<VtLayer*>(m_Symbol.Get()),
                           static_cast<VtLayer*>(m_Script.Get()), m_LetterBox.Get(),
                           static_cast<VtLayer*>(m_Screen.Get()), static_cast<VtLayer*>(m_Character.Get())}) {
        if (layer) layer->Hide();
    }
}

void VisualNovelCore::DisposeState() {
    // Back to idle: with state `None` the frame handlers do nothing. The escape value is not
    // touched here; `OnPlay` resets it.
    m_Auto = kAUTO::None;
    m_State = kSTATE::None;
    m_CurrentIndex = 0;
    m_SelectBranch = 0;
    m_IsTouchDown = false;
    for (VtObject* layer : {static_cast<VtObject*>(m_Background.Get()), static_cast<VtObject*>(m_Select.Get()),
                            static_cast<VtObject*>(m_Illust.Get()), static_cast<VtObject*>(m_Symbol.Get()),
                            static_cast<VtObject*>(m_Script.Get()), static_cast<VtObject*>(m_LetterBox.Get()),
                            static_cast<VtObject*>(m_Screen.Get()), static_cast<VtObject*>(m_Character.Get())}) {
        if (layer) layer->DisposeObject();
    }
}

void VisualNovelCore::DisposeLayers() {
    GameManager& layers = *GameManager::Instance();
    layers.DestroyLayer<UIBasedBackground>();
    layers.DestroyLayer<UIBasedSelect>();
    layers.DestroyLayer<UIBasedIllust>();
    layers.DestroyLayer<UIBasedSymbol>();
    layers.DestroyLayer<UIBasedScript>();
    if (m_LetterBox) {
        const auto& letterBox = *m_LetterBox;
        // The other layers are destroyed by a fixed type. The letter box is held as a plain
        // `VtLayer`, so `typeid` on the object supplies its real type.
        layers.DestroyLayer(typeid(letterBox));
    }
    layers.DestroyLayer<UIBasedScreen>();
    layers.DestroyLayer<UIBasedCharacter>();
}

template <class Layer>
void VisualNovelCore::AddLayerAsync(std::string address, Ref<Layer>& field, bool hide,
                                    std::function<void(Layer*)> onDone) {
    // The callback keeps a reference to `field`, so that must be a member of this player and not a
    // local of the caller.
    GameManager::Instance()->AddLayerAsync<Layer>(std::move(address), {this, [&field, hide, onDone](Layer* layer) {
                                                                           field = layer;
                                                                           // Hiding comes before `onDone`, so a caller can show
                                                                           // the layer there and have it stay visible. `onDone`
                                                                           // also runs when the layer is null.
                                                                           if (layer && hide) layer->Hide();
                                                                           if (onDone) onDone(layer);
                                                                       }});
}

template <class Layer>
Layer* VisualNovelCore::AddLayerNow(std::string_view path, Ref<Layer>& field) {
    GameManager& layers = *GameManager::Instance();
    // An existing layer of this type is used again, and then `path` has no effect.
    Layer* layer = layers.GetLayer<Layer>();
    if (!layer) layer = layers.AddLayer<Layer>(path);
    field = layer;
    if (layer) layer->Hide();
    return layer;
}

UIBasedBackground* VisualNovelCore::AddBackgroundUI(std::string_view path) {
    return AddLayerNow(path, m_Background);
}

UIBasedCharacter* VisualNovelCore::AddCharacterUI(std::string_view path) {
    return AddLayerNow(path, m_Character);
}

UIBasedIllust* VisualNovelCore::AddIllustUI(std::string_view path) {
    return AddLayerNow(path, m_Illust);
}

UIBasedScreen* VisualNovelCore::AddScreenUI(std::string_view path) {
    return AddLayerNow(path, m_Screen);
}

UIBasedScript* VisualNovelCore::AddScriptUI(std::string_view path) {
    return AddLayerNow(path, m_Script);
}

UIBasedSelect* VisualNovelCore::AddSelectUI(std::string_view path) {
    // Without this `AddLayerNow` would find the old select layer and ignore the new path.
    GameManager::Instance()->DestroyLayer<UIBasedSelect>();
    return AddLayerNow(path, m_Select);
}

UIBasedSymbol* VisualNovelCore::AddSymbolUI(std::string_view path) {
    return AddLayerNow(path, m_Symbol);
}

void VisualNovelCore::AddBackgroundUIAsync(std::string address, std::function<void(UIBasedBackground*)> onDone) {
    AddLayerAsync(std::move(address), m_Background, true, std::move(onDone));
}

void VisualNovelCore::AddCharacterUIAsync(std::string address, std::function<void(UIBasedCharacter*)> onDone) {
    AddLayerAsync(std::move(address), m_Character, true, std::move(onDone));
}

void VisualNovelCore::AddIllustUIAsync(std::string address, std::function<void(UIBasedIllust*)> onDone) {
    AddLayerAsync(std::move(address), m_Illust, true, std::move(onDone));
}

void VisualNovelCore::AddScreenUIAsync(std::string address, std::function<void(UIBasedScreen*)> onDone) {
    AddLayerAsync(std::move(address), m_Screen, true, std::move(onDone));
}

void VisualNovelCore::AddScriptUIAsync(std::string address, std::function<void(UIBasedScript*)> onDone) {
    AddLayerAsync(std::move(address), m_Script, true, std::move(onDone));
}

void VisualNovelCore::AddLetterBoxUIAsync(std::string address, std::function<void(VtLayer*)> onDone) {
    // The one layer that is not hidden after loading; `UpdateData` shows it again with each
    // record.
    AddLayerAsync(std::move(address), m_LetterBox, false, std::move(onDone));
}

void VisualNovelCore::AddSelectUIAsync(std::string address, std::function<void(UIBasedSelect*)> onDone) {
    // The old select layer goes at once, before the new one has loaded.
    GameManager::Instance()->DestroyLayer<UIBasedSelect>();
    AddLayerAsync(std::move(address), m_Select, true, std::move(onDone));
}

void VisualNovelCore::AddSymbolUIAsync(std::string address, std::function<void(UIBasedSymbol*)> onDone) {
    AddLayerAsync(std::move(address), m_Symbol, true, std::move(onDone));
}

}  // namespace Vantreole::VisualNovel
