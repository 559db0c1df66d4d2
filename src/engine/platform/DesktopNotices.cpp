/*
 * Posts and withdraws desktop notices by calling the notification service over D-Bus. Both calls
 * open a connection of their own through `Connect` and drop it on return, so all that links them
 * is the number that `Post` gives and `Withdraw` takes. Both block the calling thread, and a
 * service that is not there leads to an empty result or to nothing at all.
 */
#include "engine/platform/DesktopNotices.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/Log.h"

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// Limits the wait for the answer to a call, not the connecting before it.
constexpr int kAnswerMilliseconds = 2000;
/// The service's own choice of how long a notice stays.
constexpr int kServiceTimeout = -1;

struct Unref {
    // `unique_ptr` calls this only for a pointer that is not null, so a failed connection needs no
    // check here.
    void operator()(GDBusConnection* connection) const { g_object_unref(connection); }
};
using Connection = std::unique_ptr<GDBusConnection, Unref>;

/// The session bus that the environment names. Nothing is started when there is none.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        std::error_code error;
        // The form with an error code answers false, instead of throwing, for a directory that
        // cannot be read. `/run/user/1000` gives `unix:path=/run/user/1000/bus`.
        if (std::filesystem::exists(socket, error)) return "unix:path=" + socket.string();
    }
    return "";
}

Connection Connect() {
    const std::string address = SessionBusAddress();
    if (address.empty()) return nullptr;
    GError* error = nullptr;
    // Both are needed on a bus: the first to log in as the client, the second to greet the bus,
    // which it expects before other calls.
    const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    GDBusConnection* connection =
        g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, &error);
    if (!connection) {
        Log::Info(std::string("No session bus: ") + error->message);
        g_error_free(error);
    }
    return Connection(connection);
}

}  // namespace

std::optional<std::uint32_t> DesktopNotices::Post(const std::string& appName, const std::string& title,
                                                  const std::string& body) {
    const Connection connection = Connect();
    if (!connection) return std::nullopt;
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // The 0 asks for a new notice rather than the replacement of an old one. The arguments use up
    // both builders, and the call below takes over the arguments, so none of them is released
    // here.
    GVariant* arguments = g_variant_new("(susssasa{sv}i)", appName.c_str(), 0u, "", title.c_str(), body.c_str(),
                                        &actions, &hints, kServiceTimeout);
    GError* error = nullptr;
    // Asking for `(u)` turns a reply of any other shape into an error, so the read below always
    // finds its number.
    GVariant* reply = g_dbus_connection_call_sync(connection.get(), kService, kPath, kService, "Notify", arguments,
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kAnswerMilliseconds,
                                                  nullptr, &error);
    if (!reply) {
        Log::Info(std::string("The notification service did not answer: ") + error->message);
        g_error_free(error);
        return std::nullopt;
    }
    std::uint32_t id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    return id;
}

void DesktopNotices::Withdraw(std::uint32_t id) {
    const Connection connection = Connect();
    if (!connection) return;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection.get(), kService, kPath, kService, "CloseNotification",
                                                  g_variant_new("(u)", id), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                  kAnswerMilliseconds, nullptr, &error);
    if (reply) g_variant_unref(reply);
    // Dropped without a log line: the notice may simply be gone already.
    if (error) g_error_free(error);
}
