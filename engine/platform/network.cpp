#include "engine/platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace torvu {

namespace {

enum : int { kNoOverride = -1, kForcedOff = 0, kForcedOn = 1 };
std::atomic<int> overrideState{kNoOverride};

bool IsLinkLocal(const sockaddr& address) {
  if (address.sa_family == AF_INET) {
    const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
    return (ntohl(ipv4.sin_addr.s_addr) & 0xffff0000u) == 0xa9fe0000u;  // 169.254.0.0/16
  }
  const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
  return IN6_IS_ADDR_LINKLOCAL(&ipv6.sin6_addr);
}

// Interfaces are also listed with their link-layer (AF_PACKET) address, and
// one without a network keeps its link-local addresses: neither reaches out.
bool HasRoutableAddress(const ifaddrs& entry) {
  if (entry.ifa_addr == nullptr) return false;
  if (entry.ifa_addr->sa_family != AF_INET && entry.ifa_addr->sa_family != AF_INET6) return false;
  return !IsLinkLocal(*entry.ifa_addr);
}

// Up and running: an interface switched on without a carrier (a cable pulled
// out, a bridge with nothing on it) is up but not running.
bool IsOperationalAndNotLoopback(const ifaddrs& entry) {
  const unsigned operational = IFF_UP | IFF_RUNNING;
  return (entry.ifa_flags & operational) == operational && (entry.ifa_flags & IFF_LOOPBACK) == 0;
}

bool QueryInterfaces() {
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) {
    const int code = errno;
    Log::Error("cannot list network interfaces: " + std::generic_category().message(code));
    return false;
  }
  const bool up = Network::AnyInterfaceUp(interfaces);
  ::freeifaddrs(interfaces);
  return up;
}

}  // namespace

bool Network::AnyInterfaceUp(const ifaddrs* interfaces) {
  for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
    if (IsOperationalAndNotLoopback(*entry) && HasRoutableAddress(*entry)) return true;
  return false;
}

bool Network::IsReachable() {
  const int forced = overrideState.load();
  if (forced != kNoOverride) return forced == kForcedOn;
  return QueryInterfaces();
}

NetworkReachability Network::Reachability() {
  return IsReachable() ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Network::SetOverride(std::optional<bool> reachable) {
  overrideState.store(!reachable ? kNoOverride : (*reachable ? kForcedOn : kForcedOff));
}

std::optional<bool> Network::Override() {
  const int forced = overrideState.load();
  if (forced == kNoOverride) return std::nullopt;
  return forced == kForcedOn;
}

}  // namespace torvu
