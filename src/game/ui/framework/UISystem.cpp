/*
 * Loads pages and popups from their templates, shows and sorts them, and clears them away again.
 * An opening looks its class up in the cache: a loaded UI goes straight to `ShowUI`, an unknown
 * one passes through `Load` first. `ShowUI` sets the system's hooks on the UI before the opener's
 * `onLoad` runs, and through those hooks a closing popup comes back to `OnPopupHide` and then
 * `OnPopupHidden`. The cache holds what is loaded or loading, while the popup list holds the open
 * stack from bottom to top and decides the sorting orders, the back key and when the HUD returns.
 */
#include "game/ui/framework/UISystem.h"

#include "core/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/Localized.h"

namespace Morvasta {
namespace {

constexpr std::string_view STR_SORTINGLAYER_PAGE = "Page";
constexpr std::string_view STR_SORTINGLAYER_POPUP = "Popup";
constexpr std::string_view STR_SORTINGLAYER_TOP = "Top";
constexpr int START_PAGE_SORTING_NUMBER = 100;
// `IsActiveTargetPopup` compares the numbers alone and not the layers, so popups must start above
// the page number.
constexpr int START_POPUP_SORTING_NUMBER = 10000;
constexpr int START_TOP_SORTING_NUMBER = 20000;
// Leaves 99 free orders above each popup: three open ones sort at 10000, 10100 and 10200.
constexpr int kPopupSortingStep = 100;

void Sort(const UIBase& ui, std::string_view layer, int order) {
    Canvas* canvas = ui.GetCanvas();
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(layer);
    canvas->SetSortingOrder(order);
}

}  // namespace

void UISystem::OpenUI(const UIClass& uiClass, Opening opening) {
    const Entry* entry = FindEntry(uiClass.type);
    if (!entry) {
        Load(uiClass, {this, [this, opening](UIBase& ui) { ShowUI(ui, opening); }});
    } else if (!entry->isLoading) {
        // The entry has a live UI here, as `FindEntry` has just dropped those that finished
        // loading without one or lost theirs.
        ShowUI(*entry->ui, opening);
    }
}

UIBase* UISystem::GetUI(std::type_index type, Callback<UIBase&> onLoadWait) {
    const Entry* entry = FindEntry(type);
    if (entry && entry->ui) return entry->ui.Get();
    // A popup that is let go once it has hidden is still the one on screen while it hides.
    const auto going = std::ranges::find_if(
        cachedUIs, [type](const Entry& other) { return other.type == type && other.lettingGo && other.ui; });
    // When a fresh copy is already loading, `entry` is set and the outgoing one is passed over, so
    // the caller waits for the new one.
    if (!entry && going != cachedUIs.end()) return going->ui.Get();
    if (onLoadWait) WhenOpened(type, std::move(onLoadWait));
    return nullptr;
}

// One slot serves all classes: waiting for B discards what was waiting for A.
void UISystem::WhenOpened(std::type_index type, Callback<UIBase&> onOpen) {
    LoadWaitUI = type;
    OnLoadWait = std::move(onOpen);
}

// The pointer is into `cachedUIs`, so it holds only until the next entry is added or erased.
// Entries whose UI has been destroyed elsewhere are swept out first, which is how a class becomes
// loadable again.
UISystem::Entry* UISystem::FindEntry(std::type_index type) {
    std::erase_if(cachedUIs, [](const Entry& entry) { return !entry.isLoading && !entry.ui; });
    const auto found =
        std::ranges::find_if(cachedUIs, [type](const Entry& entry) { return entry.type == type && !entry.lettingGo; });
    return found == cachedUIs.end() ? nullptr : &*found;
}

void UISystem::Load(const UIClass& uiClass, Callback<UIBase&> onLoaded) {
    // Entered before the load is requested, so that a second opening finds the class loading and
    // does not start another.
    cachedUIs.push_back({uiClass.type});
    // An entry that neither loads nor has a UI is erased by the next `FindEntry`, so the next
    // opening starts a new load.
    const auto allowRetry = [this, type = uiClass.type] { FindEntry(type)->isLoading = false; };
    Catalogue::Instantiate(loads, std::string(uiClass.path.path), &Backstage())
        .Then([this, uiClass, onLoaded, allowRetry](SceneObject& object) {
            auto* ui = static_cast<UIBase*>(ComponentOf(uiClass, object));
            if (!ui) return allowRetry();
            *FindEntry(uiClass.type) = {uiClass.type, ui, false};
            // Must come before the move: under the backstage only the parent was sure to be
            // inactive, and a live root would start the UI showing at once.
            object.SetActive(false);
            object.SetParent((uiClass.path.hud ? HUDUIRootT : uiClass.path.world ? WorldCanvas : UIRootT).Get());
            onLoaded(*ui);
        })
        .Otherwise(allowRetry);
}

// Matches the exact class, so a component of a derived class does not count. When none matches,
// the object is destroyed here and the caller gets null.
Component* UISystem::ComponentOf(const UIClass& uiClass, SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (uiClass.type == component->Class().type) return component.get();
    }
    Log::Error("UIBase::OpenUI don't load uiBase type: " + uiClass.name);
    object.Destroy();
    return nullptr;
}

