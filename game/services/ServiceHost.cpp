/*
 * Turns a type's runtime name into a readable class name without its namespaces.
 */
#include "game/services/ServiceHost.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quarlow::Utils {

std::string ClassNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with std::free.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    std::string name = status == 0 ? demangled.get() : type.name();
    // Template arguments may hold "::" of their own; cut before them.
    size_t end = name.find('<');
    // Without a '<', end is npos and the whole name is searched; A::Box<B::C> gives Box<B::C>.
    size_t scope = name.rfind("::", end);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace Quarlow::Utils
