#pragma once
// Fields to and from JSON, through the components' own VisitFields walk.
// Included only by the scene sources: it brings in the JSON header.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/bindings.h"
#include "engine/scene/field_visitor.h"

namespace torvu {

// The ids of one file: the objects and components its references name.
class ReferenceTable {
 public:
  enum class Lookup { Found, Missing, Broken };
  virtual ~ReferenceTable() = default;
  // Broken: the id names something that could not be made (already reported).
  virtual Lookup Find(const std::string& id, Object** target) const = 0;
};

// Reads a JSON object of fields into whatever VisitFields walks over. Every
// problem becomes one message: `where` + field path + ": " + what is wrong,
// such as "scenes/Menu.json: object 'Canvas/Play', Button.onClick[0]: ...".
class JsonFieldReader final : public FieldVisitor {
 public:
  // `owner` starts the field paths ("Button"); empty for a data table. Without
  // `references` no field may refer to an object.
  JsonFieldReader(const nlohmann::json& fields, std::string where, std::string owner,
                  const ReferenceTable* references, std::vector<std::string>& errors);
  // Reports the fields of the JSON that the walk did not ask for.
  void Finish();

  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, int& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, Vector2& value) override;
  void Field(std::string_view name, Vector3& value) override;
  void Field(std::string_view name, Color& value) override;
  void Field(std::string_view name, RefSlot& slot) override;
  void Field(std::string_view name, AssetSlot& slot) override;
  void Field(std::string_view name, Bindings& bindings) override;
  void Field(std::string_view name, ListSlot& list) override;
  void Field(std::string_view name, StructSlot& group) override;
  void Field(std::string_view name, EnumSlot& slot) override;
  void Field(std::string_view name, AssetPathSlot& slot) override;
  using FieldVisitor::Field;

 private:
  struct Frame {
    const nlohmann::json* value;
    std::string path;
    bool element;                    // a list element: an unnamed field reads the value itself
    std::vector<std::string> asked;  // the names looked up in it
    bool shapeReported = false;
  };
  // The field `name` of the current frame, or null when it has none.
  const nlohmann::json* Take(std::string_view name);
  // "Button.onClick": the path of the field `name` of the current frame, for messages.
  std::string PathOf(std::string_view name) const;
  // That path, made only when a message needs it: most fields read have none.
  struct FieldPath {
    const JsonFieldReader& reader;
    std::string_view name;
    operator std::string() const { return reader.PathOf(name); }
  };
  void Close(const Frame& frame);
  void Error(const std::string& path, const std::string& message);
  void Expected(const std::string& path, std::string_view expected, const nlohmann::json& got);
  bool Resolve(const std::string& path, const std::string& id, Object** target);
  bool ReadBinding(const std::string& path, const nlohmann::json& entry, Binding* binding);
  bool ReadArgument(const std::string& path, const nlohmann::json& value, OperationArg* argument);

  std::vector<Frame> frames_;
  std::string where_;
  const ReferenceTable* references_;
  std::vector<std::string>& errors_;
};

// Writes the fields VisitFields walks over as a JSON object. `identify` names
// the target of a reference (null: none).
class JsonFieldWriter final : public FieldVisitor {
 public:
  using Identify = std::function<nlohmann::json(const Object* target)>;
  explicit JsonFieldWriter(Identify identify);
  nlohmann::json Take();

  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, int& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, Vector2& value) override;
  void Field(std::string_view name, Vector3& value) override;
  void Field(std::string_view name, Color& value) override;
  void Field(std::string_view name, RefSlot& slot) override;
  void Field(std::string_view name, AssetSlot& slot) override;
  void Field(std::string_view name, Bindings& bindings) override;
  void Field(std::string_view name, ListSlot& list) override;
  void Field(std::string_view name, StructSlot& group) override;
  void Field(std::string_view name, EnumSlot& slot) override;
  using FieldVisitor::Field;

 private:
  struct Frame {
    nlohmann::json value;
    bool element;
  };
  void Put(std::string_view name, nlohmann::json value);
  nlohmann::json Reference(const Object* target);

  std::vector<Frame> frames_;
  Identify identify_;
};

// Reads and parses the JSON asset at `path`, comments allowed; false with the
// reason (for malformed JSON its line and column), the file named as `shown`.
bool ReadJsonFile(const std::string& path, const std::string& shown, nlohmann::json* root, std::string* error);
// " (did you mean Button?)" for a name a typing slip away from one of `known`; empty otherwise.
std::string DidYouMean(std::string_view typed, const std::vector<std::string_view>& known);
// A value as a message quotes it, cut short when long.
std::string ShownJson(const nlohmann::json& value);
// The double that prints as the shortest decimal of `value` ("0.1", not
// "0.10000000149011612") and reads back as the same float.
double Decimal(float value);
// Reads an array of `least` to `most` numbers into `out`; false when it is not one.
bool ReadNumbers(const nlohmann::json& value, std::size_t least, std::size_t most, float* out);

}  // namespace torvu
