#include "kits/local/Faults.h"

#include <algorithm>

#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/scene/Timers.h"

namespace {

const Setting<bool> kOffline{"kits.offline", false,
                             "The device reports no network, and every kit that needs one fails"};
const Setting<std::string> kFail{"kits.fail", "", "The kits whose calls fail, separated by commas, or \"all\""};
const Setting<std::string> kStall{"kits.stall", "", "The kits that hold their answers back while they are listed here"};

bool Lists(const Setting<std::string>& setting, Faults::Service service) {
    return std::ranges::any_of(Text::Split(setting.Get(), ','), [service](const std::string& name) {
        return Text::Trim(name) == service.name || Text::Trim(name) == "all";
    });
}

void AnswerBy(double deadline, Faults::Service service, const Callback<bool>& answer) {
    const auto attempt = [deadline, service, answer] {
        if (!Lists(kStall, service)) {
            answer(!Lists(kFail, service) && !(service.needsNetwork && Faults::IsOffline()));
        } else if (Time::Unscaled() >= deadline) {
            answer(false);
        } else {
            AnswerBy(deadline, service, answer);
        }
    };
    Timers::NextFrame({answer.BoundTo(), attempt});
}

}  // namespace

bool Faults::IsOffline() {
    return kOffline.Get();
}

void Faults::Answer(Service service, Callback<bool> answer, double timeoutSeconds) {
    AnswerBy(Time::Unscaled() + timeoutSeconds, service, answer);
}
