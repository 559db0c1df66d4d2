/*
 * Decides from three settings whether a kit's call succeeds, fails or waits. Answer() turns the
 * time-out into an absolute deadline, and AnswerBy() then looks once a frame: a stalled kit waits
 * on, any other gets its verdict from the fail list and the network switch. Since the settings are
 * read at each look, a change also reaches calls that already wait.
 */
#include "kits/local/Faults.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/scene/Timers.h"

namespace {

/// The names of the kits that the switches know.
constexpr std::string_view kKits[] = {"ads",       "attribution", "auth",          "cloud",  "documents",
                                      "functions", "offerwall",   "remote-config", "review", "share",
                                      "sign-in",   "social",      "store"};

// "none" is accepted only as the whole text: "ads,none" is refused, while "ads, all" passes.
bool NamesKits(std::string_view list) {
    if (Text::Trim(list).empty() || Text::Trim(list) == "none") return true;
    return std::ranges::all_of(Text::Split(list, ','), [](const std::string& name) {
        return Text::Trim(name) == "all" || std::ranges::find(kKits, Text::Trim(name)) != std::end(kKits);
    });
}

constexpr TextRule kKitNames{NamesKits,
                             "kits' names separated by commas (ads, attribution, auth, cloud, documents, functions, "
                             "offerwall, remote-config, review, share, sign-in, social, store), all or none"};

const Setting<bool> kOffline{"kits.offline", false,
                             "The device reports no network, and every kit that needs one fails"};
const Setting<std::string> kFail{"kits.fail", "", "The kits whose calls fail, separated by commas, or \"all\"",
                                 kKitNames};
const Setting<std::string> kStall{"kits.stall", "", "The kits that hold their answers back while they are listed here",
                                  kKitNames};

// "none" needs no case of its own, since no kit bears that name and it therefore matches nothing.
bool Lists(const Setting<std::string>& setting, Faults::Service service) {
    return std::ranges::any_of(Text::Split(setting.Get(), ','), [service](const std::string& name) {
        return Text::Trim(name) == service.name || Text::Trim(name) == "all";
    });
}

void AnswerBy(double deadline, Faults::Service service, const Callback<bool>& answer) {
    const auto attempt = [deadline, service, answer] {
        if (!Lists(kStall, service)) {
            // Being offline spares a service with `needsNetwork` false, but the fail list does
            // not.
            answer(!Lists(kFail, service) && !(service.needsNetwork && Faults::IsOffline()));
        } else if (Time::Unscaled() >= deadline) {
            // The deadline counts only while the stall lasts: a kit released late still gets its
            // ordinary verdict.
            answer(false);
        } else {
            AnswerBy(deadline, service, answer);
        }
    };
    // Even the first look waits for a frame, so the answer does not arrive inside the caller's own
    // call.
    Timers::NextFrame({answer.BoundTo(), attempt});
}

}  // namespace

bool Faults::IsOffline() {
    return kOffline.Get();
}

void Faults::Answer(Service service, Callback<bool> answer, double timeoutSeconds) {
    if (std::ranges::find(kKits, service.name) == std::end(kKits)) {
        throw std::logic_error("The switches do not know the kit " + std::string(service.name));
    }
    // With the default time-out the deadline is infinite, and a stall holds until the setting
    // changes.
    AnswerBy(Time::Unscaled() + timeoutSeconds, service, answer);
}
