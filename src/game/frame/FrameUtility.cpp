/*
 * Gathers unrelated helpers, some of which work on the save through GameRoot::UserData(). The
 * graphics option and the seed queue are saved in the same call that changes them. The language,
 * number and quest text helpers work from their arguments.
 */
#include "game/frame/FrameUtility.h"

#include "core/Format.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/save/UserDataSystem.h"
#include "game/services/MorvastaNative.h"

namespace {

constexpr int kLargestSeed = 1000;
constexpr int kSeedsInQueue = 50;
constexpr int kLargestPlainQuestValue = 10000;

}  // namespace

void ProjectUtility::Vibrate() {
    if (GameRoot::UserData().Vib) MorvastaNative::Vibrate();
}

void ProjectUtility::SlowGraphic(bool isOn) {
    GameRoot::UserData().SlowGraphic = isOn;
    GameRoot::UserData().Save(true);
}

Config::Language ProjectUtility::LanguageOfLocale(std::string_view code) {
    if (const auto named = ParseEnum<Config::Language>(code)) return *named;
    if (code == "zh-TW") return Config::Language::tw;
    // Lower-casing first lets zh-CN and zh-cn both give cn.
    return Text::ToLower(code).ends_with("zh-cn") ? Config::Language::cn : Config::Language::en;
}

std::string ProjectUtility::GetThousandCommaText(int data) {
    // The pattern prints no digit for zero, so 0 needs its own text; 1234567 becomes 1,234,567.
    return data == 0 ? "0" : Format("{0:#,###}", data);
}

int ProjectUtility::GetRandomSeed() {
    std::deque<int>& seeds = GameRoot::UserData().RandomSeeds;
    // Numbers differ within one batch only: a new batch is drawn when the queue is empty and may
    // hold earlier seeds again.
    if (seeds.empty()) {
        const std::vector<int> drawn =
            Morvasta::MvUtility::GetRandListExceptDuplication(1, kLargestSeed, kSeedsInQueue);
        seeds.assign(drawn.begin(), drawn.end());
    }
    const int seed = seeds.front();
    seeds.pop_front();
    GameRoot::UserData().Save();
    return seed;
}

int ProjectUtility::PercentCalculation(int partvalue, float totalvalue) {
    // The cast avoids integer division: 3 of 4 gives 75. A total of zero gives 0 instead of
    // dividing.
    return totalvalue == 0 ? 0 : ToInt(static_cast<float>(partvalue) / totalvalue * 100);
}

std::string UtilityInGame::GetChangePromiseString(std::string_view input, int quest_object_idx,
                                                  const BigInt& quest_object_value) {
    // 10000 itself is still written in full; 10001 is the first value to be shortened.
    const std::string value = quest_object_value > kLargestPlainQuestValue
                                  ? Morvasta::MvUtility::CalculateMoneyToString(quest_object_value)
                                  : quest_object_value.ToString();
    // The closing brace is part of the match, so this removal leaves {quest_object_idx_origin} for
    // the next line.
    std::string text = Text::Replace(input, "{quest_object_idx}", "");
    text = Text::Replace(text, "{quest_object_idx_origin}", std::to_string(quest_object_idx));
    return Text::Replace(text, "{quest_value}", value);
}
