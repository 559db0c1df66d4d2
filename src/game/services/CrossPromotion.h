#pragma once

#include "engine/scene/Component.h"
#include "game/data/ConfigEnums.h"

class Button;

namespace Morvasta {
struct InhouseReservationData;
}

/// One cross-promotion entry's button in a layout: the entry that its press opens.
class Inhouse : public Component {
public:
    void Describe(Fields& fields) override;

    Config::E_INHOUSE_RESERVATION ir = Config::E_INHOUSE_RESERVATION::ZORM;
    Ref<Button> btn;
};

/// Which of the studio's other games are advertised, and how.
namespace ProjectUtility {

/// The entry is switched on, for the player's language: its Korean or its other flag.
bool IsInhouseReservationActive(const Morvasta::InhouseReservationData* row);
/// The game is out, rather than taking pre-registrations: only a constant named by the row and set to 0 says not.
bool IsInhouseAfterPreservation(const Morvasta::InhouseReservationData* row);
/// The first active entry that the content opens, or null.
const Morvasta::InhouseReservationData* FirstActiveInhouseReservation(Config::ContentsOpenType content);
/// Opens the entry's popup, once per save: the link record goes from "never" to 0.
void OpenInhouseReservationOnce(const Morvasta::InhouseReservationData& row, Callback<> onClose = {});

}  // namespace ProjectUtility
