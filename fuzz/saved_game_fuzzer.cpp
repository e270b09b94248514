// The saved-game decoder on arbitrary bytes: it never throws, never reads past
// its input, and whatever it accepts encodes back to a record it reads the same.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/core/player_data_serializeable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvu;
  const DecodeResult decoded = DecodePlayerData(fuzz::AsText(data, size));
  if (!decoded.record) return 0;
  const DecodeResult again = DecodePlayerData(EncodePlayerData(*decoded.record));
  if (!again.record || !(*again.record == *decoded.record)) {
    std::fprintf(stderr, "a decoded record does not survive encoding: %s\n", again.error.c_str());
    std::abort();
  }
  return 0;
}
