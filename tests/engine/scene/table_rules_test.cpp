// Rules across a table's fields: a data table's and a component's breaches
// are listed by --check-assets with the file, the object and the field, and
// a table that breaks its rules still loads with them among its problems.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/component.h"
#include "engine/scene/check_assets.h"
#include "engine/scene/registry.h"
#include "engine/scene/table_check.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {

// Names and prices run in parallel: the rules want as many names as prices. The strings given to
// the checks in CheckRules are the ones quoted in a breach, so they should match the names used in
// VisitFields, or a report would point at a field that the JSON does not have.
struct TableTestPrices {
  std::vector<int> prices;
  std::vector<std::string> names;
  int fee = 0;
  void VisitFields(FieldVisitor& v) {
    v.Field("prices", prices);
    v.Field("names", names);
    v.Field("fee", fee);
  }
  void CheckRules(TableCheck& check) const {
    // The first list is the one blamed and the second sets the count: one name against two prices
    // is reported on names, as "has 1 entry, expects 2".
    check.SameCount("names", names, "prices", prices);
    check.NotNegative("prices", prices);
    check.NotNegative("fee", fee);
  }
};
TORVU_DATA_ASSET(TableTestPrices);

class TableTestShelf : public Component {
 public:
  std::vector<Ref<GameObject>> items;
  std::vector<int> counts;
  void VisitFields(FieldVisitor& v) override {
    v.Field("items", items);
    v.Field("counts", counts);
  }
};

TORVU_COMPONENT(TableTestShelf) {
  // The rule leaves a line in the journal before it checks anything, so a test can tell for which
  // file it ran even where the shelf breaks no rule.
  type.Rule([](const TableTestShelf& shelf, TableCheck& check) {
    testing::Journal().push_back("rules of a shelf in " + check.FileStem());
    check.NotEmpty("items", shelf.items);
    check.NotNegative("counts", shelf.counts);
  });
}

namespace {

using testing::Journal;

// Seven problems are planted. The price table has four: a name too few, a price of -2, a fee of -1
// and the unknown key "feee". The prefab has two: no items, and -3 at counts[1]. In the scene only
// the cart adds one, -4, since the stall overrides both fields with good values.
void WriteMarket(const testing::TempAssets& assets) {
  assets.Write("data/TableTestPrices.json", R"({ "prices": [5, -2], "names": ["hay"], "fee": -1, "feee": 3 })");
  assets.Write("prefabs/Shelf.json", R"({ "objects": [ { "name": "Shelf",
      "components": [ { "type": "TableTestShelf", "fields": { "counts": [1, -3] } } ] } ] })");
  assets.Write("scenes/Market.json", R"({ "objects": [
      { "id": "stall", "name": "Stall", "template": "prefabs/Shelf.json",
        "components": [ { "type": "TableTestShelf", "fields": { "items": [{"ref": "stall"}], "counts": [2] } } ] },
      { "id": "cart", "name": "Cart", "template": "prefabs/Shelf.json",
        "components": [ { "type": "TableTestShelf", "fields": { "items": [{"ref": "cart"}], "counts": [-4] } } ] } ] })");
}

TEST(TableRules, CheckAssetsNamesTheFileObjectAndFieldOfEachBreach) {
  testing::TempAssets assets;
  WriteMarket(assets);
  // The journal outlives a single test, so entries left from earlier would satisfy the searches
  // below.
  Journal().clear();
  std::ostringstream out;
  // The exact total also shows what is not reported: nothing for the stall, and no repeat of the
  // prefab's empty items for the objects made from it.
  EXPECT_EQ(CheckAssets(out), 7) << out.str();
  const std::string report = out.str();
  for (const char* line : {
           "assets/scenes/Market.json: object 'Cart', TableTestShelf.counts[0]: -4 is below zero\n",
           "assets/prefabs/Shelf.json: object 'Shelf', TableTestShelf.items: is empty; it needs at least one entry\n",
           "assets/prefabs/Shelf.json: object 'Shelf', TableTestShelf.counts[1]: -3 is below zero\n",
           "assets/data/TableTestPrices.json: feee: unknown field",
           "assets/data/TableTestPrices.json: TableTestPrices.names: has 1 entry, expects 2 (as many as prices)\n",
           "assets/data/TableTestPrices.json: TableTestPrices.prices[1]: -2 is below zero\n",
           "assets/data/TableTestPrices.json: TableTestPrices.fee: -1 is below zero\n",
       })
    EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "rules of a shelf in Market"), Journal().end())
      << "a scene's shelves, from a template or not, are checked as the scene's";
  EXPECT_NE(std::find(Journal().begin(), Journal().end(), "rules of a shelf in Shelf"), Journal().end());
}

TEST(TableRules, ATableThatBreaksItsRulesLoadsWithTheBreachesAmongItsProblems) {
  testing::TempAssets assets;
  // Both lists have two entries and the fee keeps its default 0, so -2 is the sole breach and the
  // problems can be compared as a whole.
  assets.Write("data/TableTestPrices.json", R"({ "prices": [5, -2], "names": ["hay", "oats"] })");
  std::string problems;
  Asset<TableTestPrices> prices = Assets::Load<TableTestPrices>("data/TableTestPrices.json", &problems);
  ASSERT_TRUE(prices) << problems;
  // The bad price is kept as written, neither clamped nor dropped.
  EXPECT_EQ(prices->prices, (std::vector<int>{5, -2}));
  EXPECT_EQ(problems, "assets/data/TableTestPrices.json: TableTestPrices.prices[1]: -2 is below zero");

  // The string still holds the first load's breach, so a clean load has to empty it rather than
  // leave it alone or append to it.
  assets.Write("data/TableTestPrices.json", R"({ "prices": [5, 2], "names": ["hay", "oats"] })");
  ASSERT_TRUE(Assets::Load<TableTestPrices>("data/TableTestPrices.json", &problems));
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace torvu
