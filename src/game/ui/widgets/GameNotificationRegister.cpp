/*
 * Keeps red dots in step with flags held by the game's notification system. The three components
 * look up an entry by category, target and sub-target, subscribe to its flag and switch a linked
 * object on or off. Flags marked `awakeRegit` are bound in `OnCreate`, the others when `Init` is
 * called. An address without an entry simply gets no subscription.
 */
#include "game/ui/widgets/GameNotificationRegister.h"

#include <charconv>

#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"

REGISTER_COMPONENT(GameNotificationRegister);
REGISTER_COMPONENT(GameNotificationMultiRegister);
REGISTER_COMPONENT(GameNotificationIgnoreRegister);

namespace {

// The result can be empty, so callers test it before they touch the flag.
GameNotificationSystem::Entry Find(NotificationCategory category, int targetIdx, int targetSubIdx) {
    return GameRoot::GameNotification().GetData(category, targetIdx, targetSubIdx);
}

void SetDot(const Ref<SceneObject>& dot, bool on) {
    if (dot) dot->SetActive(on);
}

/// "Category" or "Category:target".
bool ParseAddress(std::string_view text, GameNotificationMultiRegister::Data& data) {
    // "SlotGroupOpen:3" gives that category and target 3. Without a colon `substr` takes the whole
    // text and the target keeps its default of -1.
    const std::size_t colon = text.find(':');
    const auto category = ParseEnum<NotificationCategory>(text.substr(0, colon));
    if (!category) return false;
    data.category = *category;
    if (colon == std::string_view::npos) return true;
    const std::string_view target = text.substr(colon + 1);
    return std::from_chars(target.data(), target.data() + target.size(), data.targetIdx).ec == std::errc();
}

}  // namespace

void GameNotificationRegister::Describe(Fields& fields) {
    fields.Value("awake-regit", awakeRegit);
    fields.Value("category", category);
    fields.Value("target", targetIdx);
    fields.Value("sub-target", targetSubIdx);
    fields.Value("reverse", reverse);
    fields.OptionalLink("redDot", redDot);
}

void GameNotificationRegister::OnCreate() {
    if (awakeRegit) Bind(this);
    UpdateActive();
}

// The owner decides which lifetime the subscription is tied to: the component itself, or the scope
// that `Init` clears before it binds again.
void GameNotificationRegister::Bind(Owner owner) {
    const GameNotificationSystem::Entry entry = Find(category, targetIdx, targetSubIdx);
    if (entry) entry->on.Subscribe(owner, [this](bool on) { Show(on); });
}

void GameNotificationRegister::Show(bool on) const {
    SetDot(redDot, reverse ? !on : on);
}

// With `awakeRegit` on, this only stores the address. Otherwise the old subscription has to go
// first, or the dot would keep following the former target as well as the new one.
void GameNotificationRegister::Init(int target, int subTarget) {
    targetIdx = target;
    targetSubIdx = subTarget;
    if (awakeRegit) return;
    disposables.Clear();
    Bind(disposables);
    UpdateActive();
}

void GameNotificationRegister::Init(NotificationCategory value, int target, int subTarget) {
    category = value;
    targetIdx = target;
    targetSubIdx = subTarget;
    if (awakeRegit) return;
    disposables.Clear();
    Bind(disposables);
}

// Without an entry the dot stays as it was, rather than being switched off.
void GameNotificationRegister::UpdateActive() {
    if (const GameNotificationSystem::Entry entry = Find(category, targetIdx, targetSubIdx)) Show(entry->on.Value());
}

void GameNotificationRegister::UpdateRedDotPos(Vec2 worldPos) {
    if (redDot) redDot->SetPosition(worldPos);
}

void GameNotificationMultiRegister::Describe(Fields& fields) {
    fields.OptionalLink("redDot", redDot);
    fields.Value("categories", categories);
}

void GameNotificationMultiRegister::OnCreate() {
    // With no dot linked, the component's own object serves as the dot and is switched on and off.
    if (!redDot) redDot = Object();
    for (const std::string& address : categories) {
        // Parsed entries keep the default `awakeRegit`, so the loop below binds them; an address
        // that does not parse is left out.
        Data data;
        if (ParseAddress(address, data)) listNoti.push_back(data);
    }
    // Binding waits until the list is complete, because the handlers hold references into the
    // vector and a later push_back could move its elements.
    for (Data& data : listNoti) {
        if (data.awakeRegit) Bind(data, this);
    }
    UpdateActive();
}

