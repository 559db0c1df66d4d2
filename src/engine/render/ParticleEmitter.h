#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

/// Sprites that fly out of an object and move with it. Lengths are in the object's units: cells in the world, reference
/// pixels under a canvas. A particle is a function of its number and the time, so an emitter costs nothing until it is
/// drawn and takes nothing from the game's random numbers.
class ParticleEmitter : public Drawable {
public:
    void Describe(Fields& fields) override;
    void Draw(DrawList& list) const override;

    /// Starts from the beginning; a looping emitter that is already emitting just goes on.
    void Play();
    /// Emits no more, and lets the particles in flight live out their time.
    void Stop();
    /// Takes away the particles in flight.
    void Clear();
    /// Whether any particle is in flight or still to come.
    bool IsPlaying() const;

    /// Each particle takes one of these, and one of the colours.
    std::vector<Sprite> sprites;
    std::vector<Color> colors;
    /// Multiplies every particle's colour.
    Color color;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    double Now() const;
    double EmissionEnd() const;
    double LongestLife() const;
    void DrawParticle(DrawList& list, std::int64_t number, double birth) const;

    // When particles are born
    bool playOnActivate = true;
    bool loop = false;
    bool prewarm = false;
    bool unscaledTime = false;
    int burst = 0;
    float rate = 0;
    float duration = 1;
    float delay = 0;

    // How each starts. A pair is the range that a particle's own value is drawn from.
    Vec2 life{1, 1};
    Vec2 area{0, 0};
    Vec2 radius{0, 0};
    Vec2 direction{0, 360};
    Vec2 speed{0, 0};
    Vec2 particleSize{1, 1};
    Vec2 rotation{0, 0};
    Vec2 spin{0, 0};

    // How each goes on. A list is a curve through evenly spaced values, from birth to death.
    float gravity = 0;
    float drag = 0;
    std::vector<float> sizeOverLife{1};
    std::vector<float> alphaOverLife{1, 1, 1, 0};

    /// On the emitter's clock; the other two are counted from it.
    double startTime = kNever;
    double stoppedAt = kNever;
    double clearedAt = -kNever;
    std::uint64_t seed = 0;
};
