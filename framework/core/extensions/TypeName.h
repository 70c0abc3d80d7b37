#pragma once
// The readable, namespace-qualified name of a type, for log lines.
#include <string>
#include <typeinfo>

namespace ZorvStudio {

std::string DemangledTypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return DemangledTypeName(typeid(T));
}

}  // namespace ZorvStudio
