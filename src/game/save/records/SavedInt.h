#pragma once

#include "core/Lifetime.h"
#include "core/Reactive.h"

/// Asks the running game's player state for a deferred save.
void RequestSave();

/// A reactive number that asks for a save whenever it changes.
class SavedInt : public Reactive<int> {
public:
    explicit SavedInt(int value) : Reactive(value) { OnChange(watch, &RequestSave); }
    SavedInt(const SavedInt& other) : SavedInt(other.Value()) {}
    SavedInt& operator=(const SavedInt&) = default;
    using Reactive::operator=;

    /// Takes a value that comes from the save, and so need not go back into it.
    void Restore(int saved) {
        watch.Clear();
        Set(saved);
        OnChange(watch, &RequestSave);
    }

private:
    Scope watch;
};
