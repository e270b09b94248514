#pragma once
// The #include lines of one source file, as the preprocessor would see them:
// those inside block comments are left out.
#include <string>
#include <string_view>
#include <vector>

namespace torvu::architecture {

struct IncludeLine {
  int line = 0;      // from 1
  std::string path;  // between the quotes or the angle brackets
  bool angled = false;
};

std::vector<IncludeLine> ReadIncludes(std::string_view text);

}  // namespace torvu::architecture
