// The preference store opening whatever file it finds: the input is the store
// file. A file that is no database is set aside and replaced; one that is a
// database of another shape must not crash the store either. A value is then
// stored and the store opened again, as the next start of the game would:
// first reading only the keys a game knows, then every key.
#include "engine/platform/preference_keys.h"
#include "engine/platform/preference_store.h"
#include "fuzz/fuzz_support.h"

using namespace torvu;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = fuzz::ScratchFolder();
  fuzz::EmptyFolder(folder);  // the last input's file, its journal and what was set aside
  const std::filesystem::path file = folder / "prefs.sqlite";
  fuzz::WriteBytes(file, fuzz::AsText(data, size));
  {
    PreferenceKeys known;
    known.Add("Coins", PreferenceKind::Int);
    known.Add("PlayerName", PreferenceKind::String);
    known.AddIndexed("UnlockHorse", PreferenceKind::Int, 10);
    PreferenceStore store;
    store.Open(file, known);
    store.SetInt("Coins", store.GetInt("Coins") + 1);
    store.SetString("PlayerName", store.GetString("PlayerName") + "!");
    store.CommitFrame();
  }
  PreferenceStore reopened;
  reopened.Open(file);
  reopened.GetInt("Coins");
  return 0;
}
