#pragma once
// A particle emitter with the commonly used parts of Unity's ParticleSystem, flattened into
// fields: start values (each with an optional ± variation fraction), emission over time and over
// distance moved, bursts, a cone or sphere shape, gravity, size and colour over each particle's
// life. Particles simulate in world space by default (they stay behind a moving car) and are drawn
// as camera-facing quads with `material` (null: soft alpha-blended discs). It simulates late in
// every frame on scaled time (or unscaled with useUnscaledTime); Simulate() advances it by hand,
// e.g. while the game is paused. Low quality halves emission and the particle cap.
// The random sequence is the system's own, so effects never shift the game's random numbers.
// Particles age every step, but move only when someone looks at them (particles(), bounds):
// the steps in between are kept and replayed, so a run that draws nothing does not move them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/core/Bounds.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/runtime/Component.h"

namespace Engine {

class MaterialAsset;

enum class ParticleSystemShape { Cone, Sphere };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of `duration`
    int count = 10;
    int cycles = 1;  // 0: every interval for ever
    float repeatInterval = 1.0f;
};

struct Particle {
    Vector3 position;  // world space, or the system's local space with Local simulation
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
};

class ParticleSystem final : public Component {
public:
    const char* TypeName() const override { return "ParticleSystem"; }

    // Main.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float startLifetimeVariation = 0.0f;  // each particle draws within ± this fraction
    float startSpeedVariation = 0.0f;
    float startSizeVariation = 0.0f;
    Color startColor = Color::white;
    float gravityModifier = 0.0f;  // × 9.81 m/s² downwards
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::World;
    bool useUnscaledTime = false;
    int maxParticles = 1000;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;      // particles per second
    float rateOverDistance = 0.0f;   // particles per metre the emitter moves
    std::vector<ParticleBurst> bursts;

    // Shape: a cone along the object's forward (angle from the axis, base radius) or a sphere
    // (radius) emitting outwards.
    ParticleSystemShape shape = ParticleSystemShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;

    // Over each particle's life (0 born .. 1 dies): multiplies startSize and startColor.
    LinearCurve sizeOverLifetime;
    Gradient colorOverLifetime;

    std::shared_ptr<Material> material;
    // A material document for content ("material" in templates), made `material` at Awake.
    std::shared_ptr<MaterialAsset> materialAsset;

    // With children: the same on every particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Advances by t seconds (restart: from a cleared, playing start), whatever the time scale.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emits count particles now.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled && !cycleDone_; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    const std::vector<Particle>& particles() const;
    // Particle positions to world space (identity with World simulation).
    Matrix4x4 ParticleToWorld() const;
    // World box around the particles (grown by their size); valid when particleCount() > 0.
    // Worked out when asked: only drawing needs it.
    const Bounds& particleBounds() const;

    static const std::vector<ParticleSystem*>& All();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    template <class F>
    void ForTree(bool withChildren, F&& action);
    void Step(float dt);
    void Restart();
    // origin and turn: the emitter's world pose (World simulation places particles with it).
    void EmitOne(const Vector3& origin, const Quaternion& turn);
    void EmitUpTo(int count);
    // Burst particles due in cycle time [from, to).
    int BurstsBetween(float from, float to) const;
    void Integrate(float dt);
    void ClearParticles();
    // Moves every particle through the steps it has not taken yet.
    void CatchUp() const;
    // Drops the steps that every particle has taken already, so few steps stay kept.
    void ForgetTakenSteps();
    float RandomRange(float lo, float hi);
    float Vary(float value, float variation) { return value * (1.0f + RandomRange(-variation, variation)); }

    // Motion of one step: every particle alive after it takes it (those born in it do not).
    struct Motion {
        float dt;
        Vector3 gravity;
    };
    mutable std::vector<Particle> particles_;
    mutable std::vector<Motion> pendingMotion_;
    // Parallel to particles_: how many of pendingMotion_'s steps each particle has taken.
    mutable std::vector<uint32_t> stepsTaken_;
    mutable Bounds bounds_;
    mutable bool boundsStale_ = true;
    bool playing_ = false;
    bool cycleDone_ = false;  // a non-looping system past its duration emits no more
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed by the rates
    bool hasLastPosition_ = false;
    Vector3 lastPosition_;
    uint32_t random_ = 0;
};

}  // namespace Engine
