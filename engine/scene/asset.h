#pragma once
// Assets referred to by path below the assets folder, loaded once and shared.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/assets/asset_files.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/table_check.h"

namespace torvu {

template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::string path, std::shared_ptr<T> value) : path_(std::move(path)), value_(std::move(value)) {}
  const std::string& path() const { return path_; }
  T* get() const { return value_.get(); }
  T* operator->() const { return value_.get(); }
  explicit operator bool() const { return value_ != nullptr; }

 private:
  template <class U>
  friend class AssetSlotOf;
  std::string path_;
  std::shared_ptr<T> value_;
};

class AssetSource;

class Assets {
 public:
  // A loader reads the asset at `path` (a plain asset path, "prefabs/Enemy.json")
  // through AssetFiles, the one way to the asset files.
  using Loader = std::function<std::shared_ptr<void>(const std::string& path, std::string* error)>;

  // The assets folder on disk: the one set, else $TORVU_ASSETS, else the
  // game's own, found from the executable (AssetFiles::Folder). Tools that
  // write assets edit the files there.
  static std::filesystem::path Root();
  // Reads the assets from `root` from now on (empty: the default folder).
  static void SetRoot(std::filesystem::path root);
  // Reads the assets from `source` from now on (null: the folder again).
  static void Install(std::shared_ptr<const AssetSource> source);
  // Reads the assets from `location`, a folder of assets or a pack file
  // (AssetFiles::Use); false with the reason when the pack cannot be opened.
  static bool Use(const std::filesystem::path& location, std::string* error);
  // The file of an asset path below Root(); false (with a message) for paths that leave the folder.
  static bool Resolve(const std::string& path, std::filesystem::path* file, std::string* error);
  // Whether there is a file at the asset path; false with the reason when not.
  static bool Exists(const std::string& path, std::string* error);

  static void RegisterLoader(std::type_index type, Loader loader);
  template <class T>
  static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string&, std::string*)> loader) {
    RegisterLoader(typeid(T), [loader](const std::string& path, std::string* error) {
      return std::static_pointer_cast<void>(loader(path, error));
    });
  }

  // Loads (or finds in the cache) the asset of type T at `path`. Null with the
  // reason in `error` when it cannot; an asset that loaded with problems (a data
  // table with a misspelt field) comes back with them in `error`. Without
  // `error` the problems go to the log.
  static std::shared_ptr<void> Load(std::type_index type, const std::string& path, std::string* error);
  template <class T>
  static Asset<T> Load(const std::string& path, std::string* error = nullptr) {
    return Asset<T>(path, std::static_pointer_cast<T>(Load(typeid(T), path, error)));
  }
  static void ClearCache();

  // Data tables by type name: data/<name>.json is a table of that type, for --check-assets.
  static void NameDataTable(std::string name, std::type_index type);
  static const std::map<std::string, std::type_index>& DataTables();
};

template <class T>
class AssetSlotOf final : public AssetSlot {
 public:
  explicit AssetSlotOf(Asset<T>& asset) : asset_(asset) {}
  std::string& path() override { return asset_.path_; }
  bool Load(std::string* error) override {
    if (asset_.path_.empty()) {
      asset_.value_.reset();
      return true;
    }
    asset_.value_ = std::static_pointer_cast<T>(Assets::Load(typeid(T), asset_.path_, error));
    return asset_.value_ != nullptr;
  }

 private:
  Asset<T>& asset_;
};

template <class T>
void VisitAsset(FieldVisitor& visitor, std::string_view name, Asset<T>& asset) {
  AssetSlotOf<T> slot(asset);
  visitor.Field(name, static_cast<AssetSlot&>(slot));
}

template <class T>
void FieldVisitor::Field(std::string_view name, Asset<T>& asset) {
  VisitAsset(*this, name, asset);
}

// Reads the data asset at `path` (a JSON object of the fields `fields` visits,
// comments allowed). False with the reason when the file cannot be read at all;
// fields that could not be read are listed in `problems` and the rest are kept.
bool ReadDataAsset(const std::string& path, StructSlot& fields, std::string* problems);

// Lets a plain struct with VisitFields be loaded as a JSON data asset, such as
// the game-data table: Assets::Load<GameData>("data/GameData.json"). Its files
// under data/ are named after it. A table with CheckRules (HasTableRules) has
// its rules run once it is read; their breaches are among its problems.
template <class T>
  requires HasFields<T>
void RegisterDataAsset(std::string name) {
  Assets::NameDataTable(name, typeid(T));
  Assets::RegisterLoader<T>([name](const std::string& path, std::string* error) -> std::shared_ptr<T> {
    auto value = std::make_shared<T>();
    detail::StructSlotOf<T> slot(*value);
    if (!ReadDataAsset(path, slot, error)) return nullptr;
    if constexpr (HasTableRules<T>) {
      const std::string shown = AssetFiles::Shown(path);
      TableCheck check(shown, shown + ": " + name);
      std::as_const(*value).CheckRules(check);
      if (error) check.AppendTo(*error);
    }
    return value;
  });
}

}  // namespace torvu

// Registers a data asset type from its source file: TORVU_DATA_ASSET(GameData);
#define TORVU_DATA_ASSET(T)                                      \
  [[maybe_unused]] static const bool torvuDataAsset_##T = [] {  \
    ::torvu::RegisterDataAsset<T>(#T);                           \
    return true;                                                 \
  }()
