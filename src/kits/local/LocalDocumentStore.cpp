#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Timers.h"
#include "kits/DocumentStoreKit.h"
#include "kits/local/LocalCloud.h"
#include "kits/local/Makers.h"

namespace {

constexpr Faults::Service kService{"documents"};
// Another game may write to the same file, so listeners have to look. What this game writes itself is seen at the
// next tick; looking at the file for another's writes costs a read of it, so that is done every few ticks, which still
// shows another's change within a second.
constexpr double kListenIntervalSeconds = 0.25;
constexpr int kTicksBetweenLooksAtTheFile = 3;

class LocalDocumentStore final : public DocumentStoreKit, public Tracked {
public:
    explicit LocalDocumentStore(std::shared_ptr<LocalCloud> cloud) : cloud(std::move(cloud)) {}

    void Get(std::string path, Callback<const Read&> done) override {
        const auto fields = std::make_shared<std::optional<Json>>();
        Request(Documents::MayRead, path, [fields, path](Documents& documents) { *fields = documents.Get(path); },
                {this, [fields, done](bool succeeded) {
                     done({succeeded, *fields});
                 }});
    }

    void Query(DocumentQuery query, Callback<const std::optional<Snapshot>&> done) override {
        const auto found = std::make_shared<std::optional<Snapshot>>();
        Request(Documents::MayRead, query.collection,
                [found, query](Documents& documents) { *found = documents.Query(query); },
                {this, [found, done] { done(*found); }});
    }

    void Listen(DocumentQuery query, Callback<const Snapshot&> onSnapshot) override {
        const auto listener = std::make_shared<Listener>(std::move(query), std::move(onSnapshot));
        Look({listener}, [this, listener] {
            listening.push_back(listener);
            KeepLooking();
        });
    }

    void Set(std::string path, Json fields, Callback<bool> done) override {
        Request(
            Documents::MayWrite, path, [path, fields](Documents& documents) { documents.Set(path, fields); },
            std::move(done));
    }

    void Delete(std::string path, Callback<bool> done) override {
        Request(
            Documents::MayWrite, path, [path](Documents& documents) { documents.Delete(path); }, std::move(done));
    }

private:
    using Rule = bool (*)(std::string_view userId, std::string_view path);

    /// Does the work for the user who is signed in now, if the rule lets that user at the path.
    void Request(Rule rule, const std::string& path, std::function<void(Documents&)> work, Callback<bool> done) {
        const auto checked = [rule, path, work, key = cloud->SessionKey()](Backend& backend) {
            if (!rule(backend.accounts.UserIdOfSession(key).value_or(""), path)) return false;
            work(backend.documents);
            return true;
        };
        cloud->Request(kService, checked, std::move(done));
    }

    /// A query that is looked at again and again, and what it found the last time.
    struct Listener {
        Listener(DocumentQuery query, Callback<const Snapshot&> onSnapshot)
            : query(std::move(query)), onSnapshot(std::move(onSnapshot)) {}

        DocumentQuery query;
        Callback<const Snapshot&> onSnapshot;
        std::optional<Snapshot> last;
        /// The file and the session as they were when the query last ran: while both stay so, it would find the same.
        std::optional<std::pair<Database::Stamp, std::string>> lookedAt;
    };

    /// What the periodic looks last saw: this connection's own writes and the session, and the ticks since.
    struct LastLook {
        std::optional<Database::Stamp> own;
        std::string key;
        int ticks = 0;
    };

    /// Runs the listeners' queries whose answers may have changed, reading the file's stamp once for all of them,
    /// then calls `then` and tells each listener what has changed for it. `seen`, when given, learns what was seen.
    void Look(std::vector<std::shared_ptr<Listener>> listeners, std::function<void()> then,
              std::shared_ptr<LastLook> seen = nullptr) {
        const auto found = std::make_shared<std::vector<std::optional<Snapshot>>>(listeners.size());
        const auto look = [listeners, found, seen, key = cloud->SessionKey()](Backend& backend) {
            const Database::Stamp stamp = backend.database.ChangeStamp();
            if (seen) *seen = {backend.database.OwnChangeStamp(), key, 0};
            for (std::size_t i = 0; i < listeners.size(); ++i) {
                Listener& listener = *listeners[i];
                auto now = std::pair(stamp, key);
                if (listener.lookedAt == now) continue;
                if (!Documents::MayRead(backend.accounts.UserIdOfSession(key).value_or(""), listener.query.collection))
                    continue;
                (*found)[i] = backend.documents.Query(listener.query);
                listener.lookedAt = std::move(now);
            }
            return true;
        };
        const auto tell = [listeners, found, then] {
            then();
            for (std::size_t i = 0; i < listeners.size(); ++i) {
                Listener& listener = *listeners[i];
                std::optional<Snapshot>& snapshot = (*found)[i];
                if (!snapshot || snapshot == listener.last || !listener.onSnapshot) continue;
                listener.last = std::move(snapshot);
                listener.onSnapshot(*listener.last);
            }
        };
        cloud->Request(kService, look, {this, tell});
    }

    /// Whether this tick's look must read the file: every few ticks, and at once after this game's own write or a
    /// change of session.
    bool LookIsDue() {
        if (++lastLook->ticks >= kTicksBetweenLooksAtTheFile || cloud->SessionKey() != lastLook->key) return true;
        return cloud->OwnChangeStamp() != lastLook->own;
    }

    /// One look at all the listeners whose owners live, every interval, while there are any.
    void KeepLooking() {
        if (std::exchange(looking, true)) return;
        Timers::AfterUnscaled(kListenIntervalSeconds,
                              {this, [this] {
                                   std::erase_if(listening, [](const auto& listener) { return !listener->onSnapshot; });
                                   if (listening.empty()) {
                                       looking = false;
                                       return;
                                   }
                                   const auto next = [this] {
                                       looking = false;
                                       KeepLooking();
                                   };
                                   if (!LookIsDue()) return next();
                                   Look(listening, next, lastLook);
                               }});
    }

    std::vector<std::shared_ptr<Listener>> listening;
    /// Whether a look is due or in flight.
    bool looking = false;
    std::shared_ptr<LastLook> lastLook = std::make_shared<LastLook>();
    std::shared_ptr<LocalCloud> cloud;
};

}  // namespace

std::shared_ptr<DocumentStoreKit> LocalKits::MakeDocumentStore(std::shared_ptr<LocalCloud> cloud) {
    return std::make_shared<LocalDocumentStore>(std::move(cloud));
}
