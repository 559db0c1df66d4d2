/*
 * Turns key text into curves and evaluates them. KeyList::Parse splits times, eases and value
 * texts, ParseField turns those values into numbers, and Curve::Evaluate blends the two that
 * KeyPosition::Locate picks. Times and values are parallel lists, so one index serves both.
 */
#include "engine/tween/Curve.h"

#include <cmath>

#include "core/Text.h"

std::optional<KeyList> KeyList::Parse(std::string_view text, Ease defaultEase) {
    KeyList list;
    for (const std::string& entry : Text::Split(text, ';')) {
        if (Text::Trim(entry).empty()) continue;
        const size_t colon = entry.find(':');
        if (colon == std::string::npos) return std::nullopt;

        const std::optional<float> time = Text::ParseFloat(entry.substr(0, colon));
        // Equal times pass, which lets a value jump at that moment.
        if (!time || (!list.times.empty() && *time < list.times.back().time)) return std::nullopt;

        std::vector<std::string> words = Text::Words(entry.substr(colon + 1));
        // A lone word is taken as the value, even if it spells an ease.
        const std::optional<Ease> ease = words.size() > 1 ? ParseEnum<Ease>(words.back()) : std::nullopt;
        if (ease) words.pop_back();
        list.times.push_back({*time, ease.value_or(defaultEase)});
        list.values.push_back(Text::Join(words, " "));
    }
    if (list.times.empty()) return std::nullopt;
    return list;
}

KeyPosition KeyPosition::Locate(std::span<const KeyTime> keys, float time) {
    size_t next = 0;
    while (next < keys.size() && keys[next].time <= time) ++next;
    if (next == 0) return {};
    const size_t last = next - 1;
    if (next == keys.size()) return {last, last};
    // The next key is strictly later than `time` and the last one is not, so the divisor is above
    // 0 even among keys of equal time. With linear keys at 0 and 0.4, time 0.1 gives a share of
    // 0.25.
    return {last, next, Evaluate(keys[next].ease, (time - keys[last].time) / (keys[next].time - keys[last].time))};
}

Curve::Curve(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        times.push_back({key.time, key.ease});
        values.push_back(key.value);
    }
}

float Curve::Evaluate(float time) const {
    if (IsEmpty()) return 0;
    const KeyPosition at = KeyPosition::Locate(times, time);
    return std::lerp(values[at.from], values[at.to], at.share);
}

bool ParseField(std::string_view text, Curve& curve) {
    const std::optional<KeyList> list = KeyList::Parse(text);
    if (!list) return false;
    std::vector<Curve::Key> keys;
    for (size_t i = 0; i < list->times.size(); ++i) {
        const std::optional<float> value = Text::ParseFloat(list->values[i]);
        if (!value) return false;
        keys.push_back({list->times[i].time, *value, list->times[i].ease});
    }
    // Assigned only once every value has parsed, so a failure leaves the caller's curve as it was.
    curve = Curve(keys);
    return true;
}
