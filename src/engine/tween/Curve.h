#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

/// When a key falls, and the ease of the way from the key before.
struct KeyTime {
    float time = 0;
    Ease ease = Ease::Linear;
};

/// A list of `time: value [ease into it]`, with the values still as text.
struct KeyList {
    /// Reads "0: 0.6; 0.4: 1 OutBack". Nothing when it is empty or malformed, or when its times go backwards.
    static std::optional<KeyList> Parse(std::string_view text, Ease defaultEase = Ease::Linear);

    std::vector<KeyTime> times;
    std::vector<std::string> values;
};

/// A moment among keys: an eased share of the way between two, which are the same one outside their range.
struct KeyPosition {
    /// There is at least one key.
    static KeyPosition Locate(std::span<const KeyTime> keys, float time);

    size_t from = 0;
    size_t to = 0;
    float share = 0;
};

/// A number that changes over time, given by keys. Before the first key and after the last it holds still.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;
    };

    Curve() = default;
    /// The keys are in order of time.
    explicit Curve(const std::vector<Key>& keys);

    bool IsEmpty() const { return values.empty(); }
    /// 0 when empty.
    float Evaluate(float time) const;

private:
    std::vector<KeyTime> times;
    std::vector<float> values;
};

/// A template writes a curve as a key list.
bool ParseField(std::string_view text, Curve& curve);