// The handler records its own flag in `data.on`, with `reverse` already applied, so that
// `UpdateActive` can combine the entries without looking them up again.
void GameNotificationMultiRegister::Bind(Data& data, Owner owner) {
    const GameNotificationSystem::Entry entry = Find(data.category, data.targetIdx, data.targetSubIdx);
    if (!entry) return;
    // The list does not move once made, so the entry stays where it is.
    entry->on.Subscribe(owner, [this, &data](bool on) {
        data.on = data.reverse ? !on : on;
        UpdateActive();
    });
}

// Takes the first entry of that category, and does nothing if there is none or if that one binds
// itself.
void GameNotificationMultiRegister::Init(NotificationCategory category, int targetIdx, int targetSubIdx) {
    const auto found = std::ranges::find(listNoti, category, &Data::category);
    if (found == listNoti.end() || found->awakeRegit) return;
    found->disposables = std::make_shared<Scope>();
    // The old value belongs to the former target. If the new address has no entry, a leftover true
    // would keep the dot lit.
    found->on = false;
    found->targetIdx = targetIdx;
    found->targetSubIdx = targetSubIdx;
    Bind(*found, *found->disposables);
    UpdateActive();
}

// An empty list counts as no flag on, so the dot is hidden.
void GameNotificationMultiRegister::UpdateActive() {
    SetDot(redDot, std::ranges::any_of(listNoti, &Data::on));
}

void GameNotificationMultiRegister::UpdateRedDotPos(Vec2 worldPos) {
    if (redDot) redDot->SetPosition(worldPos);
}

void GameNotificationIgnoreRegister::Describe(Fields& fields) {
    fields.OptionalLink("redDot", redDot);
    fields.Value("category", notiData.category);
    fields.Value("target", notiData.targetIdx);
    fields.Value("reverse", notiData.reverse);
    fields.Value("ignore", ignoreData.category);
    fields.Value("ignore-target", ignoreData.targetIdx);
}

void GameNotificationIgnoreRegister::OnCreate() {
    if (!redDot) redDot = Object();
    if (notiData.awakeRegit) {
        if (const auto entry = Find(notiData.category, notiData.targetIdx, notiData.targetSubIdx)) {
            entry->on.Subscribe(this, [this](bool on) {
                notiData.on = notiData.reverse ? !on : on;
                UpdateActive();
            });
        }
    }
    if (ignoreData.awakeRegit) {
        if (const auto entry = Find(ignoreData.category, ignoreData.targetIdx, ignoreData.targetSubIdx)) {
            entry->on.Subscribe(this, [this](bool on) {
                ignoreData.on = on;
                UpdateActive();
            });
        }
    }
    UpdateActive();
}

// Binds the halves that `OnCreate` left alone. Their addresses must be set in `notiData` and
// `ignoreData` beforehand, since the entries are looked up here.
void GameNotificationIgnoreRegister::Init() {
    if (!ignoreData.awakeRegit) {
        if (const auto entry = Find(ignoreData.category, ignoreData.targetIdx, ignoreData.targetSubIdx)) {
            entry->on.OnChange(this, [this] { UpdateActive(); });
        }
    }
    if (!notiData.awakeRegit) {
        notiData.disposables = std::make_shared<Scope>();
        if (const auto entry = Find(notiData.category, notiData.targetIdx, notiData.targetSubIdx)) {
            entry->on.Subscribe(*notiData.disposables, [this](bool on) {
                notiData.on = notiData.reverse ? !on : on;
                UpdateActive();
            });
        }
    }
    UpdateActive();
}

// The ignore flag is read from its entry on every call, so its handlers mainly have to trigger
// this. With both flags on the dot is dark; a missing ignore entry counts as off. `reverse`
// affects the first flag only, through `notiData.on`.
void GameNotificationIgnoreRegister::UpdateActive() {
    const auto ignore = Find(ignoreData.category, ignoreData.targetIdx, ignoreData.targetSubIdx);
    SetDot(redDot, notiData.on && !(ignore && ignore->on.Value()));
}

void GameNotificationIgnoreRegister::UpdateRedDotPos(Vec2 worldPos) {
    if (redDot) redDot->SetPosition(worldPos);
}
