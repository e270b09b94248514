/*
 * Checks how Network judges reachability, first from a list of interfaces and then from a forced
 * answer. InterfaceList builds the linked ifaddrs structures in memory, so AnyInterfaceUp can be
 * tested without depending on the machine's own network. The override is static state that takes
 * effect for later calls, so its test has to clear it at the end.
 */
#include "engine/platform/network.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <deque>
#include <vector>

namespace torvu {
namespace {

// A hand-made interface list, in the shape getifaddrs gives.
class InterfaceList {
 public:
  struct Interface {
    unsigned flags;
    int family;              // AF_UNSPEC: no address at all
    const char* address = "";  // for AF_INET and AF_INET6
  };

  // The entries point to name_, to addresses_ and to one another, so a copy of this object would
  // still point into the original. Use it where it was built.
  explicit InterfaceList(const std::vector<Interface>& interfaces) {
    for (const auto& interface : interfaces) {
      // emplace_back() without arguments zeroes the structure, so fields not set below, ifa_next
      // among them, start as zero or null.
      sockaddr_storage& storage = addresses_.emplace_back();
      storage.ss_family = static_cast<sa_family_t>(interface.family);
      if (interface.family == AF_INET)
        ::inet_pton(AF_INET, interface.address, &reinterpret_cast<sockaddr_in&>(storage).sin_addr);
      if (interface.family == AF_INET6)
        ::inet_pton(AF_INET6, interface.address, &reinterpret_cast<sockaddr_in6&>(storage).sin6_addr);
      ifaddrs& entry = entries_.emplace_back();
      entry.ifa_name = name_;
      entry.ifa_flags = interface.flags;
      // getifaddrs also reports interfaces with a null address, so the code under test must check
      // the pointer before it reads the family.
      entry.ifa_addr = interface.family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&storage);
    }
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list. The last
    // entry keeps its null ifa_next, which ends the list.
    for (std::size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].ifa_next = &entries_[i + 1];
  }

  const ifaddrs* head() const { return entries_.empty() ? nullptr : &entries_.front(); }

 private:
  char name_[8] = "eth0";
  std::deque<sockaddr_storage> addresses_;  // deques keep the addresses the entries point to
  std::deque<ifaddrs> entries_;
};

TEST(NetworkTest, OnlyARunningInterfaceWithARoutableAddressOtherThanLoopbackCounts) {
  // Both flags are required: the "down" case has only IFF_RUNNING and the "up without a carrier"
  // case only IFF_UP, and neither counts.
  constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
  constexpr unsigned kLoopback = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;
  struct Case {
    const char* name;
    std::vector<InterfaceList::Interface> interfaces;
    bool reachable;
  };
  // The last case puts a loopback, an address of another family and a stopped interface before the
  // usable one, so a search that gave up at the first unsuitable entry would fail.
  const Case cases[] = {
      {"no interfaces", {}, false},
      {"loopback only", {{kLoopback, AF_INET, "127.0.0.1"}, {kLoopback, AF_INET6, "::1"}}, false},
      {"down", {{IFF_RUNNING, AF_INET, "192.168.1.20"}}, false},
      {"up without a carrier", {{IFF_UP, AF_INET, "172.17.0.1"}}, false},
      {"up without an address", {{kUp, AF_UNSPEC}}, false},
      {"up with only a link-layer address", {{kUp, AF_PACKET}}, false},
      {"up with only link-local addresses", {{kUp, AF_INET6, "fe80::1"}, {kUp, AF_INET, "169.254.3.4"}}, false},
      {"up with IPv4", {{kUp, AF_INET, "192.168.1.20"}}, true},
      {"up with IPv6", {{kUp, AF_INET6, "2001:db8::5"}}, true},
      {"the last of several",
       {{kLoopback, AF_INET, "127.0.0.1"}, {kUp, AF_PACKET}, {0, AF_INET, "10.0.0.2"}, {kUp, AF_INET, "10.0.0.3"}},
       true},
  };
  for (const auto& c : cases) {
    const InterfaceList list(c.interfaces);
    EXPECT_EQ(Network::AnyInterfaceUp(list.head()), c.reachable) << c.name;
  }
}

TEST(NetworkTest, TheOverrideDecidesUntilCleared) {
  const struct {
    std::optional<bool> forced;
    NetworkReachability reachability;
  } cases[] = {{true, NetworkReachability::ViaLocalAreaNetwork}, {false, NetworkReachability::NotReachable}};
  for (const auto& c : cases) {
    Network::SetOverride(c.forced);
    EXPECT_EQ(Network::Override(), c.forced);
    EXPECT_EQ(Network::IsReachable(), *c.forced);
    EXPECT_EQ(Network::Reachability(), c.reachability);
  }
  // Without this the forced false of the last case would stay in effect for later tests in the
  // same process.
  Network::SetOverride(std::nullopt);
  EXPECT_EQ(Network::Override(), std::nullopt);
}

}  // namespace
}  // namespace torvu
