#pragma once
// The rules a table keeps across its fields (every per-level list as long as
// the levels, no price below zero), run on a data table or a component once
// its file is read. Each breach names the file, the object and the field.
#include <string>
#include <string_view>
#include <vector>

namespace torvu {

class TableCheck {
 public:
  // `file`: the file being loaded, as messages name it (for a component, the
  // scene or template file built); `owner`: what a breach starts with, such as
  // "assets/data/GameData.json: GameData".
  TableCheck(std::string file, std::string owner) : file_(std::move(file)), owner_(std::move(owner)) {}

  const std::string& file() const { return file_; }
  // The file's name without its folder and extension: a scene's name for its components.
  std::string FileStem() const;

  // `field` as the table names it, with an index where one element is meant ("levels[3]").
  void Breach(std::string_view field, std::string_view problem);

  template <class T>
  void Count(std::string_view field, const std::vector<T>& list, std::size_t expected, std::string_view each) {
    if (list.size() != expected) CountBreach(field, list.size(), expected, each);
  }
  template <class A, class B>
  void SameCount(std::string_view field, const std::vector<A>& list, std::string_view otherField,
                 const std::vector<B>& other) {
    if (list.size() != other.size()) CountBreach(field, list.size(), other.size(), "as many as " + std::string(otherField));
  }
  template <class T>
  void NotEmpty(std::string_view field, const std::vector<T>& list) {
    if (list.empty()) Breach(field, "is empty; it needs at least one entry");
  }
  void NotNegative(std::string_view field, int value);
  void NotNegative(std::string_view field, const std::vector<int>& values);

  const std::vector<std::string>& breaches() const { return breaches_; }
  // The breaches, one a line, after what `problems` already holds.
  void AppendTo(std::string& problems) const;

 private:
  void CountBreach(std::string_view field, std::size_t count, std::size_t expected, std::string_view each);

  std::string file_;
  std::string owner_;
  std::vector<std::string> breaches_;
};

// A data table with rules: `void CheckRules(TableCheck&) const`.
template <class T>
concept HasTableRules = requires(const T& table, TableCheck& check) { table.CheckRules(check); };

}  // namespace torvu
