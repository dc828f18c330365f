/*
 * Gets a type's bare name by demangling it and cutting everything through the last "::"; if
 * demangling fails, the raw name is used.
 */
#include "data/Singleton.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace tob {

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with
    // std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    const size_t lastScope = name.rfind("::");
    if (lastScope != std::string::npos) {
        name.erase(0, lastScope + 2);
    }
    return name;
}

}  // namespace tob
