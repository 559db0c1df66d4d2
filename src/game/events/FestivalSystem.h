#pragma once

#include <memory>

#include "core/Lifetime.h"

struct FestivalSaveData;

/// The festival as the rest of the game asks about it: whether one is open, which, and the player's record of it,
/// whose attendance count it keeps current while it runs. Its dates are the special events'.
class FestivalSystem : public Tracked {
public:
    void Init() { UpdateAttData(); }
    void UpdateOneSeconds();
    void UpdateAttData();

    /// 0 when none.
    int CurActiveIdx() const;
    bool IsOpen() const { return CurActiveIdx() != 0; }
    std::shared_ptr<FestivalSaveData> GetUserData(int idx) const;
    /// Starts the record of a festival afresh.
    void CreateFestivalData(int idx);
};

namespace GameRoot {
/// The festival of the running game.
::FestivalSystem& FestivalSystem();
}  // namespace GameRoot
