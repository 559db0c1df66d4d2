/*
 * Keeps scheduled notices in memory, sorted by due time, and passes them on when their time has
 * come. No timer runs here: a notice goes out when the caller runs `DeliverDue`, and `NextDue`
 * tells when that is next worth doing. Posted notices are remembered by id so that `CancelAll` can
 * take them back.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Log.h"
#include "engine/Time.h"
#include "engine/platform/DesktopNotices.h"
#include "kits/NotificationKit.h"
#include "kits/local/Journal.h"
#include "kits/local/Makers.h"

namespace {

constexpr const char* kJournalName = "notifications";
constexpr const char* kAppName = "Vriskorn";

Json Describe(const NotificationKit::Notice& notice) {
    return Json::Object({{"id", notice.id},
                         {"due", notice.due.ToString()},
                         {"title", notice.title},
                         {"text", notice.text},
                         {"data", notice.data}});
}

/// Holds the notices until their moment, and then hands them to the desktop's notification service; without one, it
/// writes them into the journal.
class LocalNotifications final : public NotificationKit {
public:
    void Init(const Channel& channel) override {
        Journal::Record(kJournalName, "channel",
                        Json::Object({{"id", channel.id}, {"importance", channel.importance}}));
    }

    void Schedule(Notice notice) override {
        // `DeliverDue` and `NextDue` look at the front alone, so the list must stay sorted.
        // `upper_bound` puts a notice behind those due at the same moment: with 10, 20 and 20
        // waiting, another 20 goes last, and equal ones are delivered in the order they were
        // scheduled.
        const auto later = std::ranges::upper_bound(scheduled, notice.due, {}, &Notice::due);
        scheduled.insert(later, std::move(notice));
    }

    void CancelAll() override {
        scheduled.clear();
        for (const std::uint32_t id : shown) DesktopNotices::Withdraw(id);
        shown.clear();
    }

    void DeliverDue() override {
        const DateTime now = Time::DeviceUtcNow();
        // A notice due exactly now counts as due. Several overdue ones go out in one call,
        // earliest first.
        while (!scheduled.empty() && scheduled.front().due <= now) {
            const Notice notice = std::move(scheduled.front());
            scheduled.erase(scheduled.begin());
            Deliver(notice);
        }
    }

    std::optional<DateTime> NextDue() const override {
        if (scheduled.empty()) return std::nullopt;
        return scheduled.front().due;
    }

    // Unlike `CancelAll`, this leaves posted notices on the desktop and writes the waiting ones
    // into the journal.
    void DropScheduled() override {
        for (const Notice& notice : scheduled) Journal::Record(kJournalName, "dropped", Describe(notice));
        scheduled.clear();
    }

private:
    void Deliver(const Notice& notice) {
        if (const std::optional<std::uint32_t> id = DesktopNotices::Post(kAppName, notice.title, notice.text)) {
            shown.push_back(*id);
            Journal::Record(kJournalName, "shown", Describe(notice));
            return;
        }
        // The warning comes once per object, while the journal gets an entry for every notice that
        // couldn't be posted.
        if (!std::exchange(warned, true))
            Log::Warning("No notification service answers; the notices go to the journal");
        Journal::Record(kJournalName, "notice", Describe(notice));
    }

    std::vector<Notice> scheduled;
    std::vector<std::uint32_t> shown;
    bool warned = false;
};

}  // namespace

std::shared_ptr<NotificationKit> LocalKits::MakeNotifications() {
    return std::make_shared<LocalNotifications>();
}
