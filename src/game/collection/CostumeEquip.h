#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

class Image;
class SpriteRenderer;
struct CostumeData;

/// Marks one piece of costume art on a character: the costume it belongs to and the grade from which it is worn.
class CostumeSet : public Component {
public:
    void Describe(Fields& fields) override;

    /// Up to 99 the default look of that part (1 hair, 2 body, 3 hand); above, a costume.
    int CostumeKey() const;
    /// 0 for every grade.
    int CostumeGrade() const;

    std::string keyIdx = "101";
    std::string keyGrade = "All";
};

/// Dresses a character that carries the art of every costume it can show, each piece switched off: it switches on
/// the worn costume's pieces in each part and, under an Epic or grander hat or outfit, hides the cat's own.
class CostumeEquip : public Component {
public:
    /// One costume's art at one grade.
    struct CostumeItem {
        int costumeIdx = 0;
        int costumeGrade = 0;
        int parts = 0;
        std::vector<Ref<SceneObject>> costumeItems;
    };

    static constexpr std::string_view MainHatSpriteName = "Main_Hat";
    static constexpr std::string_view MainHatBackSpriteName = "Main_Hat_Back";
    static constexpr std::string_view MainBodySpriteName = "Main_Body";
    static constexpr std::string_view MainBodyBackSpriteName = "Main_Body_Back";
    static constexpr std::string_view CloneSuffix = "(Clone)";

    void Describe(Fields& fields) override;

    /// Finds the art again and shows the default look of all three parts.
    void InitUserCostume();
    /// Wears the player's costumes, and keeps following them.
    void InitSelfUser();
    /// Follows the player's costumes no longer; what it wears stays.
    void StopFollowing() { following.Clear(); }
    /// Shows one part; the part's own number at grade 0 is its default look.
    void UpdateCostume(int parts, int costumeIdx, int costumeGrade);
    /// Dresses the cat in a list it was given (a helper's): the first costume of each part; a part with none keeps
    /// what it shows.
    void WearCostumes(const std::vector<std::shared_ptr<CostumeData>>& costumes);

    const std::vector<CostumeItem>& Groups() const { return CostumeList; }

private:
    void OnCreate() override;
    void CollectAllMainItems(bool useImage);
    void InitMainItems(std::vector<Ref<SceneObject>>& target, std::string_view mainName, std::string_view backName,
                       bool useImage);
    void CollectMainItems(SceneObject& parent, std::vector<Ref<SceneObject>>& target, std::string_view mainName,
                          std::string_view backName, bool useImage);
    static void SetMainItemsActive(const std::vector<Ref<SceneObject>>& items, int costumeIdx, int costumeGrade);
    void ShowOwned(int itemIdx);
    void ShowDefault(int itemIdx);

    std::vector<CostumeItem> CostumeList;
    std::vector<int> EquipCostumeList;  // indexes into CostumeList
    std::vector<Ref<SceneObject>> MainHatItems;
    std::vector<Ref<SceneObject>> MainBodyItems;
    Ref<Image> Shadow;
    Ref<SpriteRenderer> Shadow_Sr;
    Scope following;
};
