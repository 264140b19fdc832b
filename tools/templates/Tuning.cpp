/*
 * Reads the tuning JSON into one CarTuning per car and refuses incomplete data rather than falling
 * back to defaults. ReadCar takes each value with at(), which throws on a missing key, and adds
 * checks JSON cannot express. ReadTuning wraps whatever was thrown with the file and, once known,
 * the car, so the checks themselves need not name either.
 */
#include "tools/templates/Tuning.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/common/FileIo.h"

namespace Templates {

namespace {

using Quarlow::Projects::Ironhowl::Vehicle::Keyframe;
using Quarlow::Projects::Ironhowl::Vehicle::TorqueCurve;

// A number such as 1e39 is valid JSON but too large for a float and would become infinity, hence
// the check after conversion.
float Number(const nlohmann::json& car, const char* key) {
    const float value = car.at(key).get<float>();
    if (!std::isfinite(value)) throw std::runtime_error(std::string(key) + " is not a finite number");
    return value;
}

CarTuning ReadCar(const nlohmann::json& car) {
    CarTuning t;
    t.mass = Number(car, "mass");
    const auto com = car.at("centerOfMass").get<std::vector<float>>();
    if (com.size() != 3) throw std::runtime_error("centerOfMass needs three numbers");
    t.centerOfMass = {com[0], com[1], com[2]};
    t.drivetrain = car.at("drivetrain").get<std::string>();
    // The match is exact, so "awd" in lower case is refused too.
    if (t.drivetrain != "FWD" && t.drivetrain != "RWD" && t.drivetrain != "AWD")
        throw std::runtime_error("drivetrain is FWD, RWD or AWD, not " + t.drivetrain);
    t.engineTorque = Number(car, "engineTorque");
    t.brake = Number(car, "brake");
    t.maxspeed = Number(car, "maxspeed");
    t.steerAngle = Number(car, "steerAngle");
    t.highspeedsteerAngle = Number(car, "highspeedsteerAngle");
    t.antiRoll = Number(car, "antiRoll");
    t.totalGears = car.at("totalGears").get<int>();
    t.gearSpeed = car.at("gearSpeed").get<std::vector<float>>();
    for (const auto& gear : car.at("engineTorqueCurve")) {
        TorqueCurve curve;
        // Each key is an array whose first two elements are used; at() throws when one is missing.
        for (const auto& key : gear) curve.keys.push_back({key.at(0).get<float>(), key.at(1).get<float>()});
        t.engineTorqueCurve.push_back(curve);
    }
    // Extra entries are allowed, missing ones are not: with 5 gears, 6 gear speeds pass and 4
    // throw. The count itself must be at least 1.
    if (t.totalGears < 1 || static_cast<int>(t.gearSpeed.size()) < t.totalGears ||
        static_cast<int>(t.engineTorqueCurve.size()) < t.totalGears)
        throw std::runtime_error("needs a gear speed and a torque curve for each of its " + std::to_string(t.totalGears) + " gears");
    const auto& s = car.at("suspension");
    // Filled by position, so the order must match the members of Suspension.
    t.suspension = {Number(s, "spring"), Number(s, "damper"), Number(s, "distance")};
    t.CamSetD = Number(car, "CamSetD");
    t.CamSetH = Number(car, "CamSetH");
    t.CamSetA = Number(car, "CamSetA");
    return t;
}

}  // namespace

std::map<std::string, CarTuning> ReadTuning(const std::filesystem::path& file) {
    std::string error;
    const auto bytes = Tools::ReadFile(file, &error);
    if (!bytes) throw std::runtime_error(error);
    std::map<std::string, CarTuning> cars;
    // Stays empty until the first car is reached, so a parse error or a missing "cars" names only
    // the file. It is set before ReadCar runs, so a failure there names the right car.
    std::string current;
    try {
        const nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end());
        for (const auto& [fileName, car] : doc.at("cars").items()) {
            current = fileName;
            cars[fileName] = ReadCar(car);
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + (current.empty() ? "" : ", car '" + current + "'") + ": " + e.what());
    }
    return cars;
}

}  // namespace Templates