// Built on first need, and again after `UnLoadUIAll` has taken it away.
SceneObject& UISystem::Backstage() {
    if (!backstage) {
        backstage = SceneObject::Create("UIBackstage");
        backstage->SetActive(false);
        backstage->KeepAcrossScenes();
    }
    return *backstage;
}

void UISystem::ShowUI(UIBase& ui, const Opening& opening) {
    // Left alone, the hide animation would end by switching off the UI that has just been asked for.
    if (ui.IsClosing() && ui.IsShown()) ui.OnHideAfter();
    // Cleared before `onLoad` runs, so what the opener adds there belongs to this showing.
    ui.OnUIShowBefore.Clear();
    ui.OnUIHide.Clear();
    // Asked for again before its show began, the UI still owes the screen its unlocking.
    Callback<> unlock = std::exchange(ui.hooks.showBefore, nullptr);
    ui.hooks = {};
    // A UI already on screen takes no new lock; it only carries over an unlock that is still owed.
    if (!ui.IsShown()) {
        SetLocked(true);
        unlock = {this, [this] { SetLocked(false); }};
    }
    ui.hooks.showBefore = std::move(unlock);
    ui.Show();
    ui.SetActive(true);

    switch (ui.UIType()) {
        case UIBaseType::Popup: HookPopup(ui, opening); break;
        case UIBaseType::Page: HookPage(ui, opening); break;
        case UIBaseType::Top: Sort(ui, STR_SORTINGLAYER_TOP, START_TOP_SORTING_NUMBER); [[fallthrough]];
        // An in-game UI is not sorted here; it needs only the opener's close callback.
        case UIBaseType::Ingame: ui.hooks.hide = opening.onClose; break;
    }
    // A UI that is closed before its animation has begun never reaches the step that would lift the lock.
    ui.hooks.hide = {ui, [&ui, hide = ui.hooks.hide] {
                         ui.hooks.showBefore.CallOnce();
                         hide();
                     }};
    ui.CustomSortingOrder();

    if (LoadWaitUI == ui.Class().type) OnLoadWait.CallOnce(ui);
    opening.onLoad(ui);
    // Raised last, when a new popup is already listed and sorted, so that a page's banner check
    // can see it above the page.
    ads_banner_Listener();
}

void UISystem::HookPage(UIBase& page, const Opening& opening) {
    // A page opened again while it is listed must not appear twice, or its panel would be told to
    // slide twice.
    std::erase(screenActionList, &page);
    if (dynamic_cast<IScreenAction*>(&page)) screenActionList.push_back(page);
    Sort(page, STR_SORTINGLAYER_PAGE, START_PAGE_SORTING_NUMBER);
    // Pages share one sorting order, so among them the last in the hierarchy is on top: the page that opens now,
    // though it was loaded before those that are open.
    if (UIRootT && page.Object().Parent() == UIRootT.Get()) page.Object().SetAsLastSibling();
    // Closing takes the page off the panels but not out of the cache, so its next opening needs no
    // load.
    page.hooks.hide = {this, [this, &page, onClose = opening.onClose] {
                           std::erase(screenActionList, &page);
                           onClose();
                       }};
}

