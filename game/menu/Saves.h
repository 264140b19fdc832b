#pragma once
// Typed handles on stored preference keys. A handle caches nothing: every call goes to the store.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Quarlow::Projects::Ironhowl {

class Saves {
public:
    class SaveInt {
    public:
        explicit SaveInt(std::string key) : _key(std::move(key)) {}
        int Get() const;
        void Set(int value) const;
        bool HasKey() const;
        void DeleteKey() const;

    private:
        std::string _key;
    };

    class SaveFloat {
    public:
        explicit SaveFloat(std::string key) : _key(std::move(key)) {}
        float Get() const;
        void Set(float value) const;
        bool HasKey() const;
        void DeleteKey() const;

    private:
        std::string _key;
    };

    class SaveString {
    public:
        explicit SaveString(std::string key) : _key(std::move(key)) {}
        std::string Get() const;
        void Set(const std::string& value) const;
        bool HasKey() const;
        void DeleteKey() const;

    private:
        std::string _key;
    };

    static SaveInt SelectedVehicleID();
    static SaveInt SelectedArenaID();
};

// Booleans are ints: true only for exactly 1; the absent value is the caller's.
bool GetStoredBool(std::string_view key, bool absent = false);
void SetStoredBool(std::string_view key, bool value);

// Points in time: the decimal text of the packed date value. Nothing when absent or unreadable.
std::optional<Engine::DateTime> GetStoredTime(std::string_view key);
void SetStoredTime(std::string_view key, const Engine::DateTime& value);

// Money and counters are 32-bit ints; sums stop at the limits instead of wrapping.
int SaturatingAdd(int value, int amount);
// Adds to a stored int with saturation and returns the new value.
int AddToStoredInt(std::string_view key, int amount);

// Index keys ("RewardedDay", "ServerID"): a value outside 0..count-1 is stored as 0, so a reader
// never indexes past its list. Returns what was stored.
int StoreIndexBelow(std::string_view key, int value, int count);
// Step counters ("RewardsRegularTimeCount"): a value at or above `steps` is stored as steps - 1.
int StoreCountCapped(std::string_view key, int value, int steps);

}  // namespace Quarlow::Projects::Ironhowl
