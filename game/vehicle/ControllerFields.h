#pragma once
// Registers the controller's fields of one concern each, so every concern's file keeps its own
// list (VehicleTypes registers the drivetrain and visuals fields and calls these).
namespace Quarlow::Projects::Ironhowl::Vehicle {

void RegisterDriverInputFields();  // DriverInputFields.cpp
void RegisterDerbyFields();        // DerbyFields.cpp
void RegisterDamageFields();       // DamageFields.cpp
void RegisterSoundFields();        // SoundFields.cpp

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
