#include "game/frame/ExceptionManager.h"

#include "core/Text.h"
#include "game/frame/RootState.h"

REGISTER_COMPONENT(ExceptionManager);

namespace {

/// The store's complaint about a product that it does not list, which says nothing about the player's state.
constexpr std::string_view kUnknownProduct = "product attempted to get unknown product";

}  // namespace

int GameRoot::ErrorCount() {
    const Ref<ExceptionManager>& counter = RootState::Get().exceptions;
    return counter ? counter->ErrorCount : 0;
}

void ExceptionManager::OnCreate() {
    RootState::Get().exceptions = this;
    listener.emplace([this](LogLevel level, std::string_view text) { LogcaughtException(level, text); });
}

void ExceptionManager::OnDestroy() {
    listener.reset();
}

void ExceptionManager::LogcaughtException(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error && !Text::Contains(text, kUnknownProduct)) ++ErrorCount;
}
