/*
 * Gathers breaches as lines of text. A failed check appends one message and returns normally, so a
 * run goes on to report later problems too, and AppendTo joins the messages onto the caller's
 * string.
 */
#include "engine/scene/table_check.h"

#include <filesystem>

namespace torvu {

std::string TableCheck::FileStem() const { return std::filesystem::path(file_).stem().string(); }

void TableCheck::Breach(std::string_view field, std::string_view problem) {
  breaches_.push_back(owner_ + "." + std::string(field) + ": " + std::string(problem));
}

void TableCheck::NotNegative(std::string_view field, int value) {
  if (value < 0) Breach(field, std::to_string(value) + " is below zero");
}

void TableCheck::NotNegative(std::string_view field, const std::vector<int>& values) {
  // Values {3, -1} in "prices" give one breach, "prices[1]: -1 is below zero".
  for (std::size_t i = 0; i < values.size(); ++i)
    NotNegative(std::string(field) + "[" + std::to_string(i) + "]", values[i]);
}

void TableCheck::CountBreach(std::string_view field, std::size_t count, std::size_t expected, std::string_view each) {
  Breach(field, "has " + std::to_string(count) + (count == 1 ? " entry" : " entries") + ", expects " +
                    std::to_string(expected) + " (" + std::string(each) + ")");
}

void TableCheck::AppendTo(std::string& problems) const {
  // Testing for emptiness on each pass puts newlines only between entries.
  for (const std::string& breach : breaches_) problems += (problems.empty() ? "" : "\n") + breach;
}

}  // namespace torvu
