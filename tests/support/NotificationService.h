/*
 * Starts a private D-Bus daemon, points the environment at it and answers notification calls on a
 * thread of its own. The constructor returns only after that thread has tried to connect and claim
 * the service's name, so a test can send at once. Calls are kept in two lists under a mutex, and
 * tests read copies of them. The destructor ends the thread first, then the daemon, and last sets
 * the environment variable again.
 */
#pragma once

#include <gio/gio.h>

#include <signal.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A session bus of the test's own, on which a stand-in for the desktop's notification service keeps what it is
/// shown. The environment names that bus for as long as it lives.
class NotificationService {
public:
    struct Shown {
        std::string title;
        std::string text;
    };

    NotificationService() {
        // The daemon prints its address and then its process id, which are read in that order;
        // with --fork it goes on in the background after pclose. If it cannot start, the address
        // stays empty and the id 0.
        FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        char line[512] = {};
        if (daemon && std::fgets(line, sizeof line, daemon)) address = Trimmed(line);
        if (daemon && std::fgets(line, sizeof line, daemon)) pid = std::atoi(line);
        if (daemon) pclose(daemon);
        // Copied into a string before setenv, which may invalidate the pointer that getenv gave.
        previous = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        std::promise<void> ready;
        std::future<void> started = ready.get_future();
        thread = std::jthread([this, &ready] { Serve(ready); });
        started.wait();
    }
    ~NotificationService() {
        // Set before the wakeup: the thread sleeps inside an iteration, and if woken first it
        // could find `stop` still false and sleep again.
        stop = true;
        g_main_context_wakeup(context);
        // Serve uses the context until it returns, so the thread is joined before the context is
        // released.
        thread.join();
        g_main_context_unref(context);
        // A process id of 0 would send the signal to this process's own group.
        if (pid > 0) kill(pid, SIGTERM);
        setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
    }

    std::vector<Shown> Notices() {
        const std::lock_guard lock(mutex);
        return shown;
    }
    std::vector<std::uint32_t> Withdrawn() {
        const std::lock_guard lock(mutex);
        return withdrawn;
    }
    bool Running() const { return !address.empty(); }

private:
    static std::string Trimmed(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }

    // Runs on the service's thread, from the loop in Serve, so the lists need the lock against a
    // test that reads them.
    static void OnCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto& service = *static_cast<NotificationService*>(self);
        const std::lock_guard lock(service.mutex);
        if (std::string(method) == "Notify") {
            const char* title = nullptr;
            const char* text = nullptr;
            // Arguments count from 0, so 3 and 4 are the two strings after the icon. "&s" lends
            // pointers into `parameters`, which need no freeing and are copied into the list
            // below.
            g_variant_get_child(parameters, 3, "&s", &title);
            g_variant_get_child(parameters, 4, "&s", &text);
            service.shown.push_back({title, text});
            // Ids start at 1 and go up with each notice. After two notices, closing the second
            // adds 2 to `withdrawn`.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++service.lastId));
        } else {
            // Can only be CloseNotification, as GDBus turns away methods that the interface does
            // not declare.
            std::uint32_t id = 0;
            g_variant_get(parameters, "(u)", &id);
            service.withdrawn.push_back(id);
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    void Serve(std::promise<void>& ready) {
        // Has to come before the object is registered, as GDBus delivers calls to the context that
        // is the thread's default at that time.
        g_main_context_push_thread_default(context);
        static constexpr const char* kInterface =
            "<node><interface name='org.freedesktop.Notifications'>"
            "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
            "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
            "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
            "<arg type='u' direction='out'/></method>"
            "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
            "</interface></node>";
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
        const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        GDBusConnection* bus =
            address.empty() ? nullptr
                            : g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr);
        if (bus) {
            static const GDBusInterfaceVTable vtable{OnCall, nullptr, nullptr, {}};
            g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, this,
                                              nullptr, nullptr);
            // The name is asked for after the object is registered, so whoever finds the name
            // finds the object behind it too.
            GVariant* owned = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                          "org.freedesktop.DBus", "RequestName",
                                                          g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                                          nullptr, G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
            if (owned) g_variant_unref(owned);
        }
        // Set even when no bus came up, because the constructor waits with no time limit. The
        // promise lives in the constructor, so it must not be touched after this.
        ready.set_value();
        while (!stop) g_main_context_iteration(context, TRUE);
        if (bus) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_dbus_node_info_unref(node);
        g_main_context_pop_thread_default(context);
    }

    std::string address;
    std::string previous;
    int pid = 0;
    // Made before the constructor's body runs, so it is there for the thread and for the
    // destructor's wakeup.
    GMainContext* context = g_main_context_new();
    // Atomic, as the destructor writes it while the service's thread reads it.
    std::atomic<bool> stop = false;
    std::mutex mutex;
    std::vector<Shown> shown;
    std::vector<std::uint32_t> withdrawn;
    std::uint32_t lastId = 0;
    std::jthread thread;
};
