/*
 * Dresses a character by switching groups of costume art on and off. Creation gathers the
 * CostumeSet pieces into CostumeList and shows the default looks; later the player's worn list or
 * a given list leads to UpdateCostume, which picks a part's group and notes its index in
 * EquipCostumeList. Those indexes hold until CostumeList is rebuilt, so both lists are cleared
 * together. The cat's own hat and body are found apart, by sprite name.
 */
#include "game/collection/CostumeEquip.h"

#include <algorithm>
#include <charconv>

#include "core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/collection/CostumeRules.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(CostumeSet);
REGISTER_COMPONENT(CostumeEquip);

namespace {

/// Costumes of this grade and grander cover the cat's own hat and clothes.
constexpr int kCoveringGrade = 4;
constexpr int kLastDefaultKey = 99;

// Text without a leading number, or with one too large for an int, gives 0, since from_chars then
// leaves value as it was.
int ReadInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string WithoutCloneSuffix(std::string name) {
    if (name.ends_with(CostumeEquip::CloneSuffix)) name.resize(name.size() - CostumeEquip::CloneSuffix.size());
    return name;
}

std::string SpriteNameOf(const SceneObject& node, bool image) {
    if (image) {
        const Image* picture = node.Get<Image>();
        return picture ? picture->Sprite().Name() : std::string();
    }
    const SpriteRenderer* renderer = node.Get<SpriteRenderer>();
    return renderer ? renderer->sprite.Name() : std::string();
}

// The exact length is checked before the ends: against "Main_Hat" a suffixed name must have 8 + 7
// = 15 characters, so "Main_Hat_Back(Clone)" matches through backName alone.
bool IsMainSprite(std::string_view spriteName, std::string_view mainName, std::string_view backName) {
    for (const std::string_view name : {mainName, backName}) {
        if (spriteName == name) return true;
        if (spriteName.size() == name.size() + CostumeEquip::CloneSuffix.size() && spriteName.starts_with(name) &&
            spriteName.ends_with(CostumeEquip::CloneSuffix))
            return true;
    }
    return false;
}

// A default's key is its part number, so 2 gives part 2 without a table row. A costume missing
// from the table gives 0, which ShowOwned and ShowDefault take as nothing to change.
int PartOfKey(int key) {
    if (key <= kLastDefaultKey) return key;
    const auto row = Morvasta::CostumeInfo::GetData(key);
    return row ? row->parts : 0;
}

}  // namespace

void CostumeSet::Describe(Fields& fields) {
    fields.Value("keyIdx", keyIdx);
    fields.Value("keyGrade", keyGrade);
}

int CostumeSet::CostumeKey() const {
    return ReadInt(keyIdx);
}

int CostumeSet::CostumeGrade() const {
    // Grade 0 passes the grade test in UpdateCostume for any asked grade from 0 up, so "All" art
    // is the fallback below graded art of the same costume.
    return keyGrade == "All" ? 0 : ReadInt(keyGrade);
}

void CostumeEquip::Describe(Fields& fields) {
    fields.OptionalLink("Shadow", Shadow);
    fields.OptionalLink("Shadow_Sr", Shadow_Sr);
}

void CostumeEquip::OnCreate() {
    for (Image* picture : Object().GetAllInChildren<Image>(Search::IncludeInactive)) {
        const std::string& name = picture->Sprite().Name();
        if (!name.empty()) picture->SetSprite(Config::GetCharacterImg(WithoutCloneSuffix(name)));
    }
    InitUserCostume();
    if (Shadow_Sr) Shadow_Sr->sprite = Config::GetCharacterImg("Shadow");
    if (Shadow) Shadow->SetSprite(Config::GetCharacterImg("Shadow"));
}

// Pieces that share key and grade join one group. Each piece is hidden as it is gathered, so what
// shows at the end comes from the three defaults, where the part number doubles as the key: part 2
// asks for key 2 at grade 0.
void CostumeEquip::InitUserCostume() {
    Log::Info("CostumeEquip InitUserCostume = " + Object().Name());
    CostumeList.clear();
    EquipCostumeList.clear();
    CollectAllMainItems(false);
    for (CostumeSet* set : Object().GetAllInChildren<CostumeSet>(Search::IncludeInactive)) {
        const int key = set->CostumeKey();
        const int grade = set->CostumeGrade();
        auto group = std::find_if(CostumeList.begin(), CostumeList.end(), [&](const CostumeItem& item) {
            return item.costumeIdx == key && item.costumeGrade == grade;
        });
        if (group == CostumeList.end()) {
            CostumeList.push_back({key, grade, PartOfKey(key), {}});
            group = CostumeList.end() - 1;
        }
        group->costumeItems.emplace_back(set->Object());
        set->Object().SetActive(false);
    }
    for (const int part : {1, 2, 3}) UpdateCostume(part, part, 0);
}

