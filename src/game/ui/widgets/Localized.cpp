/*
 * Fills labels and images with what suits the player's language, colours labels by a named key,
 * and shows or hides objects by whether a content is open. The localized labels and images enter
 * themselves in per-app lists when they start, so that other code can walk a list and refresh its
 * members. An image picks an address for the language, lets go of its previous load and starts a
 * new one, and a version number decides whether the result still counts.
 */
#include "game/ui/widgets/Localized.h"

#include "core/AppScope.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"

REGISTER_COMPONENT(LocalizeString);
REGISTER_COMPONENT(LocalizeImage);
REGISTER_COMPONENT(TextColorSetting);
REGISTER_COMPONENT(ContentsOpenActive);

namespace {

struct Registries {
    std::vector<Ref<LocalizeString>> strings;
    std::vector<Ref<LocalizeImage>> images;
};

// Members do not take themselves off the list when they are destroyed; their empty references are
// swept out here, each time another one joins. The count keeps a member from being listed, and so
// refreshed, twice.
template <class T>
void Join(std::vector<Ref<T>>& list, T& member) {
    std::erase(list, nullptr);
    if (std::ranges::count(list, Ref<T>(member)) == 0) list.emplace_back(member);
}

}  // namespace

void LocalizeString::Describe(Fields& fields) {
    fields.Value("key-localize", keyLocalize);
}

std::vector<Ref<LocalizeString>>& LocalizeString::Localizelist() {
    return PerApp<Registries>().strings;
}

void LocalizeString::OnStart() {
    Join(Localizelist(), *this);
    RefreshText();
}

void LocalizeString::RefreshText() {
    if (Label* label = Object().Get<Label>()) label->SetText(LocalizeExtention::GetString(keyLocalize));
}

// The key stays as it was, so RefreshText brings the localized text back.
void LocalizeString::SetText(std::string_view txt) {
    if (Label* label = Object().Get<Label>()) label->SetText(txt);
}

void LocalizeImage::Describe(Fields& fields) {
    fields.Value("address", keyAddressable);
    fields.Value("en", keyEnglish);
    fields.Value("ja", keyJapanese);
    fields.Value("ko", keyKorean);
    fields.Value("cn", keySimplifiedChinese);
    fields.Value("tw", keyTraditionalChinese);
    fields.Value("es", keySpanish);
    fields.Value("native-size", setNativeSize);
}

std::vector<Ref<LocalizeImage>>& LocalizeImage::Localizelist() {
    return PerApp<Registries>().images;
}

void LocalizeImage::OnStart() {
    Join(Localizelist(), *this);
    RefreshImage();
}

// A language without an address of its own falls back to the shared one: with only keyAddressable
// and keyKorean filled in, ko gives keyKorean and ja gives keyAddressable. The result is empty
// when both are.
std::string LocalizeImage::GetCurrentLanguageKey() const {
    std::string chosen;
    switch (GameRoot::UserData().Language) {
        case Config::Language::en: chosen = keyEnglish; break;
        case Config::Language::ko: chosen = keyKorean; break;
        case Config::Language::ja: chosen = keyJapanese; break;
        case Config::Language::es: chosen = keySpanish; break;
        case Config::Language::cn: chosen = keySimplifiedChinese; break;
        case Config::Language::tw: chosen = keyTraditionalChinese; break;
    }
    return chosen.empty() ? keyAddressable : chosen;
}

void LocalizeImage::RefreshImage() {
    LoadImage(GetCurrentLanguageKey());
}

void LocalizeImage::SetImage(std::string_view addressableKey) {
    keyAddressable = addressableKey;
    RefreshImage();
}

void LocalizeImage::LoadImage(const std::string& addressableKey) {
    // Looked up on first need, because SetImage can be called before OnStart has run.
    if (!targetImage) targetImage = Object().Get<Image>();
    ReleaseSprite();
    if (addressableKey.empty()) {
        if (targetImage) targetImage->SetSprite({});
        return;
    }
    // Read after ReleaseSprite has raised it, so it marks this load. If A starts at version 1 and
    // SetImage then asks for B, the version becomes 2, and A's callback finds 1 and leaves the
    // image alone.
    const int version = loadVersion;
    const Handle<Sprite> load = Catalogue::LoadSprite(this, addressableKey);
    loadHandle = load;
    hasLoadHandle = true;
    // A load that another has overtaken, or that arrives after the release, is dropped.
    load.Then([this, version](const Sprite& sprite) {
        if (version != loadVersion || !targetImage) return;
        targetImage->SetSprite(sprite);
        if (setNativeSize && sprite) targetImage->SetNativeSize();
    });
}

void LocalizeImage::ReleaseSprite() {
    // Raised even when no load is held, so that any callback still on its way no longer matches.
    ++loadVersion;
    if (hasLoadHandle && loadHandle.IsValid()) loadHandle.Release();
    hasLoadHandle = false;
}

void TextColorSetting::Describe(Fields& fields) {
    fields.Value("key-color", keyColor);
}

void TextColorSetting::OnStart() {
    // Without a key the label keeps the colour of its layout.
    if (!keyColor.empty()) SetTextColor(Config::GetTextColor(keyColor));
}

void TextColorSetting::SetTextColor(Color color) {
    if (Label* label = Object().Get<Label>()) label->color = color;
}

void ContentsOpenActive::Describe(Fields& fields) {
    fields.Value("open-type", openType);
    fields.Value("reverse", reverse);
    fields.Value("only-main", onlyMain);
    fields.Value("check-main", checkMain);
    fields.Value("check-detail", checkDetail);
    fields.Method("Refresh", [this] { Refresh(); });
}

// Runs on creation and whenever it is called; nothing here watches for the content opening later,
// so whoever opens one has to refresh.
void ContentsOpenActive::Refresh() {
    const bool open = ProjectUtility::ContentsOpenCheck(openType, checkMain);
    bool shown = reverse ? !open : open;
    if (shown && onlyMain) shown = GameRoot::CurGameType() == GameType::Main;
    // Comes last and can only add: an owner of a pet sees a daily_adventure object even if the
    // content is closed, `reverse` has turned the answer round or onlyMain has ruled it out.
    if (checkDetail) {
        const UserDataSystem& user = GameRoot::UserData();
        if (openType == Config::ContentsOpenType::daily_adventure) shown = shown || !user.PetData.IsEmpty();
        if (openType == Config::ContentsOpenType::staffskin) {
            shown = shown || !user.StaffSkinData.listSkinData.empty();
        }
    }
    Morvasta::MvUtility::SetActiveCheck(&Object(), shown);
}

void Morvasta::ImageExtention::SetNativePivot(Image& image) {
    // The sprite's pivot is already a share of its bounds.
    if (const Sprite& sprite = image.Sprite()) image.Object().SetPivot(sprite.Pivot());
}
