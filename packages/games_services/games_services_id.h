#pragma once
// A leaderboard or achievement id from the games-services console: opaque,
// compared and handed to the games-services client, but never printed.
#include <iosfwd>
#include <string>

namespace torvu {

class GamesServicesId {
 public:
  GamesServicesId() = default;
  explicit GamesServicesId(std::string id) : id_(std::move(id)) {}

  bool empty() const { return id_.empty(); }
  // For the games-services client only: never log or show it.
  const std::string& value() const { return id_; }

  bool operator==(const GamesServicesId&) const = default;

 private:
  std::string id_;
};

// An id is a secret of the game's console account: it cannot be streamed into a log line.
std::ostream& operator<<(std::ostream&, const GamesServicesId&) = delete;

}  // namespace torvu
