/*
 * Shortens a C++ type to its class name: demangles it, then keeps what follows the last "::", so
 * engine::GameObject reads GameObject.
 */
#include "platform/data/Reflect.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
