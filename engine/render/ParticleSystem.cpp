/*
 * Emits particles over time, over distance and in bursts, and moves them lazily. Each LateUpdate
 * runs Step, which ages the living, removes the expired and queues the step's motion, then emits
 * what is owed. Positions and velocities normally lag behind until particles() or particleBounds()
 * calls CatchUp, which replays the queue, so effects nobody looks at cost little. particles_ and
 * stepsTaken_ run in parallel: entry i of the second tells how many queued steps particle i needs
 * no more, and both must change together.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ComponentRegistry.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {

constexpr float kGravity = 9.81f;
// Simulate() cuts long spans into steps of this length so particles spread over the span.
constexpr float kSimulateStep = 1.0f / 30.0f;
// 600 steps of 1/30 s cover 20 s; a longer span gets longer steps, not more: 40 s runs as 600
// steps of 1/15 s.
constexpr int kMaxSimulateSteps = 600;
// Steps kept for particles nobody has looked at; past this, what every particle has taken is
// dropped, or all of them move now.
constexpr size_t kMaxPendingSteps = 1024;

ComponentRegistry<ParticleSystem>& Systems() {
    static ComponentRegistry<ParticleSystem> registry;
    return registry;
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Systems().items(); }

void ParticleSystem::Awake() {
    if (materialAsset) material = MaterialAsset::Prepared(materialAsset);
}

void ParticleSystem::OnEnable() {
    // Seeded from the instance so a repeated run draws the same particles.
    if (random_ == 0) random_ = static_cast<uint32_t>(GetInstanceID() * 2654435761u) | 1u;
    Systems().Add(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Systems().Remove(this);
    // Deactivated effects start afresh when they come back.
    ClearParticles();
    // Play() skips a system that is already playing, so without this reset the next OnEnable would
    // not restart the cycle.
    playing_ = false;
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Restart() {
    playing_ = true;
    cycleDone_ = false;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // The first emitting step after a restart then measures no distance, so a move made while
    // stopped emits nothing.
    hasLastPosition_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) {
        if (!s.playing_) s.Restart();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.ClearParticles();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) { s.ClearParticles(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForTree(withChildren, [t, restart](ParticleSystem& s) {
        if (restart) {
            s.ClearParticles();
            s.Restart();
        }
        const int steps = std::clamp(static_cast<int>(std::ceil(t / kSimulateStep)), 1, kMaxSimulateSteps);
        for (int i = 0; i < steps; ++i) s.Step(t / static_cast<float>(steps));
    });
}

void ParticleSystem::LateUpdate() { Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

float ParticleSystem::RandomRange(float lo, float hi) {
    // xorshift32: small and fast; quality is plenty for effects.
    random_ ^= random_ << 13, random_ ^= random_ >> 17, random_ ^= random_ << 5;
    // The top 24 bits become a fraction from 0 to just below 1: a state of 0x80000000 shifts to
    // 8388608 and gives 0.5.
    return lo + (hi - lo) * static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

Matrix4x4 ParticleSystem::ParticleToWorld() const {
    if (simulationSpace == ParticleSystemSimulationSpace::World) return Matrix4x4::identity;
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
}

void ParticleSystem::Emit(int count) {
    EmitUpTo(count);
    boundsStale_ = true;
}

void ParticleSystem::EmitUpTo(int count) {
    const int cap = std::max(1, static_cast<int>(std::lround(maxParticles * QualitySettings::particleScale())));
    if (count <= 0 || static_cast<int>(particles_.size()) >= cap) return;
    // The emitter does not move while it emits: its pose is read once, not per particle.
    const Vector3 origin = transform()->position();
    const Quaternion turn = transform()->rotation();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) EmitOne(origin, turn);
}

void ParticleSystem::EmitOne(const Vector3& origin, const Quaternion& turn) {
    Vector3 position, direction;
    if (shape == ParticleSystemShape::Sphere) {
        Vector3 p;
        // Draws points in a cube until one falls inside the unit ball, which spreads them evenly;
        // points almost at the centre are refused because they give no usable direction.
        do p = {RandomRange(-1, 1), RandomRange(-1, 1), RandomRange(-1, 1)};
        while (p.sqrMagnitude() > 1.0f || p.sqrMagnitude() < 1e-6f);
        position = p * shapeRadius;
        direction = p.normalized();
    } else {
        // A point on the base disc; its direction leans out with its distance from the axis.
        const float angle = RandomRange(0.0f, 2.0f * Mathf::PI);
        // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, and that
        // inner disc holds a quarter of the area.
        const float r = std::sqrt(RandomRange(0.0f, 1.0f));
        const Vector3 radial{std::cos(angle) * r, std::sin(angle) * r, 0.0f};
        position = radial * shapeRadius;
        // At 45 degrees the tangent is 1, so a particle at the rim leans out by 45 degrees and one
        // at the centre flies straight ahead. The clamp keeps the tangent finite.
        const float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        direction = (Vector3::forward + radial * spread).normalized();
    }
    Particle p;
    p.velocity = direction * Vary(startSpeed, startSpeedVariation);
    p.position = position;
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = origin + turn * position;
        p.velocity = turn * p.velocity;
    }
    p.lifetime = std::max(Vary(startLifetime, startLifetimeVariation), 1e-3f);
    p.startSize = std::max(Vary(startSize, startSizeVariation), 0.0f);
    p.startColor = startColor;
    particles_.push_back(p);
    // The steps already queued count as taken, so CatchUp does not move a new particle by motion
    // from before its birth.
    stepsTaken_.push_back(static_cast<uint32_t>(pendingMotion_.size()));
}

// Counts the burst particles due from `from` up to but not including `to`, so a burst on a step
// boundary fires once. With time 0, interval 0.5 and 3 cycles, the span 0.4 to 0.6 skips the burst
// at 0, counts the one at 0.5 and stops at 1.0. Cycles of 0 or less repeat until `to` or the
// duration ends the loop.
int ParticleSystem::BurstsBetween(float from, float to) const {
    int total = 0;
    for (const ParticleBurst& b : bursts) {
        const float interval = std::max(b.repeatInterval, 1e-3f);
        for (int k = 0; b.cycles <= 0 || k < b.cycles; ++k) {
            const float at = b.time + interval * static_cast<float>(k);
            if (at >= to || at >= duration) break;
            if (at >= from) total += b.count;
        }
    }
    return total;
}

void ParticleSystem::ClearParticles() {
    particles_.clear();
    stepsTaken_.clear();
    pendingMotion_.clear();
}

// Ages advance now while movement is only queued, so expiry does not wait for CatchUp. Gravity is
// stored per step because in local space its direction turns with the emitter.
void ParticleSystem::Integrate(float dt) {
    if (particles_.empty()) return;
    const Vector3 gravity = simulationSpace == ParticleSystemSimulationSpace::World
                                ? Vector3::down * (kGravity * gravityModifier)
                                : transform()->InverseTransformDirection(Vector3::down) * (kGravity * gravityModifier);
    pendingMotion_.push_back({dt, gravity});
    for (size_t i = 0; i < particles_.size();) {
        particles_[i].age += dt;
        if (particles_[i].age >= particles_[i].lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is aged in this
            // pass too; its step count has to move with it.
            particles_[i] = particles_.back();
            particles_.pop_back();
            stepsTaken_[i] = stepsTaken_.back();
            stepsTaken_.pop_back();
            continue;
        }
        ++i;
    }
    if (particles_.empty()) pendingMotion_.clear();
    else if (pendingMotion_.size() >= kMaxPendingSteps) ForgetTakenSteps();
}

// Needs at least one particle. With 1024 steps queued and the least advanced particle at 600, the
// first 600 are dropped and a particle at 700 becomes 100. Were the least at 100, below half, all
// would be moved and the queue emptied.
void ParticleSystem::ForgetTakenSteps() {
    const uint32_t oldest = *std::min_element(stepsTaken_.begin(), stepsTaken_.end());
    // A long-lived particle would keep the window full: move everyone instead.
    if (oldest < pendingMotion_.size() / 2) {
        CatchUp();
        return;
    }
    pendingMotion_.erase(pendingMotion_.begin(), pendingMotion_.begin() + oldest);
    for (uint32_t& taken : stepsTaken_) taken -= oldest;
}

// The same arithmetic, in the same order, as moving each particle in every step.
void ParticleSystem::CatchUp() const {
    if (pendingMotion_.empty()) return;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        for (size_t step = stepsTaken_[i]; step < pendingMotion_.size(); ++step) {
            const Motion& m = pendingMotion_[step];
            p.velocity += m.gravity * m.dt;
            p.position += p.velocity * m.dt;
        }
    }
    pendingMotion_.clear();
    std::fill(stepsTaken_.begin(), stepsTaken_.end(), 0u);
}

const std::vector<Particle>& ParticleSystem::particles() const {
    CatchUp();
    return particles_;
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    // Runs before emission, so a new particle neither ages nor moves in the step that creates it.
    Integrate(dt);
    if (isEmitting()) {
        const float scale = QualitySettings::particleScale();
        const float from = time_;
        time_ += dt;
        float owed = rateOverTime * scale * dt;
        const Vector3 position = transform()->position();
        const Vector3 previous = hasLastPosition_ ? lastPosition_ : position;
        owed += Vector3::Distance(position, previous) * rateOverDistance * scale;
        lastPosition_ = position, hasLastPosition_ = true;
        int bursts = BurstsBetween(from, time_);
        if (time_ >= duration) {
            if (loop) {
                time_ = std::fmod(time_ - duration, std::max(duration, 1e-3f));
                // Adds the bursts at the start of the new cycle: with duration 5, a step from 4.9
                // to 5.1 wraps to 0.1 and also counts 0 to 0.1.
                bursts += BurstsBetween(0.0f, time_);
            } else {
                time_ = duration;
                cycleDone_ = true;
            }
        }
        emitDebt_ += owed + static_cast<float>(bursts) * scale;
        // The fraction is carried over: 10 per second at 60 steps a second owes about 0.17 a step,
        // so roughly every sixth step makes one. Whole particles refused by the cap are not owed
        // again.
        const int count = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(count);
        const size_t first = particles_.size();
        EmitUpTo(count);
        // Spread this step's particles along the way the emitter came, so a fast car leaves a
        // trail rather than a clump per frame.
        if (simulationSpace == ParticleSystemSimulationSpace::World) {
            const size_t made = particles_.size() - first;
            // Of four new particles the first goes back 0.75 of the way to the previous position,
            // the next 0.5, then 0.25 and 0.
            for (size_t k = 0; k < made; ++k)
                particles_[first + k].position += (previous - position) * (1.0f - static_cast<float>(k + 1) / made);
        }
    }
    if (playing_ && cycleDone_ && particles_.empty()) playing_ = false;
    boundsStale_ = true;
}

const Bounds& ParticleSystem::particleBounds() const {
    if (!boundsStale_ || particles_.empty()) return bounds_;
    boundsStale_ = false;
    CatchUp();
    const Matrix4x4 toWorld = ParticleToWorld();
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        const Vector3 w = toWorld.MultiplyPoint3x4(p.position);
        lo = Vector3::Min(lo, w), hi = Vector3::Max(hi, w);
        largest = std::max(largest, p.startSize);
    }
    // The box so far holds only particle centres, so it grows by the largest start size on each
    // side.
    const Vector3 pad = Vector3::one * largest;
    bounds_.SetMinMax(lo - pad, hi + pad);
    return bounds_;
}

}  // namespace Engine