void UISystem::HookPopup(UIBase& popup, const Opening& opening) {
    // A popup opened again while it is still listed keeps its place in the stack and does not rise
    // to the top.
    if (std::ranges::count(openPopupList, Ref(popup)) == 0) openPopupList.push_back(popup);
    calculatePopupSortingOrder();
    popup.ReOderParticleInUIBase();
    // A cached popup may come back with its removal still pending from the last hide; left
    // running, that could destroy it later.
    autoRemove_Listener.Remove(popup);
    popup.StopAutoRemovePopup();

    // Both must agree; otherwise the popup is destroyed once it has hidden.
    const bool staysCached = cacheMode && opening.caching;
    popup.hooks.hide = {
        this, [this, &popup, staysCached, onClose = opening.onClose] { OnPopupHide(popup, staysCached, onClose); }};
    // A hide hook still set here has not run yet. When it does, `OnPopupHide` finds the popup off
    // screen and takes this last step itself, so it must not be taken twice.
    popup.hooks.hideAfter = {this, [this, &popup, staysCached] {
                                 if (!popup.hooks.hide) OnPopupHidden(popup, staysCached);
                             }};
}

void UISystem::OnPopupHide(UIBase& popup, bool staysCached, const Callback<>& onClose) {
    // A toast is already off screen when it gets here.
    const bool isHidden = !popup.IsShown();
    if (staysCached) {
        popup.StartAutoRemovePopup({this, [this, &popup] {
                                        autoRemove_Listener.Remove(popup);
                                        if (popup.IsShown()) return;
                                        Forget(popup);
                                        popup.Object().Destroy();
                                    }});
        // `UpdateOneSeconds` raises this listener, which is what drives the removal check.
        autoRemove_Listener.Add(&popup, &UIBase::CheckRemovePopup);
    } else {
        // The entry stays cached for the hide animation but `FindEntry` skips it, so an opening
        // meanwhile builds a second instance.
        LetGo(popup);
    }
    // Order 0 puts the outgoing popup under those still open, which start at 10000.
    Sort(popup, STR_SORTINGLAYER_POPUP, 0);
    std::erase(openPopupList, &popup);
    // Closes the gap: of three popups at 10000, 10100 and 10200, closing the middle one moves the
    // last to 10100.
    calculatePopupSortingOrder();
    if (openPopupList.empty()) {
        ScreenAction(true, HUDType::All);
        ScreenTopOn(false, HUDType::All);
    }
    // Runs after the stack is settled, so a popup opened from here joins a correct list.
    onClose();
    if (isHidden) OnPopupHidden(popup, staysCached);
}

void UISystem::OnPopupHidden(UIBase& popup, bool staysCached) {
    if (!staysCached) {
        Forget(popup);
        popup.Object().Destroy();
    }
    CheckHidePopupCount();
}

void UISystem::CheckHidePopupCount() {
    // If `onClose` has opened another popup, the callbacks keep waiting until that one has hidden
    // too.
    if (openPopupList.empty()) popupHide_NoneOpenCB.RaiseAndClear();
    ads_banner_Listener();
}

void UISystem::calculatePopupSortingOrder() {
    // Destroyed popups leave the list first, since the loop dereferences each one.
    std::erase(openPopupList, nullptr);
    int order = START_POPUP_SORTING_NUMBER;
    for (const Ref<UIBase>& popup : openPopupList) {
        Sort(*popup, STR_SORTINGLAYER_POPUP, order);
        order += kPopupSortingStep;
    }
}

// Goes by instance and not by class, as an outgoing popup and its fresh replacement can both be
// cached.
void UISystem::Forget(const UIBase& ui) {
    std::erase_if(cachedUIs, [&ui](const Entry& entry) { return entry.ui == &ui; });
}

