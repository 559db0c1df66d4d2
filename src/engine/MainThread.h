#pragma once

#include <memory>

#include "core/Lifetime.h"

/// The queue that brings work to the main thread, at the start of a later frame. A worker thread is handed a copy of
/// `Get()`, which stays safe to post to after the app has ended.
class MainThread {
public:
    MainThread();
    /// On the main thread only.
    static MainThread& Get();

    /// From any thread. Steps run in the order of posting.
    void Post(Callback<> step) const;
    /// The engine's step. What is posted meanwhile waits for the next frame.
    void RunPosted();

private:
    struct Queue;
    std::shared_ptr<Queue> queue;
};
