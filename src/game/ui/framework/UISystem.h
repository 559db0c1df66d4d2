#pragma once

#include <typeindex>
#include <vector>

#include "game/ui/framework/UIBase.h"

namespace Morvasta {

/// Opens every page and popup by its class, keeps the stack of open popups, and holds the restaurant's floating UIs.
///
///     GameRoot::UISystem().OpenUI<PopupMessage>({this, [](PopupMessage& popup) { popup.Show(title, text); }});
class UISystem : public Tracked {
public:
    using HUDType = UIBase::HUDType;

    // Opening and finding
    /// `onLoad` runs once T is active and sorted: inside this call when T is cached. `onClose` runs when it starts to
    /// hide. While T is still loading, a second call is dropped with its callbacks.
    template <class T>
    void OpenUI(Callback<T&> onLoad = {}, Callback<> onClose = {}, bool caching = true) {
        OpenUI(ClassOf<T>(), {Widen<UIBase>(std::move(onLoad)), std::move(onClose), caching});
    }
    /// The loaded T, shown or not, or null. When it is null, `onLoadWait` is kept for T's next opening, in place of any
    /// that was waiting.
    template <class T>
    T* GetUI(Callback<T&> onLoadWait = {}) {
        return static_cast<T*>(GetUI(typeid(T), Widen<UIBase>(std::move(onLoadWait))));
    }
    /// `onOpen` runs at T's next opening with the T that opens, in place of any callback that was waiting. A popup that
    /// has hidden, or is hiding, may be let go of and built afresh for that opening: to wait for T to show, wait here
    /// rather than on the T found now.
    template <class T>
    void WhenOpened(Callback<T&> onOpen) {
        WhenOpened(typeid(T), Widen<UIBase>(std::move(onOpen)));
    }
    /// T when it is loaded and on screen, or null.
    template <class T>
    T* GetShownUI() {
        T* ui = GetUI<T>();
        return ui && ui->IsShown() ? ui : nullptr;
    }
    template <class T>
    void CloseUI() {
        if (T* ui = GetUI<T>()) ui->Hide();
    }
    template <class T>
    static std::string GetUIPath() {
        return std::string(T::kPath.path);
    }
    template <class T>
    void PreLoadUI() {
        if (!FindEntry(typeid(T))) Load(ClassOf<T>(), {});
    }
    std::vector<SceneObject*> GetOpendedUI() const;

    // The popup stack
    void ClosePopupAll();
    void ClosePopupBackBtn();
    /// False while the top popup is still coming up.
    bool BackButtonEnabled() const;
    UIBase* GetOpenPopupLastUI() const;
    /// The full-screen page on top that its own close button can close now, or null: the back key's when no popup is
    /// open.
    UIBase* GetClosablePageOnTop() const;
    /// Whether another page is shown over this UI, coming up or going or not.
    bool IsPageShownOver(const UIBase& ui) const;
    int GetOpenPopupCount() const { return static_cast<int>(openPopupList.size()); }
    bool IsAllHidePopup() const { return openPopupList.empty(); }
    /// Whether a shown popup sorts above that order.
    bool IsActiveTargetPopup(int targetOrder) const;
    /// Runs once, when a popup has finished hiding and no other is open.
    void SetPopupHideNoneOpenCB(Callback<> callback) { popupHide_NoneOpenCB.Add(std::move(callback)); }

    // All at once
    void AllUIHide();
    void AllUIShow();
    void UnLoadUIAll();
    bool IsClear() const;
    void UpdateOneSeconds() { autoRemove_Listener(); }

    /// Sorts A just above B, until `RecoveryUIOrder<A>`.
    template <class A, class B>
    void FrontUIbyUI() {
        FrontUIbyUI(GetUI<A>(), GetUI<B>());
    }
    static void FrontUIbyUI(UIBase* front, const UIBase* back);
    template <class T>
    void RecoveryUIOrder() {
        if (T* ui = GetUI<T>()) ui->RecoverySortingData();
    }

    // Floating UIs: any number of each class, under one root for each class on the world canvas
    /// With `caching`, the class's first instance serves when there is one. Nothing is left behind when the callback's
    /// owner has gone by the end of the load.
    template <class T>
    void LoadFloatingUI(Callback<T&> onSuccess, bool caching = false, float scale = 1) {
        LoadFloatingUI(ClassOf<T>(), Widen<Component>(std::move(onSuccess)), caching, scale);
    }
    template <class T>
    T* GetFloatingUI() const {
        const std::vector<SceneObject*> instances = FloatingUIsOf(typeid(T));
        return instances.empty() ? nullptr : instances.front()->Get<T>();
    }
    template <class T>
    T* GetActiveFloatingUI() const {
        for (const SceneObject* instance : FloatingUIsOf(typeid(T))) {
            if (instance->IsActive()) return instance->Get<T>();
        }
        return nullptr;
    }
    template <class T>
    void FloatingUIFirstDepth() const {
        if (SceneObject* root = FloatingRootOf(typeid(T))) root->SetAsFirstSibling();
    }
    template <class T>
    void FloatingUILastDepth() const {
        if (SceneObject* root = FloatingRootOf(typeid(T))) root->SetAsLastSibling();
    }
    void UpdateFloatingUIDepth() const;
    template <class T>
    void SetFloatingUIActive(bool value) const {
        if (SceneObject* root = FloatingRootOf(typeid(T))) root->SetActive(value);
    }
    void SetFloatingUIActiveAll(bool value) const;
    template <class T>
    void SetFloatingUITargetActive(bool value, int exceptchild = -1) const {
        for (SceneObject* instance : FloatingUIsOf(typeid(T), exceptchild)) instance->SetActive(value);
    }
    template <class T>
    void SetFloatingUITargetAniHide(int exceptchild = -1) const {
        for (SceneObject* instance : FloatingUIsOf(typeid(T), exceptchild)) instance->Get<T>()->Hide();
    }