void UISystem::LetGo(const UIBase& ui) {
    for (Entry& entry : cachedUIs) entry.lettingGo = entry.lettingGo || entry.ui == &ui;
}

void UISystem::SetLocked(bool locked) const {
    if (LockScreen) LockScreen->SetActive(locked);
}

void UISystem::ClosePopupAll() {
    // Loops over a copy, because hiding a popup edits the list.
    for (const Ref<UIBase>& popup : std::vector(openPopupList)) {
        if (!popup || popup->DontCloseInteraction) continue;
        // Taken off at once, since a toast runs its hide callbacks only at the end of its
        // animation.
        std::erase(openPopupList, popup);
        popup->Hide();
    }
    autoRemove_Listener.Clear();
}

void UISystem::ClosePopupBackBtn() {
    UIBase* top = GetOpenPopupLastUI();
    // Only the top popup is considered: one that refuses to close also shields those beneath it.
    if (top && BackButtonEnabled() && !top->DontCloseInteraction) top->Hide();
}

bool UISystem::BackButtonEnabled() const {
    const UIBase* top = GetOpenPopupLastUI();
    return !top || !top->IsShown() || !top->IsOpening();
}

UIBase* UISystem::GetOpenPopupLastUI() const {
    return openPopupList.empty() ? nullptr : openPopupList.back().Get();
}

UIBase* UISystem::GetClosablePageOnTop() const {
    UIBase* top = nullptr;
    // Pages share one sorting order, so the sibling index settles ties: of two at order 100,
    // sibling 5 ranks above sibling 2.
    const auto rank = [](const UIBase& ui) {
        const Canvas* canvas = ui.GetCanvas();
        return std::pair(canvas ? canvas->SortingOrder() : 0, ui.Object().SiblingIndex());
    };
    for (UIBase* ui : LiveUIs()) {
        if (ui->UIType() != UIBaseType::Page || !ui->IsShown() || ui->IsOpening() || ui->IsClosing()) continue;
        const Button* close = ui->closeBtn.Get();
        // The page counts only if a touch on its close button would work now, with the button's
        // parents active too.
        if (!close || !close->Interactable() || !close->acceptsTouches || !close->Object().IsActiveInHierarchy())
            continue;
        if (!top || rank(*ui) > rank(*top)) top = ui;
    }
    return top;
}

// Strictly above: asked with 10000, a popup at 10000 does not count but one at 10100 does.
bool UISystem::IsActiveTargetPopup(int targetOrder) const {
    return std::ranges::any_of(openPopupList, [targetOrder](const Ref<UIBase>& popup) {
        return popup && popup->IsShown() && popup->GetCanvas() && popup->GetCanvas()->SortingOrder() > targetOrder;
    });
}

bool UISystem::IsPageShownOver(const UIBase& below) const {
    const auto rank = [](const UIBase& ui) {
        const Canvas* canvas = ui.GetCanvas();
        return std::pair(canvas ? canvas->SortingOrder() : 0, ui.Object().SiblingIndex());
    };
    return std::ranges::any_of(LiveUIs(), [&](const UIBase* ui) {
        return ui != &below && ui->UIType() == UIBaseType::Page && ui->IsShown() && rank(*ui) > rank(below);
    });
}

// Leaves out entries still loading but includes popups on their way out. The list is separate, so
// callers may change the cache while they walk it.
std::vector<UIBase*> UISystem::LiveUIs() const {
    std::vector<UIBase*> live;
    for (const Entry& entry : cachedUIs) {
        if (entry.ui) live.push_back(entry.ui.Get());
    }
    return live;
}

std::vector<SceneObject*> UISystem::GetOpendedUI() const {
    std::vector<SceneObject*> shown;
    for (const UIBase* ui : LiveUIs()) {
        if (ui->IsShown()) shown.push_back(&ui->Object());
    }
    return shown;
}

