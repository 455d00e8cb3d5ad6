#pragma once
// Network reachability as the game asks for it. Our choice: "none" unless the app is started with
// --online; tests set whatever they need. Nothing here touches the network.
#include <string_view>

namespace engine::platform {

enum class NetworkReachability { None, LocalAreaNetwork, CarrierDataNetwork };

class Reachability {
public:
    NetworkReachability Get() const { return _value; }
    void Set(NetworkReachability value) { _value = value; }
    bool IsReachable() const { return _value != NetworkReachability::None; }

    static std::string_view Name(NetworkReachability value);

private:
    NetworkReachability _value = NetworkReachability::None;
};

} // namespace engine::platform
