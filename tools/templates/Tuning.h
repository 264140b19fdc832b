#pragma once
// The per-car tuning (content/tuning/cars.json), keyed by the catalog fileName.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/vehicle/TorqueCurve.h"

namespace Templates {

struct Suspension {
    float spring = 0.0f;
    float damper = 0.0f;
    float distance = 0.0f;
};

struct CarTuning {
    float mass = 0.0f;
    Engine::Vector3 centerOfMass;  // offset from the model's CenterOfMass node
    std::string drivetrain;        // "FWD", "RWD" or "AWD"
    float engineTorque = 0.0f;
    float brake = 0.0f;
    float maxspeed = 0.0f;
    float steerAngle = 0.0f;
    float highspeedsteerAngle = 0.0f;
    float antiRoll = 0.0f;
    int totalGears = 0;
    std::vector<float> gearSpeed;
    std::vector<Quarlow::Projects::Ironhowl::Vehicle::TorqueCurve> engineTorqueCurve;
    Suspension suspension;
    float CamSetD = 0.0f, CamSetH = 0.0f, CamSetA = 0.0f;
};

// Throws std::runtime_error naming the file and the car when a value is missing, of the wrong
// kind, or breaks what the controller needs (a curve and a gear speed for every gear).
std::map<std::string, CarTuning> ReadTuning(const std::filesystem::path& file);

}  // namespace Templates
