/*
 * Turns a reachability value into fixed lower-case text; a value cast from outside the enumeration
 * falls past the switch and reads "none".
 */
#include "engine/platform/Reachability.h"

namespace engine::platform {

std::string_view Reachability::Name(NetworkReachability value) {
    switch (value) {
    case NetworkReachability::None:
        return "none";
    case NetworkReachability::LocalAreaNetwork:
        return "local area network";
    case NetworkReachability::CarrierDataNetwork:
        return "carrier data network";
    }
    return "none";
}

} // namespace engine::platform
