#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Signal.h"
#include "engine/net/HttpMessage.h"
#include "game/frame/SingletonGameObject.h"

namespace Vantreole {

/// One web request of the framework's queue.
class BasedPacket {
public:
    virtual ~BasedPacket() = default;

    /// Sends the request; `finished` runs once it has answered.
    virtual void Execute(Callback<> finished) = 0;
    virtual void DisposePacket() {}

    std::function<void(float)> m_OnProgress;
    std::string m_Path;
};

/// A form POST when it has fields or headers, else a GET; it answers with the error, if any, and the reply's body.
class TextPacket : public BasedPacket, public Tracked {
public:
    void AddField(std::string name, std::string value) { m_Form.emplace_back(std::move(name), std::move(value)); }
    void AddHeader(std::string name, std::string value) { m_Header.emplace_back(std::move(name), std::move(value)); }
    void Execute(Callback<> finished) override;

    /// The error text, empty on success, and the body (empty on error).
    std::function<void(const std::string& error, const std::string& text)> m_Result;

protected:
    std::vector<std::pair<std::string, std::string>> m_Form;
    HttpHeaders m_Header;
};

/// The same, answering with the body's bytes whatever came.
class BytesPacket : public TextPacket {
public:
    void Execute(Callback<> finished) override;

    std::function<void(const std::string& error, const std::string& bytes)> m_BytesResult;
};

/// Runs the framework's web requests one at a time, in the order they were added.
class PacketManager : public SingletonGameObject<PacketManager> {
public:
    void AddPacket(std::shared_ptr<BasedPacket> packet);
    /// True as the queue starts to run, false once it is empty; the framework's wait screen follows it.
    static Signal<bool>& OnConnect();
    void DisposeObject() override;

protected:
    void OnFrame() override;

private:
    std::deque<std::shared_ptr<BasedPacket>> m_Queue;
    bool m_IsRunning = false;
};

}  // namespace Vantreole
