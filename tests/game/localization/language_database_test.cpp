/*
 * Pins down how the word database adds and removes entries by index, and how it goes to and from
 * JSON text. The bookkeeping tests fill the public lists directly, so the waiting entries (data),
 * the translated words (database) and the counter can be set out of step on purpose. The file
 * tests call Parse, which returns a database or null and writes what it found wrong into a
 * problems string. Two small helpers turn each list into plain words, so one comparison covers
 * both content and order.
 */
#include "game/localization/language_database.h"

#include <gtest/gtest.h>

#include "game/core/log_capture.h"

namespace torvu {
namespace {

std::vector<std::string> WaitingWords(const LanguageDatabase& db) {
  std::vector<std::string> words;
  for (const LanguageData& d : db.data) words.push_back(d.word);
  return words;
}

std::vector<std::string> Words(const LanguageDatabase& db) {
  std::vector<std::string> words;
  for (const Word& w : db.database) words.push_back(w.word);
  return words;
}

TEST(LanguageDatabaseBookkeeping, AddReplacesTheWaitingEntryOfTheSameWord) {
  LanguageDatabase db;
  db.Add({1, "play"});
  db.Add({2, "retry"});
  db.Add({4, "play"});
  // The earlier "play" leaves the front and the new one goes to the end: play, retry becomes
  // retry, play. The value 4 checked below shows that the new entry was kept and not the old one.
  EXPECT_EQ(WaitingWords(db), (std::vector<std::string>{"retry", "play"}));
  EXPECT_EQ(db.data.back().translatedTo, 4u);
}

TEST(LanguageDatabaseBookkeeping, RemoveTakesTheWaitingEntryAndTheWordAtTheIndex) {
  LanguageDatabase db;
  db.data = {{1, "a"}, {1, "b"}, {1, "c"}};
  db.database = {{"a", {}}, {"b", {}}, {"c", {}}};
  db.successfullDownloaded = 3;
  // Index 1 is in range for both lists, so "b" leaves each of them and the counter drops from 3 to
  // 2. Index 9 below is past the end and must change neither the waiting list nor the counter.
  db.Remove(1);
  EXPECT_EQ(WaitingWords(db), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Words(db), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(db.successfullDownloaded, 2);
  db.Remove(9);
  EXPECT_EQ(WaitingWords(db).size(), 2u);
  EXPECT_EQ(db.successfullDownloaded, 2);
}

TEST(LanguageDatabaseBookkeeping, RemovingDownToOneWaitingWordEmptiesTheTranslatedWords) {
  testing::LogCapture log;
  LanguageDatabase db;
  db.data = {{1, "a"}, {1, "b"}};
  db.database = {{"a", {}}, {"b", {}}};
  db.successfullDownloaded = 2;
  db.Remove(0);
  EXPECT_TRUE(log.Has(LogLevel::Debug, "0"));
  // Removing index 0 of two leaves one waiting word, and that alone clears the translated words.
  // Without this rule the database would still hold "b" and the counter would be 1, not 0.
  EXPECT_EQ(WaitingWords(db), std::vector<std::string>{"b"});
  EXPECT_TRUE(db.database.empty()) << "one waiting word left: the run starts over";
  EXPECT_EQ(db.successfullDownloaded, 0);
}

TEST(LanguageDatabaseBookkeeping, RemoveNeverCountsBelowZero) {
  LanguageDatabase db;
  db.data = {{1, "a"}, {1, "b"}, {1, "c"}};
  // The counter starts at its default here although three words are translated, so a plain
  // decrement would give -1. Three waiting entries are needed because two would leave one and
  // trigger the reset, which gives 0 by another path.
  db.database = {{"x", {}}, {"y", {}}, {"z", {}}};
  db.Remove(0);
  EXPECT_EQ(db.successfullDownloaded, 0);
  db.Remove(-1);
  EXPECT_EQ(WaitingWords(db).size(), 2u);
}

TEST(LanguageDatabaseFile, ReadsBackWhatItWrites) {
  LanguageDatabase db;
  db.sourceLanguage = Languages::Chinese;
  db.successfullDownloaded = 1;
  db.data = {{(1u << 12) | 1u, "play"}, {0, "quit"}};
  db.database = {{"play", {{Languages::Russian, "играть"}, {Languages::Arabic, "لعب"}}}};
  std::string problems;
  auto back = LanguageDatabase::Parse(db.ToJson(), &problems);
  ASSERT_TRUE(back);
  EXPECT_EQ(problems, "");
  // Comparing the two texts covers whatever ToJson writes, but a field it left out would be absent
  // on both sides and go unnoticed. The direct checks below close that gap for the language, the
  // number (4096 + 1 = 4097) and a non-Latin meaning.
  EXPECT_EQ(back->ToJson(), db.ToJson());
  EXPECT_EQ(back->sourceLanguage, Languages::Chinese);
  EXPECT_EQ(back->data[0].translatedTo, 4097u);
  EXPECT_EQ(back->database[0].wordTranslation[1].meaning, "لعب");
}

TEST(LanguageDatabaseFile, DamagedEntriesAreSkippedAndNamedAndTheRestKept) {
  const char* file = R"({
    "sourceLanguage": "Klingon", "successfullDownloaded": -4,
    "data": [ {"word": "play", "translatedTo": 3}, {"word": 7}, {"word": "x", "translatedTo": -1} ],
    "database": [ {"word": "play", "wordTranslation": [ {"country": "Russian", "meaning": "играть"},
                                                        {"country": "Elvish", "meaning": "?"},
                                                        {"country": "German"} ]},
                  {"meaning": "no word"} ] })";
  std::string problems;
  auto db = LanguageDatabase::Parse(file, &problems);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->sourceLanguage, Languages::English);
  // A bad language name falls back to English and a negative count to 0, so damage in the header
  // does not cost the lists.
  EXPECT_EQ(db->successfullDownloaded, 0);
  EXPECT_EQ(WaitingWords(*db), std::vector<std::string>{"play"});
  ASSERT_EQ(Words(*db), std::vector<std::string>{"play"});
  EXPECT_EQ(db->database[0].wordTranslation.size(), 1u);
  // Problems are named by position in the file, not in the list that was kept: data[2] is the
  // entry with -1 although only one data entry survives. Of the three translations, [1] has an
  // unknown language and [2] lacks its meaning, which leaves one.
  for (const char* named : {"sourceLanguage", "successfullDownloaded", "data[1]", "data[2]", "wordTranslation[1]",
                            "wordTranslation[2]", "database[1]"})
    EXPECT_NE(problems.find(named), std::string::npos) << named << " in: " << problems;
}

TEST(LanguageDatabaseFile, AMissingListIsMadeEmptyWithoutLosingTheOther) {
  testing::LogCapture log;
  std::string problems;
  auto db = LanguageDatabase::Parse(R"({"database": [{"word": "play", "wordTranslation": []}]})", &problems);
  ASSERT_TRUE(db);
  EXPECT_TRUE(log.Has(LogLevel::Debug, "data is Null"));
  EXPECT_EQ(Words(*db), std::vector<std::string>{"play"});
  EXPECT_TRUE(db->data.empty());
}

TEST(LanguageDatabaseFile, TextThatIsNotADatabaseObjectIsRefusedWithItsReason) {
  // Damage at this level, such as text cut short or a top value that is not an object, gives null
  // instead of a partly filled database.
  for (const char* text : {"", "{\"database\": [", "[]", "\"words\""}) {
    std::string problems;
    EXPECT_EQ(LanguageDatabase::Parse(text, &problems), nullptr) << text;
    EXPECT_NE(problems, "") << text;
  }
}

}  // namespace
}  // namespace torvu
