/*
 * Sends the framework's web requests one after another. AddPacket only queues; OnFrame takes the
 * front packet, raises the connect signal and executes it, and the packet's completion callback
 * removes it and frees the queue for a later frame. Packets build a form POST or a plain GET from
 * their fields and report to their own result callback before they tell the queue that they have
 * finished.
 */
#include "game/data/studio/PacketManager.h"

#include "core/AppScope.h"
#include "engine/net/Http.h"

REGISTER_COMPONENT(Vantreole::PacketManager);

namespace Vantreole {

namespace {

std::string FormEncoded(const std::vector<std::pair<std::string, std::string>>& form) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto escape = [](const std::string& text) {
        std::string out;
        // The bytes are read as unsigned so that those from 0x80 up index kHex correctly: 0xC3
        // gives "%C3". A space becomes "%20", not "+".
        for (const unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        return out;
    };
    std::string body;
    for (const auto& [name, value] : form) body += (body.empty() ? "" : "&") + escape(name) + "=" + escape(value);
    return body;
}

HttpRequest RequestOf(const std::string& path, const std::vector<std::pair<std::string, std::string>>& form,
                      const HttpHeaders& headers) {
    HttpRequest request{.url = path};
    // Headers alone are enough to make it a POST, then with an empty body.
    if (form.empty() && headers.empty()) return request;
    request.method = "POST";
    request.headers = headers;
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = FormEncoded(form);
    return request;
}

std::string ErrorOf(const HttpResponse& reply) {
    if (reply.Succeeded()) return "";
    // The transport's own error text comes first; without one, a status of 404 reads "HTTP 404".
    return reply.error.empty() ? "HTTP " + std::to_string(reply.status) : reply.error;
}

}  // namespace

void TextPacket::Execute(Callback<> finished) {
    Http::Send(RequestOf(m_Path, m_Form, m_Header), {this, [this, finished](const HttpResponse& reply) {
                                                         const std::string error = ErrorOf(reply);
                                                         // Progress jumps straight to 1 when the reply is in,
                                                         // on failure too.
                                                         if (m_OnProgress) m_OnProgress(1);
                                                         if (m_Result) m_Result(error, error.empty() ? reply.body : "");
                                                         // Last, so that a packet added by m_Result is
                                                         // already queued when the manager tests for an empty
                                                         // queue, and the wait signal stays on.
                                                         finished();
                                                     }});
}

void BytesPacket::Execute(Callback<> finished) {
    Http::Send(RequestOf(m_Path, m_Form, m_Header), {this, [this, finished](const HttpResponse& reply) {
                                                         if (m_OnProgress) m_OnProgress(1);
                                                         // The body is passed on even beside an error, and
                                                         // m_Result is not called.
                                                         if (m_BytesResult) m_BytesResult(ErrorOf(reply), reply.body);
                                                         finished();
                                                     }});
}

/// The app's one event, which outlives the manager.
struct ConnectEvent {
    Signal<bool> signal;
};

Signal<bool>& PacketManager::OnConnect() {
    return PerApp<ConnectEvent>().signal;
}

void PacketManager::AddPacket(std::shared_ptr<BasedPacket> packet) {
    // Null packets are refused here, which lets OnFrame use the front without a check.
    if (packet) m_Queue.push_back(std::move(packet));
}

void PacketManager::OnFrame() {
    if (m_IsRunning || m_Queue.empty()) return;
    m_IsRunning = true;
    OnConnect()(true);
    const std::shared_ptr<BasedPacket> head = m_Queue.front();
    head->Execute({this, [this, head] {
                       // The queue may have been cleared while the request ran, so only this very
                       // packet is popped. The captured head keeps it alive for DisposePacket.
                       if (!m_Queue.empty() && m_Queue.front() == head) m_Queue.pop_front();
                       head->DisposePacket();
                       if (m_Queue.empty()) OnConnect()(false);
                       m_IsRunning = false;
                   }});
}

void PacketManager::DisposeObject() {
    // The signal outlives the manager, so its listeners must hear false before Clear drops them.
    OnConnect()(false);
    OnConnect().Clear();
    m_Queue.clear();
    SingletonGameObject::DisposeObject();
}

}  // namespace Vantreole
