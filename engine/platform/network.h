#pragma once
// Whether the device can reach the network, as the host's interfaces say.
#include <optional>

struct ifaddrs;

namespace torvu {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Thread safe.
class Network {
 public:
  // The override when set, else whether any interface other than loopback is
  // up and running with an IPv4 or IPv6 address that is not link-local.
  static bool IsReachable();
  // A desktop has no carrier data network: reachable means the local network.
  static NetworkReachability Reachability();
  // Forces what IsReachable reports (--network on|off, the script command);
  // nullopt asks the interfaces again.
  static void SetOverride(std::optional<bool> reachable);
  static std::optional<bool> Override();

  static bool AnyInterfaceUp(const ifaddrs* interfaces);
};

}  // namespace torvu
