/*
 * Wraps the engine's preference store in typed reads and writes. The handle classes forward each
 * call with their own key, while the free functions add rules on top: how a boolean or a time is
 * encoded, and how integers are limited before they are written. The store is the only shared
 * state, so handles with the same key work on the same value.
 */
#include "game/menu/Saves.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/menu/PrefKeys.h"

namespace Quarlow::Projects::Ironhowl {

using Engine::Prefs;

int Saves::SaveInt::Get() const { return Prefs::GetInt(_key); }
// Const because only the store changes; the handle's key stays as it was.
void Saves::SaveInt::Set(int value) const { Prefs::SetInt(_key, value); }
bool Saves::SaveInt::HasKey() const { return Prefs::HasKey(_key); }
void Saves::SaveInt::DeleteKey() const { Prefs::DeleteKey(_key); }

float Saves::SaveFloat::Get() const { return Prefs::GetFloat(_key); }
void Saves::SaveFloat::Set(float value) const { Prefs::SetFloat(_key, value); }
bool Saves::SaveFloat::HasKey() const { return Prefs::HasKey(_key); }
void Saves::SaveFloat::DeleteKey() const { Prefs::DeleteKey(_key); }

std::string Saves::SaveString::Get() const { return Prefs::GetString(_key); }
void Saves::SaveString::Set(const std::string& value) const { Prefs::SetString(_key, value); }
bool Saves::SaveString::HasKey() const { return Prefs::HasKey(_key); }
void Saves::SaveString::DeleteKey() const { Prefs::DeleteKey(_key); }

// Builds a new handle with its own copy of the key; the store is not read until Get.
Saves::SaveInt Saves::SelectedVehicleID() { return SaveInt(std::string(PrefKeys::SelectCar)); }
Saves::SaveInt Saves::SelectedArenaID() { return SaveInt(std::string(PrefKeys::GameArena)); }

bool GetStoredBool(std::string_view key, bool absent) {
    // Checked first because GetInt alone cannot tell the caller's default from a stored value.
    if (!Prefs::HasKey(key)) return absent;
    return Prefs::GetInt(key) == 1;
}

void SetStoredBool(std::string_view key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }

std::optional<Engine::DateTime> GetStoredTime(std::string_view key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    std::string text = Prefs::GetString(key);
    auto value = Engine::DateTime::TryParseBinaryText(text);
    // An absent key has already returned silently; only text that is present but fails to parse is
    // logged. The entry is left in place, so a later read warns again.
    if (!value) Engine::Debug::LogWarning("Stored time '" + std::string(key) + "' is unreadable: \"" + text + "\"");
    return value;
}

void SetStoredTime(std::string_view key, const Engine::DateTime& value) { Prefs::SetString(key, value.ToBinaryText()); }

int SaturatingAdd(int value, int amount) {
    // Widened before adding, because int overflow is undefined: 2147483647 + 1 is held here as
    // 2147483648 and returned as 2147483647.
    long long sum = static_cast<long long>(value) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int AddToStoredInt(std::string_view key, int amount) {
    // Only the int limits stop the sum, not zero: a stored 100 with an amount of -150 becomes -50.
    int value = SaturatingAdd(Prefs::GetInt(key), amount);
    Prefs::SetInt(key, value);
    return value;
}

}  // namespace Quarlow::Projects::Ironhowl

namespace Quarlow::Projects::Ironhowl {

int StoreIndexBelow(std::string_view key, int value, int count) {
    // With a count of 7, 6 is kept while 7 and -1 become 0; a count of 0 stores 0 as well.
    int stored = value >= 0 && value < count ? value : 0;
    Engine::Prefs::SetInt(key, stored);
    return stored;
}

int StoreCountCapped(std::string_view key, int value, int steps) {
    // With 5 steps, 4 is kept and 9 becomes 4. Only the top is limited, so a negative value below
    // steps is stored unchanged.
    int stored = value >= steps ? steps - 1 : value;
    Engine::Prefs::SetInt(key, stored);
    return stored;
}

}  // namespace Quarlow::Projects::Ironhowl
