#pragma once
// The calendar time the game reads (daily rewards), in whole seconds since
// 1970. A headless run and a test pin it to a fixed instant and move it by
// hand ("clock advance HOURS"), so that what is due does not depend on when
// the run happens.
#include <cstdint>
#include <optional>

namespace torvu {

// Main thread only.
class WallClock {
 public:
  static std::int64_t Now();
  // Pins the clock at `seconds`; nullopt follows the system clock again.
  static void Pin(std::optional<std::int64_t> seconds);
  static bool Pinned();
  // Moves the clock on; a clock that follows the system keeps the offset.
  static void Advance(std::int64_t seconds);
  // The instant a reproducible run starts at: 2026-01-01 00:00:00 UTC.
  static constexpr std::int64_t kReproducibleStart = 1767225600;

  static void ResetForTests();
};

}  // namespace torvu
