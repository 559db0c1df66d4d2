/*
 * Turns a call that answers through a callback into a plain return value, by stepping the engine
 * until the answer is there.
 */
#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "engine/Settings.h"
#include "engine/net/Http.h"
#include "kits/Kits.h"
#include "support/EngineTest.h"

/// A test of calls that answer on a later frame: `Await([](auto done) { kit.Ask(done); })` gives the answer.
class KitTest : public EngineTest {
protected:
    static Kits& TheKits() { return Kits::Get(); }

    template <class Answer = bool, class Ask>
    std::remove_cvref_t<Answer> Await(Ask ask) {
        std::optional<std::remove_cvref_t<Answer>> answer;
        // Declared after `answer`, so it ends first, while the variable that the callback writes
        // to still exists.
        const Scope asking;
        ask(Callback<Answer>(asking, [&answer](Answer given) { answer.emplace(given); }));
        const auto answered = [&answer] {
            // Sleeps in real time until no request is left, delivering responses before each look
            // at the answer.
            for (; Http::IsBusy(); Http::DeliverResponses()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return answer.has_value();
        };
        if (!StepUntil(answered, kPatienceSeconds)) throw std::runtime_error("No answer came");
        return *answer;
    }

    static constexpr double kPatienceSeconds = 25;
    Scope owner;
};
