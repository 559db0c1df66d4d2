#pragma once

#include <vector>

#include "core/DateTime.h"
#include "core/OrderedMap.h"
#include "core/Reactive.h"

/// One costume. A player may own several of the same design, told apart by Idx.
struct CostumeData {
    // Each of these puts the costume on again if it is worn, so that its buffs follow, and asks for a save.
    void LevelUp();
    void ResetLevel();
    void GradeUp() { GradeUp(CostumeGrade + 1); }
    void GradeUp(int targetGrade);  // nothing at the top grade

    void SetExpireDate(DateTime date);

    int Idx = 0;          // instance number, from 1
    int CostumeIdx = -1;  // the design: a CostumeInfo row
    int CostumeGrade = 1;
    int CostumeLevel = 1;
    bool hasExpire = false;  // a try-out
    DateTime expireDate;
};

/// A pet, or the pieces of one.
struct PetData {
    explicit PetData(int idx = 0, int count = 0, int level = 0) : idx(idx), count(count), level(level) {}

    int idx;
    int count;            // pieces held
    Reactive<int> level;  // 0 until unlocked
};

/// A stack of one item.
struct ItemData {
    explicit ItemData(int idx = 0, int count = 0) : ItemIdx(idx), CountProperty(count) {}

    int ItemCount() const { return CountProperty.Value(); }
    void AddCount(int cnt);  // stops at 0
    void ResetItemCount(int cnt) { CountProperty.Set(cnt); }

    int ItemIdx;
    Reactive<int> CountProperty;
};

/// Progress towards a staff skin that is unlocked by ads.
struct StaffSkinUnlockData {
    int idx = 0;
    int value = 0;
    DateTime time;
};

/// The staff skins owned, worn and on their way. Skin 0 is the default look, which everyone owns.
struct StaffSkinData {
    void AddSkin(int skinIdx, bool isUse);
    bool IsSkin(int skinIdx) const;
    void RefreshTotalValue();
    int GetSkinTotalValue() const { return skinTotalValue.Value(); }

    bool IsReddot(int skinIdx) const;
    void ReddotClear() { newReddot.clear(); }

    void SetUnlockData(int skinIdx, int value, DateTime time) { unlockData[skinIdx] = {skinIdx, value, time}; }
    void AddUnlockValue(int skinIdx, int value, bool isSave);
    int GetUnlockValue(int skinIdx) const;
    DateTime GetUnlockTime(int skinIdx) const;
    bool IsUnlockValue(int skinIdx, int needValue) const { return GetUnlockValue(skinIdx) >= needValue; }

    void Clear();

    int selectSkin = 0;
    std::vector<int> listSkinData;
    OrderedMap<int, StaffSkinUnlockData> unlockData;
    std::vector<int> newReddot;  // skins not looked at yet; not saved
    Reactive<int> skinTotalValue{0};
};