    // The HUD's panels
    void ScreenAction(bool value, HUDType type) const;
    void ScreenTopOn(bool value, HUDType type) const;
    bool IsScreenAction(HUDType type) const;
    bool IsScreenTopOn(HUDType type) const;

    // Texts that are built in code; a listener leaves by itself when it is destroyed
    template <class T>
    void AddLocalizeRefresh(T* listener) {
        RemoveLocalizeRefresh(listener);
        RefreshComponentList.Add(listener, &T::RefreshText);
    }
    void RemoveLocalizeRefresh(Owner listener) { RefreshComponentList.Remove(listener); }
    /// After a change of language: every keyed label, and then every listener.
    void RefreshTexts() const;

    // Handed over by the root object
    void SetMainUI(SceneObject& root) { UIRootT = root; }
    void SetHudUI(SceneObject& root) { HUDUIRootT = root; }
    void SetWorldCanvas(SceneObject& canvas) { WorldCanvas = canvas; }
    void SetCacheType(bool keepsHiddenPopups) { cacheMode = keepsHiddenPopups; }
    Ref<SceneObject> UIRootT;
    Ref<SceneObject> HUDUIRootT;
    Ref<SceneObject> WorldCanvas;
    Ref<SceneObject> LockScreen;

    /// Raised after every opening and after every popup has hidden.
    Signal<> ads_banner_Listener;

private:
    struct UIClass {
        std::type_index type;
        std::string name;
        UIPathAttribute path;
        int depth = 0;
    };
    struct Opening {
        Callback<UIBase&> onLoad;
        Callback<> onClose;
        bool caching = true;
    };
    struct Entry {
        std::type_index type;
        Ref<UIBase> ui;
        bool isLoading = true;
        /// A popup that is let go once it has hidden, in its hide animation: an opening loads it afresh.
        bool lettingGo = false;
    };
    struct FloatingRoot {
        std::type_index type;
        int depth;
        Ref<SceneObject> object;
    };

    template <class T>
    static UIClass ClassOf() {
        UIClass uiClass{typeid(T), TypeName(typeid(T)), T::kPath};
        if constexpr (requires { T::kDepth; }) uiClass.depth = static_cast<int>(T::kDepth);
        return uiClass;
    }
    template <class Base, class T>
    static Callback<Base&> Widen(Callback<T&> callback) {
        if (!callback) return {};
        return {callback.BoundTo(), [callback](Base& ui) { callback(static_cast<T&>(ui)); }};
    }
    static Component* ComponentOf(const UIClass& uiClass, SceneObject& object);

    void OpenUI(const UIClass& uiClass, Opening opening);
    UIBase* GetUI(std::type_index type, Callback<UIBase&> onLoadWait);
    void WhenOpened(std::type_index type, Callback<UIBase&> onOpen);
    Entry* FindEntry(std::type_index type);
    void Load(const UIClass& uiClass, Callback<UIBase&> onLoaded);
    SceneObject& Backstage();
    void ShowUI(UIBase& ui, const Opening& opening);
    void HookPage(UIBase& page, const Opening& opening);
    void HookPopup(UIBase& popup, const Opening& opening);
    void OnPopupHide(UIBase& popup, bool staysCached, const Callback<>& onClose);
    void OnPopupHidden(UIBase& popup, bool staysCached);
    void calculatePopupSortingOrder();
    void CheckHidePopupCount();
    void Forget(const UIBase& ui);
    void LetGo(const UIBase& ui);
    void SetLocked(bool locked) const;
    std::vector<UIBase*> LiveUIs() const;

    void LoadFloatingUI(const UIClass& uiClass, Callback<Component&> onSuccess, bool caching, float scale);
    SceneObject& MakeFloatingRoot(const UIClass& uiClass, float scale);
    SceneObject* FloatingRootOf(std::type_index type) const;
    std::vector<SceneObject*> FloatingUIsOf(std::type_index type, int exceptchild = -1) const;
    std::vector<IScreenAction*> PanelsOf(HUDType type) const;

    std::vector<Entry> cachedUIs;
    std::vector<Ref<UIBase>> openPopupList;
    std::vector<Ref<UIBase>> screenActionList;
    std::vector<FloatingRoot> cachedIngameUITrans;
    bool cacheMode = true;

    std::type_index LoadWaitUI = typeid(void);
    Callback<UIBase&> OnLoadWait;
    Signal<> popupHide_NoneOpenCB;
    Signal<> autoRemove_Listener;
    Signal<> RefreshComponentList;

    /// Templates are built under this inactive object, so that none starts to show before it is opened.
    Ref<SceneObject> backstage;
    Scope loads;
};

}  // namespace Morvasta
