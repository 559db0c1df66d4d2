/*
 * Shows particles without storing them: `Play` records a start time and a seed, and `Draw` works
 * out from the clock which particle numbers could still be alive. `DrawParticle` then recomputes
 * each one from seed, number and age, so the same moment gives the same picture. Stopping and
 * clearing only record times on the emitter's clock, which later draws compare with each birth.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "core/AppScope.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(ParticleEmitter);

namespace {

struct PlayCount {
    std::uint64_t count = 0;
};

/// The random values of one particle, the same each time that it is drawn (SplitMix64).
class ParticleDice {
public:
    ParticleDice(std::uint64_t play, std::int64_t number) : state((play << 32) + static_cast<std::uint64_t>(number)) {}

    float Fraction() {
        std::uint64_t bits = state += 0x9E3779B97F4A7C15;
        bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
        // The top 24 bits fit a float exactly, so the result stays below 1 and `OneOf` can't index
        // past the end. `OneOf` needs a list that isn't empty.
        return static_cast<float>(bits >> 40) / (1 << 24);
    }
    float Within(Vec2 range) { return std::lerp(range.x, range.y, Fraction()); }
    template <class T>
    const T& OneOf(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(Fraction() * static_cast<float>(choices.size()))];
    }

private:
    std::uint64_t state;
};

// Curve {1, 1, 1, 0} at progress 5/6 gives place 2.5, halfway from 1 to 0, so 0.5. An empty curve
// leaves the value unchanged.
float Sample(const std::vector<float>& curve, float progress) {
    if (curve.empty()) return 1;
    const float place = progress * static_cast<float>(curve.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    return std::lerp(curve[index], curve[std::min(index + 1, curve.size() - 1)], place - static_cast<float>(index));
}

/// How far a unit of starting speed and a unit of acceleration have carried a particle against its drag.
Vec2 TravelAfter(float age, float drag) {
    if (drag <= 0) return {age, age * age / 2};
    // Speed decays as exp(-drag * age), and this is its integral. With drag 2 and age 1 a particle
    // coasts 0.43 units instead of 1.
    const float coasted = (1 - std::exp(-drag * age)) / drag;
    return {coasted, (age - coasted) / drag};
}

}  // namespace

void ParticleEmitter::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields.Value("sprites", sprites);
    fields.Value("colors", colors);
    fields.Value("color", color);
    fields.Value("alpha", color.a);
    fields.Value("play-on-activate", playOnActivate);
    fields.Value("loop", loop);
    fields.Value("prewarm", prewarm);
    fields.Value("unscaled-time", unscaledTime);
    fields.Value("burst", burst);
    fields.Value("rate", rate);
    fields.Value("duration", duration);
    fields.Value("delay", delay);
    fields.Value("life", life);
    fields.Value("area", area);
    fields.Value("radius", radius);
    fields.Value("direction", direction);
    fields.Value("speed", speed);
    fields.Value("particle-size", particleSize);
    fields.Value("rotation", rotation);
    fields.Value("spin", spin);
    fields.Value("gravity", gravity);
    fields.Value("drag", drag);
    fields.Value("size-over-life", sizeOverLife);
    fields.Value("alpha-over-life", alphaOverLife);
    fields.Method("Play", [this] { Play(); });
    fields.Method("Stop", [this] { Stop(); });
}

void ParticleEmitter::OnActivate() {
    if (playOnActivate) Play();
}

void ParticleEmitter::OnDeactivate() {
    // Particles vanish at once, and the next `Play` starts afresh even when looping.
    startTime = kNever;
}

void ParticleEmitter::Play() {
    // A loop that was stopped does start again, since `stoppedAt` is then finite.
    if (!IsRunning() || (loop && startTime != kNever && stoppedAt == kNever)) return;
    // A delay makes `Now` negative until the first birth; prewarming moves the start back one
    // longest life. At clock 10 with delay 1 and life up to 3, a prewarmed start is 8.
    startTime = (unscaledTime ? Time::Unscaled() : Time::Scaled()) + delay - (prewarm ? LongestLife() : 0);
    stoppedAt = kNever;
    clearedAt = -kNever;
    // The count isn't the emitter's own, so two emitters started together still differ.
    seed = ++PerApp<PlayCount>().count;
}

void ParticleEmitter::Stop() {
    // The earliest stop wins. One during the delay is negative, so nothing is born.
    stoppedAt = std::min(stoppedAt, Now());
}

void ParticleEmitter::Clear() {
    clearedAt = Now();
}

bool ParticleEmitter::IsPlaying() const {
    if (startTime == kNever) return false;
    return clearedAt < EmissionEnd() && Now() < EmissionEnd() + LongestLife();
}

double ParticleEmitter::Now() const {
    return (unscaledTime ? Time::Unscaled() : Time::Scaled()) - startTime;
}

double ParticleEmitter::EmissionEnd() const {
    // Without a rate, a single burst at time 0 is all there is, so emission ends there.
    return loop ? stoppedAt : std::min<double>(stoppedAt, rate > 0 ? duration : 0);
}

double ParticleEmitter::LongestLife() const {
    return std::max(life.x, life.y);
}

void ParticleEmitter::Draw(DrawList& list) const {
    if (!IsPlaying() || sprites.empty()) return;
    // Anything born earlier is dead even with the longest life, which bounds both loops below.
    const double oldest = std::max(0.0, Now() - LongestLife());
    const double newest = std::min(Now(), EmissionEnd());

    // A burst comes at the start of each round. Its particles count down from -1, and those of the stream up from 0.
    for (auto round = duration > 0 ? static_cast<std::int64_t>(oldest / duration) : 0; burst > 0; ++round) {
        const double birth = static_cast<double>(round) * duration;
        if (birth > newest || (round > 0 && !(loop && duration > 0))) break;
        // With a burst of 5, round 0 takes -1 to -5 and round 1 takes -6 to -10, so no two share
        // dice.
        for (int index = 1; index <= burst; ++index) DrawParticle(list, -(round * burst + index), birth);
    }
    if (rate <= 0) return;
    // At rate 10, time 3.05 and life 1, this runs from 20 to 30; `DrawParticle` skips 20, already
    // dead.
    for (auto number = static_cast<std::int64_t>(oldest * rate); static_cast<double>(number) <= newest * rate;
         ++number) {
        DrawParticle(list, number, static_cast<double>(number) / rate);
    }
}

void ParticleEmitter::DrawParticle(DrawList& list, std::int64_t number, double birth) const {
    // Values depend on the order of the draws. One made only in some frames would shift those
    // after it and make the particle jump.
    ParticleDice dice(seed, number);
    const auto age = static_cast<float>(Now() - birth);
    const float progress = age / dice.Within(life);
    // The negated test also rejects NaN, which a zero life gives at age zero.
    if (birth <= clearedAt || !(progress >= 0 && progress < 1)) return;

    const float heading = dice.Within(direction) * kDegreesToRadians;
    const Vec2 forward{std::cos(heading), std::sin(heading)};
    const Vec2 travel = TravelAfter(age, drag);
    Vec2 position = (Vec2{dice.Fraction(), dice.Fraction()} - 0.5f) * area;
    position += forward * dice.Within(radius);
    position += forward * dice.Within(speed) * travel.x - Vec2{0, gravity * travel.y};
    float angle = dice.Within(rotation);
    angle += dice.Within(spin) * age;

    const Sprite& sprite = dice.OneOf(sprites);
    const float width = dice.Within(particleSize) * Sample(sizeOverLife, progress);
    Color tint = colors.empty() ? color : color * dice.OneOf(colors);
    tint.a *= Sample(alphaOverLife, progress);
    // Height follows the sprite's proportions: 64 by 32 at width 2 becomes 2 by 1.
    list.AddSprite(sprite, Object().LocalToWorld() * Affine::From(position, angle, {1, 1}),
                   Rect::Around({0, 0}, sprite.Size() * (width / sprite.Size().x)), {tint});
}
