/*
 * Turns names, table indexes and enum values into sprites by building an atlas name and asking the
 * shared sprite library for a key in it. Stage sprites take another path: `LoadStageAtlas` loads
 * an atlas through the catalogue into state kept per app, and `GetStageImg` reads it from there,
 * so stage sprites are empty until that load has succeeded. `ReLoad` reaches for the library in
 * the next frame and then raises the flag that `IsLoadComplete` reads.
 */
#include "game/data/ConfigSprites.h"

#include "core/AppScope.h"
#include "core/Format.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Timers.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/MiniGameTables.h"

namespace Config {
namespace {

constexpr AtlasGetter kCharacters{"Atlas_Character"};
constexpr AtlasGetter kStaff{"Atlas_Character_Staff"};
constexpr AtlasGetter kEventCharacters{"Atlas_Character_Event"};

// The two scopes are separate so that `ReLoad` can clear its waiting callback without touching a
// stage load in progress.
struct Atlases {
    Scope preload;
    bool preloaded = false;
    Scope stageLoads;
    std::string curAddKey;
    const SpriteAtlas* stage = nullptr;
};

}  // namespace

void ReLoad(Callback<> onLoadComp) {
    Atlases& atlases = PerApp<Atlases>();
    atlases.preloaded = false;
    // Clearing drops a callback still waiting from an earlier call, so of two calls before the
    // next frame only the second `onLoadComp` runs.
    atlases.preload.Clear();
    // The library holds every atlas for the whole run, and rasterises a sprite only when it is drawn.
    Timers::NextFrame({atlases.preload, [&atlases, onLoadComp] {
                           SpriteLibrary::Get();
                           // Raised before the callback, so that code run by `onLoadComp` already
                           // finds `IsLoadComplete` true.
                           atlases.preloaded = true;
                           onLoadComp();
                       }});
}

bool IsLoadComplete() {
    return PerApp<Atlases>().preloaded;
}

std::string StageAtlasAddress(int prefabIdx) {
    return Format("Atlas_Stage_{0}", prefabIdx);
}

void LoadStageAtlas(std::string addrKey, Callback<> onComplete) {
    Atlases& atlases = PerApp<Atlases>();
    atlases.curAddKey = addrKey;
    // The former stage is forgotten at once: until the new atlas arrives, `GetStageImg` gives
    // empty sprites rather than pictures of the old stage.
    atlases.stage = nullptr;
    const Handle<const SpriteAtlas*> load = Catalogue::LoadAtlas(atlases.stageLoads, addrKey);
    load.Then([&atlases, addrKey](const SpriteAtlas* loaded) {
        // Loads may finish out of order. If stage 1 and then stage 2 are asked for and stage 1
        // arrives last, its key no longer matches `curAddKey` and stage 2 stays.
        if (addrKey == atlases.curAddKey) atlases.stage = loaded;
    });
    // The key check guards only the stored atlas; `onComplete` is registered for a load that was
    // overtaken as well.
    load.OnDone(std::move(onComplete));
}

Sprite GetStageImg(std::string_view key) {
    const SpriteAtlas* stage = PerApp<Atlases>().stage;
    return stage ? stage->GetSprite(key) : Sprite();
}

Sprite GetSprite(std::string_view atlas, std::string_view key) {
    return SpriteLibrary::Get().Find(atlas, key);
}

Sprite GetCharacterImg(std::string_view key, bool isEvent) {
    return (isEvent ? kEventCharacters : kCharacters)(key);
}

Sprite GetCharacterStaffImg(std::string_view key, bool isEvent) {
    // Event staff share one atlas with the event characters, so their keys must not clash there.
    return (isEvent ? kEventCharacters : kStaff)(key);
}

Sprite GetOneTimeEventImage(int atlasIdx, std::string_view imgPath) {
    // Index 3 reads from "Atlas_UI_OneTimeEvent_3".
    return GetSprite(Format("Atlas_UI_OneTimeEvent_{0}", atlasIdx), imgPath);
}

Sprite GetMiniGameImage(int miniGameIdx, std::string_view imgPath) {
    const auto game = Morvasta::MiniGameList::GetData(miniGameIdx);
    if (!game) return {};
    // Games of season 1 and later share one atlas, whatever their type or index. Below that, the
    // atlas name is built from both.
    if (game->season >= 1) return GetSprite("Atlas_UI_MiniGame_Treasure", imgPath);
    return GetSprite(Format("Atlas_UI_MiniGame_{0}_{1}", static_cast<MiniGameType>(game->gametype), miniGameIdx),
                     imgPath);
}

Sprite GetEventPreviewImage(std::string_view imgPath) {
    return SpriteLibrary::Get().Find(imgPath);
}

Sprite GetImgAll(std::string_view key) {
    // A name found in both atlases gives the dynamic one.
    const Sprite sprite = GetDynamicImg(key);
    return sprite ? sprite : GetCommonImg(key);
}

Sprite GetNotiCardPackImage(int cardIdx) {
    switch (static_cast<CardType>(cardIdx)) {
        case CardType::ADPack: return GetDynamicImg("Dynamic_Icon_Cardpack_Ads");
        case CardType::SilverPack: return GetDynamicImg("Dynamic_Icon_Cardpack_Silver");
        case CardType::GoldPack: return GetDynamicImg("Dynamic_Icon_Cardpack_Gold");
        case CardType::DeliveryPack: return GetDynamicImg("Dynamic_Icon_Cardpack_Trade");
        case CardType::nocturnalPack: return GetDynamicImg("Dynamic_Icon_Cardpack_Moon");
        case CardType::diurnalPack: return GetDynamicImg("Dynamic_Icon_Cardpack_Sun");
        // An index that is none of these packs ends here, so a caller need not check its range
        // first.
        default: return {};
    }
}

Sprite GetPartsImage(CostumeParts parts) {
    switch (parts) {
        case CostumeParts::Hair: return GetCostumeImg("Icon_Costume_CostumeType_Head");
        case CostumeParts::Body: return GetCostumeImg("Icon_Costume_CostumeType_Body");
        case CostumeParts::Hand: return GetCostumeImg("Icon_Costume_CostumeType_Hand");
    }
    // Reached by a value with no case above. Leaving out a default label lets a compiler warn when
    // an enumerator is not handled.
    return {};
}

Sprite GetCurrencyImg(CurrencyID id, bool isEvent) {
    switch (id) {
        // Money alone has an event icon; `isEvent` changes nothing for the other currencies.
        case CurrencyID::Money:
            return isEvent ? GetDynamicImg("Dynamic_Icon_Goods_GameMoney_Event")
                           : GetDynamicImg("Dynamic_Icon_Goods_GameMoney");
        case CurrencyID::Cash: return GetDynamicImg("Dynamic_Icon_Goods_Gem");
        case CurrencyID::EventQuestPoint: return GetDynamicImg("Dynamic_Icon_EventQuestPoint");
    }
    return {};
}

Sprite GetUniqueCustomerIcon(int uniqueIdx) {
    const auto customer = Morvasta::Customer_Info::GetData(uniqueIdx);
    // The table row names the icon, and an index without a row gives an empty sprite.
    return customer ? GetDynamicImg(customer->icon_basic) : Sprite();
}

}  // namespace Config
