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
constexpr int kMaxSimulateSteps = 600;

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
    particles_.clear();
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
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForTree(withChildren, [t, restart](ParticleSystem& s) {
        if (restart) {
            s.particles_.clear();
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
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Vector3 position, direction;
    if (shape == ParticleSystemShape::Sphere) {
        Vector3 p;
        do p = {RandomRange(-1, 1), RandomRange(-1, 1), RandomRange(-1, 1)};
        while (p.sqrMagnitude() > 1.0f || p.sqrMagnitude() < 1e-6f);
        position = p * shapeRadius;
        direction = p.normalized();
    } else {
        // A point on the base disc; its direction leans out with its distance from the axis.
        const float angle = RandomRange(0.0f, 2.0f * Mathf::PI);
        const float r = std::sqrt(RandomRange(0.0f, 1.0f));
        const Vector3 radial{std::cos(angle) * r, std::sin(angle) * r, 0.0f};
        position = radial * shapeRadius;
        const float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        direction = (Vector3::forward + radial * spread).normalized();
    }
    Particle p;
    p.velocity = direction * Vary(startSpeed, startSpeedVariation);
    p.position = position;
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform()->position() + transform()->rotation() * position;
        p.velocity = transform()->rotation() * p.velocity;
    }
    p.lifetime = std::max(Vary(startLifetime, startLifetimeVariation), 1e-3f);
    p.startSize = std::max(Vary(startSize, startSizeVariation), 0.0f);
    p.startColor = startColor;
    particles_.push_back(p);
}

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

void ParticleSystem::Integrate(float dt) {
    const Vector3 gravity = simulationSpace == ParticleSystemSimulationSpace::World
                                ? Vector3::down * (kGravity * gravityModifier)
                                : transform()->InverseTransformDirection(Vector3::down) * (kGravity * gravityModifier);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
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
                bursts += BurstsBetween(0.0f, time_);
            } else {
                time_ = duration;
                cycleDone_ = true;
            }
        }
        emitDebt_ += owed + static_cast<float>(bursts) * scale;
        const int count = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(count);
        const size_t first = particles_.size();
        EmitUpTo(count);
        // Spread this step's particles along the way the emitter came, so a fast car leaves a
        // trail rather than a clump per frame.
        if (simulationSpace == ParticleSystemSimulationSpace::World) {
            const size_t made = particles_.size() - first;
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
    const Matrix4x4 toWorld = ParticleToWorld();
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        const Vector3 w = toWorld.MultiplyPoint3x4(p.position);
        lo = Vector3::Min(lo, w), hi = Vector3::Max(hi, w);
        largest = std::max(largest, p.startSize);
    }
    const Vector3 pad = Vector3::one * largest;
    bounds_.SetMinMax(lo - pad, hi + pad);
    return bounds_;
}

}  // namespace Engine
