// This tree against its ARCHITECTURE.md, one test for each kind of rule, so
// that a failure names the rule and lists every file that breaks it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/architecture/layer_check.h"

namespace torvu::architecture {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ThisTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    moduleList_ = ReadText(TORVU_MODULE_LIST);
    violations_ = LayerCheck::OfTree(TORVU_SOURCE_DIR, ReadText(TORVU_SOURCE_DIR "/ARCHITECTURE.md"), moduleList_);
  }

  // The unreadable come with every kind: a rule checked against a half-read table has not been checked.
  static std::string Breaking(ViolationKind kind) {
    std::string text;
    for (const Violation& violation : violations_)
      if (violation.kind == kind || violation.kind == ViolationKind::Unreadable) text += violation.message + "\n";
    if (moduleList_.empty()) text += "the build's module list " TORVU_MODULE_LIST " is empty or missing\n";
    return text;
  }

  static void ExpectNone(ViolationKind kind) {
    const std::string breaking = Breaking(kind);
    EXPECT_TRUE(breaking.empty()) << breaking;
  }

  static std::string moduleList_;
  static std::vector<Violation> violations_;
};

std::string ThisTree::moduleList_;
std::vector<Violation> ThisTree::violations_;

TEST_F(ThisTree, NoIncludeIsRelative) { ExpectNone(ViolationKind::RelativeInclude); }

TEST_F(ThisTree, LibraryHeadersStayInTheModulesThatWrapThem) { ExpectNone(ViolationKind::LibraryHeader); }

TEST_F(ThisTree, EveryModuleIncludesOnlyWhatItsRowAllows) { ExpectNone(ViolationKind::OutsideRow); }

TEST_F(ThisTree, EveryRowIsItsModulesLineInTheBuild) { ExpectNone(ViolationKind::RowAgainstBuild); }

TEST_F(ThisTree, EveryDependencyARowNamesIsIncluded) { ExpectNone(ViolationKind::UnusedDependency); }

}  // namespace
}  // namespace torvu::architecture
