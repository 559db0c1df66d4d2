/*
 * Runs the pretend ad's countdown and shows the debugger's report, both as template screens that
 * outlive a scene change. Open() primes the countdown and OnFrame() runs it down. The ways out of
 * an ad meet in Leave(), which destroys the screen and then reports the ending once. When the time
 * is up, a rewarded ad waits for a button, while a plain one leaves by itself.
 */
#include "kits/local/AdStandIn.h"

#include <cmath>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(AdStandIn);
REGISTER_COMPONENT(AdDebugger);

void AdStandIn::Open(bool rewarded, float seconds, Callback<Ending> onEnd) {
    SceneObject& screen = Templates::Instantiate("Kits/AdStandIn");
    screen.KeepAcrossScenes();
    AdStandIn& ad = *screen.Get<AdStandIn>();
    ad.rewarded = rewarded;
    ad.remaining = seconds;
    ad.total = seconds;
    ad.onEnd = std::move(onEnd);
    ad.collectBtn->Object().SetActive(false);
    // The ending is judged at the click: with 2 seconds left it is Closed, and once the time is up
    // this button counts as Watched, just like the collect button.
    ad.closeBtn->onClick.Add(&ad, [&ad] { ad.Leave(ad.remaining > 0 ? Ending::Closed : Ending::Watched); });
    ad.collectBtn->onClick.Add(&ad, [&ad] { ad.Leave(Ending::Watched); });
    ad.ShowRemaining();
}

void AdStandIn::Describe(Fields& fields) {
    fields.Link("timer", timer);
    fields.Link("countdownRing", countdownRing);
    fields.Link("countdown", countdown);
    fields.Link("closeBtn", closeBtn);
    fields.Link("collectBtn", collectBtn);
}

void AdStandIn::OnFrame() {
    // After the countdown's end later frames stop here, so its end is handled once.
    if (remaining <= 0) return;
    // Ads run on the player's time, whatever the game's time scale.
    remaining -= Time::UnscaledDelta();
    ShowRemaining();
    if (remaining > 0) return;
    // Once the time is up the circle goes with it, rather than stay behind empty.
    timer->SetActive(false);
    if (rewarded) {
        collectBtn->Object().SetActive(true);
    } else {
        Leave(Ending::Watched);
    }
}

void AdStandIn::ShowRemaining() {
    const float left = std::max(remaining, 0.0f);
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only when the time is up.
    countdown->SetPlainText(Format("{0}", static_cast<int>(std::ceil(left))));
    // A total of 0 gives an empty ring instead of a division by zero.
    countdownRing->fillAmount = total > 0 ? left / total : 0.0f;
}

void AdStandIn::Leave(Ending ending) {
    Object().Destroy();
    onEnd.CallOnce(ending);
}

void AdDebugger::Open(const std::string& text) {
    SceneObject& screen = Templates::Instantiate("Kits/AdDebugger");
    screen.KeepAcrossScenes();
    AdDebugger& debugger = *screen.Get<AdDebugger>();
    debugger.report->SetPlainText(text);
    debugger.closeBtn->onClick.Add(&debugger, [&debugger] { debugger.Object().Destroy(); });
}

void AdDebugger::Describe(Fields& fields) {
    fields.Link("report", report);
    fields.Link("closeBtn", closeBtn);
}
