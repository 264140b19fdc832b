#pragma once
// General settings carried by SettingsObject. No setting is defined yet: the block exists so the
// asset and its loader are in place when the first one arrives.
namespace Quarlow::Projects::Ironhowl {

class Settings {};

}  // namespace Quarlow::Projects::Ironhowl
