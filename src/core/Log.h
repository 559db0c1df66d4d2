#pragma once

#include <functional>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

// The program's log. Warnings and errors go to the standard error stream; any thread may write.
namespace Log {

void Info(std::string_view text);
void Warning(std::string_view text);
// For bugs and damaged data only: an error stops the save backups of this run and fails the test that caused it.
void Error(std::string_view text);

// The message event: while it lives, a listener hears everything logged on the thread that made it.
class Listener {
public:
    using Handler = std::function<void(LogLevel level, std::string_view text)>;

    explicit Listener(Handler handler);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void Hear(LogLevel level, std::string_view text) const { handler(level, text); }

private:
    Handler handler;
};

}  // namespace Log
