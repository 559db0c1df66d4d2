#pragma once

#include "core/Lifetime.h"

/// Callbacks for later. None runs inside the call; each is dropped with its owner, so bind one to a `Scope` to cancel
/// it.
namespace Timers {

void After(double seconds, Callback<> step);
void AfterUnscaled(double seconds, Callback<> step);
/// Repeats for as long as the owner lives, first after one interval, and at most once a frame.
void Every(double seconds, Callback<> step);
void EveryUnscaled(double seconds, Callback<> step);

void NextFrame(Callback<> step);
void EndOfFrame(Callback<> step);

/// A callback that, however often it is called in a frame, runs `step` once at the end of that frame.
Callback<> OncePerFrame(Callback<> step);

}  // namespace Timers
