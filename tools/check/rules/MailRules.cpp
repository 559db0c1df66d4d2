// The pack's mails name texts that exist, give rewards that can be granted, and stages that there are.

#include <set>

#include "check/ContentCheck.h"
#include "check/rules/JsonLines.h"
#include "core/EnumNames.h"
#include "core/Files.h"
#include "core/Json.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"

namespace {

constexpr const char* kFile = "mail/mails.json";

// Every message starts with where, the place of the mail that holds the reward. The tests are
// independent, so one reward can add several problems.
void CheckReward(const ContentCheck::Pack& pack, const Json& reward, const std::string& where,
                 ContentProblems& problems) {
    const int type = reward["TYPE"].AsInt();
    const int count = reward["COUNT"].AsInt();
    if (!IsDefined(static_cast<Config::RewardType>(type))) {
        problems.push_back(where + ": the reward type " + std::to_string(type) + " is not one the game grants");
    }
    if (count < 1) problems.push_back(where + ": a reward needs a count of at least 1");
    // IDX is looked up for a Package alone; for another type it is not looked at here.
    if (type == static_cast<int>(Config::RewardType::Package) &&
        !pack.tables.GetTable<Morvasta::ShopPackage>().GetData(reward["IDX"].AsInt())) {
        problems.push_back(where + ": there is no package " + std::to_string(reward["IDX"].AsInt()));
    }
}

}  // namespace

CONTENT_RULE(MailsAreWhole) {
    const std::filesystem::path file = pack.content / kFile;
    // A pack may do without mails: no file is no problem.
    if (!Files::Exists(file)) return;
    const std::string text = Files::Read(file).value_or("");
    std::string error;
    const std::optional<Json> mails = Json::Parse(text, &error);
    if (!mails || !mails->IsArray()) {
        return problems.push_back(SourceLine{file.string(), mails ? 1 : JsonLines::OfError(error, text)}.Describe(
            "is not a JSON list of mails"));
    }
    const std::vector<int> lines = JsonLines::OfItems(text);
    std::set<int> stages;
    for (std::size_t i = 0; i < mails->Size(); ++i) {
        const Json& mail = (*mails)[i];
        const int line = i < lines.size() ? lines[i] : 1;
        const std::string where = SourceLine{file.string(), line}.Describe("mail " + std::to_string(i + 1));
        const std::string kind = mail["kind"].AsString();
        if (kind != "weekly" && kind != "monthly" && kind != "stage") {
            problems.push_back(where + ": the kind is \"" + kind + "\", not weekly, monthly or stage");
        }
        for (const char* key : {"title", "message"}) {
            if (!pack.HasText(mail[key].AsString())) {
                problems.push_back(where + ": its " + key + " \"" + mail[key].AsString() + "\" is not a text");
            }
        }
        if (kind == "stage") {
            const int stage = mail["stage"].AsInt();
            if (!pack.tables.GetTable<Morvasta::StageSet>().GetData(stage)) {
                problems.push_back(where + ": there is no stage " + std::to_string(stage));
            }
            // insert fails for a stage already seen: of three mails for stage 5, the second and
            // third are reported.
            if (!stages.insert(stage).second)
                problems.push_back(where + ": stage " + std::to_string(stage) + " has two");
            // A weekly or monthly mail may have an empty list of rewards; the loop below then has
            // nothing to check.
            if (mail["rewards"].Size() == 0) problems.push_back(where + ": a stage's mail gives nothing");
        }
        for (const Json& reward : mail["rewards"].Items()) CheckReward(pack, reward, where, problems);
    }
}
