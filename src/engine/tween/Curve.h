#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

/// One entry of a key list, `time: value [ease into it]`, with its value still as text.
struct KeyText {
    float time = 0;
    std::string value;
    Ease ease = Ease::Linear;
};

/// Reads "0: 0.6; 0.4: 1 OutBack". Nothing when it is empty or malformed, or when its times go backwards.
std::optional<std::vector<KeyText>> ParseKeys(std::string_view text, Ease defaultEase = Ease::Linear);

/// A number that changes over time, given by keys. Before the first key and after the last it holds still.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;  // of the way from the key before
    };

    Curve() = default;
    /// The keys are in order of time.
    explicit Curve(std::vector<Key> keys) : keys(std::move(keys)) {}
    static std::optional<Curve> Parse(std::string_view text);

    bool IsEmpty() const { return keys.empty(); }
    // 0 when empty.
    float Evaluate(float time) const;

private:
    std::vector<Key> keys;
};
