#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/Timers.h"
#include "kits/DocumentStoreKit.h"
#include "kits/local/LocalCloud.h"
#include "kits/local/Makers.h"

namespace {

constexpr Faults::Service kService{"documents"};
// Another game may write to the same file, so listeners have to look.
constexpr double kListenIntervalSeconds = 0.25;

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
        Look(std::make_shared<Listener>(std::move(query), std::move(onSnapshot)));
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

    void Look(const std::shared_ptr<Listener>& listener) {
        const auto found = std::make_shared<std::optional<Snapshot>>();
        const auto look = [listener, found, key = cloud->SessionKey()](Backend& backend) {
            auto now = std::pair(backend.database.ChangeStamp(), key);
            if (listener->lookedAt == now) return true;
            if (!Documents::MayRead(backend.accounts.UserIdOfSession(key).value_or(""), listener->query.collection))
                return false;
            *found = backend.documents.Query(listener->query);
            listener->lookedAt = std::move(now);
            return true;
        };
        const auto compare = [this, listener, found] {
            const auto again = [this, listener] {
                if (listener->onSnapshot) Look(listener);
            };
            Timers::AfterUnscaled(kListenIntervalSeconds, {this, again});
            if (*found && *found != listener->last) {
                listener->last = std::move(*found);
                listener->onSnapshot(*listener->last);
            }
        };
        cloud->Request(kService, look, {this, compare});
    }

    std::shared_ptr<LocalCloud> cloud;
};

}  // namespace

std::shared_ptr<DocumentStoreKit> LocalKits::MakeDocumentStore(std::shared_ptr<LocalCloud> cloud) {
    return std::make_shared<LocalDocumentStore>(std::move(cloud));
}