// Switches the objects off without going through `Hide`, and leaves the popup and panel lists as
// they are.
void UISystem::AllUIHide() {
    for (UIBase* ui : LiveUIs()) {
        ui->hooks.showBefore.CallOnce();
        ui->SetActive(false);
    }
}

void UISystem::AllUIShow() {
    for (UIBase* ui : LiveUIs()) {
        const bool staysUp = ui->UIType() == UIBaseType::Ingame || ui->UIType() == UIBaseType::Page;
        // One that was closed, rather than switched off by `AllUIHide`, stays closed.
        const bool wasClosed = ui->phase == UIBase::Phase::Hidden || ui->IsClosing();
        // Popups and top UIs are not brought back, nor is an object with "Loading" in its name.
        if (staysUp && !wasClosed && ui->Object().Name().find("Loading") == std::string::npos) ui->SetActive(true);
    }
}

void UISystem::UnLoadUIAll() {
    // Goes first, because a load that finished after the cache was emptied would find no entry to
    // fill.
    loads.Clear();
    const auto release = [](SceneObject* object) {
        if (!object) return;
        object->Destroy();
        object->SetActive(false);
    };
    for (UIBase* ui : LiveUIs()) release(&ui->Object());
    for (const FloatingRoot& root : cachedIngameUITrans) release(root.object.Get());
    release(std::exchange(backstage, nullptr).Get());
    cachedUIs.clear();
    cachedIngameUITrans.clear();
    openPopupList.clear();
    screenActionList.clear();
    // A UI destroyed before its show began can no longer lift the lock itself.
    SetLocked(false);
}

bool UISystem::IsClear() const {
    return cachedIngameUITrans.empty() && openPopupList.empty() && screenActionList.empty();
}

void UISystem::FrontUIbyUI(UIBase* front, const UIBase* back) {
    const Canvas* behind = back ? back->GetCanvas() : nullptr;
    if (!front || !behind) return;
    front->SaveOringSortingData();
    // With `back` at 10100 the front one gets 10199, still under a popup at 10200. The previous
    // sorting is saved just before, for `RecoverySortingData`.
    Sort(*front, behind->SortingLayerName(), behind->SortingOrder() + kPopupSortingStep - 1);
}

std::vector<IScreenAction*> UISystem::PanelsOf(HUDType type) const {
    std::vector<IScreenAction*> panels;
    for (const Ref<UIBase>& ui : screenActionList) {
        auto* panel = dynamic_cast<IScreenAction*>(ui.Get());
        // `All` is no wildcard: a panel answers to it only if its own list names it.
        if (panel && std::ranges::count(panel->HudType(), type) > 0) panels.push_back(panel);
    }
    return panels;
}

void UISystem::ScreenAction(bool value, HUDType type) const {
    for (IScreenAction* panel : PanelsOf(type)) panel->ScreenAction(value);
}

void UISystem::ScreenTopOn(bool value, HUDType type) const {
    for (IScreenAction* panel : PanelsOf(type)) panel->ScreenTopOn(value);
}

bool UISystem::IsScreenAction(HUDType type) const {
    const std::vector<IScreenAction*> panels = PanelsOf(type);
    // The first matching panel speaks for the group; with none, the answer is false.
    return !panels.empty() && panels.front()->IsScreenAction();
}

bool UISystem::IsScreenTopOn(HUDType type) const {
    const std::vector<IScreenAction*> panels = PanelsOf(type);
    return !panels.empty() && panels.front()->IsScreenTopOn();
}

void UISystem::RefreshTexts() const {
    Label::RefreshAll();
    // Works on a copy, so a refresh may add or remove texts; one destroyed meanwhile reads as null
    // and is skipped.
    for (const Ref<LocalizeString>& text : std::vector(LocalizeString::Localizelist())) {
        if (text) text->RefreshText();
    }
    for (const Ref<LocalizeImage>& image : std::vector(LocalizeImage::Localizelist())) {
        if (image) image->RefreshImage();
    }
    RefreshComponentList();
}

}  // namespace Morvasta