void CostumeEquip::InitSelfUser() {
    CollectAllMainItems(true);
    UserDataSystem& user = GameRoot::UserData();
    for (const int id : user.EquipCostumes.Items()) ShowOwned(id);
    // Clearing first keeps a second call from subscribing twice, which would handle each change
    // twice.
    following.Clear();
    user.EquipCostumes.removed.Add(following, [this](int id) { ShowDefault(id); });
    user.EquipCostumes.added.Add(following, [this](int id) { ShowOwned(id); });
}

void CostumeEquip::ShowOwned(int itemIdx) {
    const auto costume = GameRoot::UserData().FindCostume(itemIdx);
    if (!costume) return;
    const int part = PartOfKey(costume->CostumeIdx);
    if (part != 0) UpdateCostume(part, costume->CostumeIdx, costume->CostumeGrade);
}

void CostumeEquip::ShowDefault(int itemIdx) {
    const auto costume = GameRoot::UserData().FindCostume(itemIdx);
    if (!costume) return;
    const int part = PartOfKey(costume->CostumeIdx);
    if (part != 0) UpdateCostume(part, part, 0);
}

void CostumeEquip::WearCostumes(const std::vector<std::shared_ptr<CostumeData>>& costumes) {
    for (const auto& costume : ProjectUtility::FirstOfEachPart(costumes))
        UpdateCostume(PartOfKey(costume->CostumeIdx), costume->CostumeIdx, costume->CostumeGrade);
}

void CostumeEquip::UpdateCostume(int parts, int costumeIdx, int costumeGrade) {
    // The predicate also does the hiding, so a part's old group goes dark as its index leaves the
    // list.
    std::erase_if(EquipCostumeList, [&](int shown) {
        if (CostumeList[shown].parts != parts) return false;
        for (const Ref<SceneObject>& piece : CostumeList[shown].costumeItems) {
            if (piece) piece->SetActive(false);
        }
        return true;
    });
    // Takes the highest grade not above the one asked: with groups at 0, 4 and 7, grade 5 shows
    // the group at 4. If no group fits, the part is left without costume art.
    int best = -1;
    for (int i = 0; i < static_cast<int>(CostumeList.size()); ++i) {
        const CostumeItem& item = CostumeList[i];
        if (item.costumeIdx != costumeIdx || item.costumeGrade > costumeGrade) continue;
        if (best < 0 || item.costumeGrade > CostumeList[best].costumeGrade) best = i;
    }
    if (best >= 0) {
        for (const Ref<SceneObject>& piece : CostumeList[best].costumeItems) {
            if (piece) piece->SetActive(true);
        }
        EquipCostumeList.push_back(best);
    }
    if (parts == 1) SetMainItemsActive(MainHatItems, costumeIdx, costumeGrade);
    if (parts == 2) SetMainItemsActive(MainBodyItems, costumeIdx, costumeGrade);
}

void CostumeEquip::SetMainItemsActive(const std::vector<Ref<SceneObject>>& items, int costumeIdx, int costumeGrade) {
    // Default keys 1 to 3 lie below 4 and so keep the cat's own pieces at any grade; costume 101
    // leaves them shown at grade 3 and hides them from grade 4 up.
    const bool ownShows = costumeIdx < kCoveringGrade || costumeGrade < kCoveringGrade;
    for (const Ref<SceneObject>& item : items) {
        if (item) item->SetActive(ownShows);
    }
}

void CostumeEquip::CollectAllMainItems(bool useImage) {
    InitMainItems(MainHatItems, MainHatSpriteName, MainHatBackSpriteName, useImage);
    InitMainItems(MainBodyItems, MainBodySpriteName, MainBodyBackSpriteName, useImage);
}

void CostumeEquip::InitMainItems(std::vector<Ref<SceneObject>>& target, std::string_view mainName,
                                 std::string_view backName, bool useImage) {
    CollectMainItems(Object(), target, mainName, backName, useImage);
}

void CostumeEquip::CollectMainItems(SceneObject& parent, std::vector<Ref<SceneObject>>& target,
                                    std::string_view mainName, std::string_view backName, bool useImage) {
    std::string name = SpriteNameOf(parent, useImage);
    // Either kind of sprite can qualify the object, so useImage settles which is read first, not
    // which objects are listed.
    if (!IsMainSprite(name, mainName, backName)) name = SpriteNameOf(parent, !useImage);
    // The target lists are kept between calls and InitSelfUser searches again, so an object
    // already listed must be skipped.
    const bool listed =
        std::any_of(target.begin(), target.end(), [&](const Ref<SceneObject>& item) { return item.Get() == &parent; });
    if (!listed && !name.empty() && IsMainSprite(name, mainName, backName)) target.emplace_back(parent);
    for (SceneObject* child : parent.Children()) CollectMainItems(*child, target, mainName, backName, useImage);
}
