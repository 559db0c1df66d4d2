#include "engine/scene/SceneObject.h"
#include "game/ui/hud/HUDTotal.h"

Vec2 HUDTotal::GetHUDWorldPos(Config::CurrencyID id) const {
    switch (id) {
        case Config::CurrencyID::Money:
        case Config::CurrencyID::EventQuestPoint: return MoneyIcon->Position();
        case Config::CurrencyID::Cash: return CashIcon->Position();
        default: return {0, 0};
    }
}
