#pragma once
namespace Quarlow::Projects::Ironhowl::App {

// Every module's types and asset loaders, so that settings, scenes and templates can be read.
// Before any content loads: async bundle loads read the registry on their worker.
void RegisterGameTypes();

}  // namespace Quarlow::Projects::Ironhowl::App
