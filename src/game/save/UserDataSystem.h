#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Lifetime.h"
#include "game/save/PlayerState.h"
#include "game/save/RecordKey.h"

/// The player's state at work: its modes, the rewards and costs that change it, and the life of its save file.
class UserDataSystem : public Tracked, public PlayerState {
public:
    UserDataSystem() = default;
    UserDataSystem(const UserDataSystem&) = delete;
    UserDataSystem& operator=(const UserDataSystem&) = delete;

    // Modes (UserDataSystem.cpp).
    void ChangeDataMode(::DataState state);
    void InitDataState() { DataState = ::DataState::None; }
    bool IsMainState() const { return DataState == ::DataState::Main; }
    void RemoveEventData();

    // Rewards (Rewards.cpp).
    /// Grants a reward, or with a negative amount charges a cost, which the caller has checked. Costumes go through
    /// `AddCostume` instead. Without `hudRefresh` the HUD keeps its numbers until a fly effect lands.
    void SetReward(Config::RewardType rewardType, int rewardIdx, const BigInt& rewardCnt, bool hudRefresh = true,
                   bool isCostumeUpgradeGem = false);
    void SetReward(int rewardType, int rewardIdx, const BigInt& rewardCnt, bool hudRefresh = true,
                   bool isCostumeUpgradeGem = false);
    void SetReward(Config::CurrencyID currency, const BigInt& amount, bool hudRefresh = true,
                   bool isCostumeUpgradeGem = false);
    void SetReward(Config::ItemIdx item, int amount);
    /// Grants cloth for the sewing event; nothing for any type but an item.
    void SetEventReward(int rewardType, int rewardIdx, const BigInt& rewardCnt);
    /// Brings the HUD's copy of a `Config::CurrencyID` up to date, or of both for a negative number.
    void SyncHUDCurrency(int currency = -1);
    /// Whether the product of a ShopPackage row, or else of a ShopEtc row, has been bought.
    bool OwnsPackage(int packageIdx) const;
    /// One fill of the piggy bank, given `PiggyBankSystem`'s piggybank_get_count and piggybank_full_count.
    void AddPiggyCash(int gemsPerFill, int fullCount);

    // Records and saved red dots (Records.cpp). Only `SetRecordValue` asks for a save.
    int GetRecordValue(Config::RecordKeys key, const RecordArgument& argument = {}) const;  // -1 until set
    void SetRecordValue(Config::RecordKeys key, int value, const RecordArgument& argument = {});
    int GetRecordCount(Config::RecordCountKeys key, const RecordArgument& argument = {}) const;
    void AddRecordCount(Config::RecordCountKeys key, int count, const RecordArgument& argument = {});
    /// For the counts that start again, as a day's ads do.
    void SetRecordCount(Config::RecordCountKeys key, int count, const RecordArgument& argument = {});
    /// A dot shows until it is dismissed.
    bool IsReddot(Config::E_REDDOT_KEY key) const;
    bool IsReddot(const std::string& key) const;
    void SetReddot(Config::E_REDDOT_KEY key, bool dismissed);
    void SetReddot(const std::string& key, bool dismissed);
    bool HasTutorial(std::string_view key) const;

    // Costumes, pets and items (Collection.cpp). The `Find` functions give null for what is not owned.
    std::shared_ptr<::CostumeData> FindCostume(int idx) const;
    /// Gives the costume the lowest free instance number, and returns that.
    int AddCostume(std::shared_ptr<::CostumeData> costume, int logPlace, bool checkConditionPackage);
    /// For costumes that the caller has numbered. Asks for no save.
    void AddCostume(const std::vector<std::shared_ptr<::CostumeData>>& costumes, int logPlace);
    void RemoveCostume(const std::vector<int>& removeIdx);
    void EquipCostume(int idx);
    void UnEquipCostume(int idx);
    std::shared_ptr<::PetData> FindPet(int petIdx) const;
    void AddPet(int petIdx, int count);  // asks for no save
    void EquipPet(int petIdx);
    void UnEquipPet(int petIdx);
    void RefreshPetTotalValue();
    int petTotalValue() const { return petTotalValueProperty.Value(); }
    /// Never null: an item that was never owned gets an empty stack.
    std::shared_ptr<::ItemData> GetItemData(int itemIdx);
    std::shared_ptr<::ItemData> GetItemData(Config::ItemIdx item) { return GetItemData(static_cast<int>(item)); }

    // The save file (SaveLifeCycle.cpp). Nothing is written before the first `Load` or reset.
    /// Builds the save now and hands it to the writer, which writes it beside the game; or, not immediately, half a
    /// second after the last request and at most ten seconds after the first.
    void Save(bool immediately = false);
    bool IsSavePending() const { return saving; }
    void Update();
    /// Saves now and waits until that is on the disk: whether the file was written.
    bool SaveFile();
    /// Waits until every save handed to the writer, and every change of the preferences, is on the disk.
    void FinishWrites();
    /// How often the file has been written in this run.
    int WrittenCount() const { return writtenCount; }
    /// Whether the latest writes have all failed, so that progress since then would be lost.
    bool IsSavingFailing() const { return failuresInARow > 0; }
    /// Takes the best copy there is: a downloaded one, the save file, the periodic one. Never fails.
    void Load();
    void ResetToFreshInstallState();
    /// When the last load had to go back to the periodic copy, when that copy was made.
    std::optional<DateTime> CopyTakenFrom() const { return copyTakenFrom; }
    /// Whether the last load found the save and its copy damaged, and began a new game.
    bool StartedOverFromDamage() const { return startedOverFromDamage; }
    /// Whether the last load took a downloaded copy in place of the save.
    bool TookDownloadedCopy() const { return tookDownloadedCopy; }
    static void DeleteAllLocalSaveFiles();
    static std::filesystem::path GetSaveFilePath();
    static std::filesystem::path GetBackUpSaveFilePath(std::string_view backupformat);
    static constexpr std::string_view kPeriodicCopy = "savebackup";
    static constexpr std::string_view kDownloadedCopy = "backup";

    /// While it is set nothing is written: the state is not yet a restaurant, or is about to be replaced.
    bool holdSaves = false;

    std::shared_ptr<IUserDataMode> CurMode = mainData;
    ::DataState DataState = ::DataState::None;

    // What the HUD shows of the current mode's money and of the gems.
    Reactive<BigInt> HUDMoney;
    Reactive<int> HUDCash{0};
    Reactive<int> petTotalValueProperty{0};

    // The grants of currencies and items (RewardGrants.h); features pay through `SetReward`.
    void AddCurrency(Config::CurrencyID currency, const BigInt& amount, bool isCostumeUpgradeGem);
    void RefreshOneTimeEventItemValue(int idx, int value);

private:
    void Take(PlayerState loaded);
    void RefuseUnreadable(const std::filesystem::path& path, const std::string& reason);
    /// The bytes of the save of this moment, verified; nothing when they must not be written.
    std::optional<std::string> BuildSave();
    /// Whether a save was built and handed to the writer.
    bool HandOver();

    // LoadRebuild.cpp
    void Adopt(PlayerState next);
    void RebuildAfterLoad();
    void GrantMissedSuitcaseKeys();
    void ResumeLastMode();

    bool isSafeData = false;
    bool saving = false;
    float sinceLastRequest = 0;
    float sinceFirstRequest = 0;
    int writtenCount = 0;
    std::optional<DateTime> copyTakenFrom;
    bool startedOverFromDamage = false;
    bool tookDownloadedCopy = false;
    int failuresInARow = 0;
    bool toldCannotSave = false;
};
