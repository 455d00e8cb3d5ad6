/*
 * Turns run-time type information into a short class name, falling back to the raw name when
 * demangling fails.
 */
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game::Infrastructure::StateMachineLogic {

std::string StateClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // drop template arguments' and namespaces' noise: keep the last plain name segment
    auto end = name.find('<');
    // Cutting at '<' keeps a "::" inside template arguments from being found: "a::B<c::D>" gives
    // "B<c::D>", not "D>".
    std::string head = name.substr(0, end);
    auto colon = head.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace game::Infrastructure::StateMachineLogic
