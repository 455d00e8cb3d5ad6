#pragma once
// Thrown by Resolve when a type has no registration (or its construction needs one that is missing, or
// is circular). The container catches it at each of its own entry points (Build, Initialize, Inject,
// Instantiate, factories, ResolveAll, TryResolve) and the frame loop's component hooks catch it too, so
// it ends only the one operation that asked. The error line is written before the throw.
#include <stdexcept>
#include <string>

namespace engine::di {

class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine::di
