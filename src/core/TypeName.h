#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Game {

// The class name without namespaces or template arguments' namespaces, as logs and scene objects use it.
inline std::string TypeNameFromMangled(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    std::string full = (status == 0 && raw) ? raw.get() : mangled;
    // Keep what follows the last "::" outside any template brackets.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<')
            ++depth;
        if (c == '>')
            --depth;
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

inline std::string TypeName(const std::type_info& type) {
    return TypeNameFromMangled(type.name());
}
inline std::string TypeName(std::type_index type) {
    return TypeNameFromMangled(type.name());
}

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Game
