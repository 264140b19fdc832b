#pragma once
// The configuration's enumerations; their numbers are stored in settings assets.
#include <cstdint>

namespace Quarlow::Projects::Ironhowl::Enums {

enum class AssetBundleType : int32_t { Real = 0, Virtual = 1 };
enum class Platform : int32_t { ANDROID = 0, IOS = 1, UNEXPECTED_PLATFORM = 2 };
enum class Version : int32_t { FREE = 0, PAID = 1 };
enum class Graphics : int32_t { Low = 0, Medium = 1, High = 2 };
enum class BackendModule : int32_t { Analytics = 0, Authentication = 1, DynamicLinks = 2, Databasse = 3, CrashReporting = 4 };
enum class SoundType : int32_t { Music = 0, SFX = 1 };

}  // namespace Quarlow::Projects::Ironhowl::Enums
