/*
 * Reads JSON into fields and writes fields as JSON, driven by a type's own walk, which calls Field
 * once for each field. Reader and writer both keep a stack of frames whose back is the object or
 * list element being walked; lists and structs push a frame, visit their contents and pop it. The
 * reader fetches a value with Take, checks its shape and either assigns it or appends a message to
 * the caller's error list, and the walk goes on. It remembers the names asked for, so that Close
 * can report leftover keys; Finish does this for the root after the walk. The writer stores values
 * with Put and hands over the root with Take.
 */
#include "engine/scene/field_json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <climits>
#include <cmath>
#include <sstream>

#include "engine/assets/asset_files.h"
#include "engine/core/game_object.h"
#include "engine/scene/asset.h"
#include "engine/scene/registry.h"

namespace torvu {

using nlohmann::json;

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string TypeOf(const Component& component) {
  const ComponentType* type = Registry::Get().Of(component);
  return type ? type->name : "an unregistered component";
}

// The text ends a message, so an empty object gets a phrase that still reads well there: "no
// operation 'Play' on the object 'Menu', which has no components".
std::string ComponentsOf(const GameObject& object) {
  std::vector<std::string> names;
  for (const auto& component : object.components()) names.push_back(TypeOf(*component));
  if (names.empty()) return "the object '" + object.name + "', which has no components";
  return Joined(names);
}

const char* KindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Bool:
      return "true or false";
    case ArgKind::Int:
      return "a whole number";
    case ArgKind::Float:
      return "a number";
    case ArgKind::Text:
      return "a text";
    case ArgKind::Object:
      return "an object reference {\"ref\": id}";
  }
  // Reached when `kind` holds none of the enumerators; the switch has no default.
  return "an argument";
}

// "ref" must be the sole key and its value a string: {"ref": "a", "x": 1} is not a reference.
bool IsReference(const json& value) {
  return value.is_object() && value.size() == 1 && value.contains("ref") && value["ref"].is_string();
}

constexpr auto Shown = ShownJson;

// Levenshtein distance, ignoring case, with one row of the table kept: row[j] is the distance
// between the first i characters of `a` and the first j of `b`. "Buton" to "Button" is 1, "button"
// to "Button" is 0.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // `diagonal` is the previous row's entry at j - 1. The loop overwrites that entry, so the old
    // row[j] is saved in `above` first and becomes the next diagonal.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      // The casts matter: std::tolower is undefined for a negative char, such as a UTF-8 byte
      // where char is signed.
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string DidYouMean(std::string_view typed, const std::vector<std::string_view>& known) {
  std::string_view best;
  // One above the largest accepted distance, so a name has to be within 2 edits. The strict
  // comparison below keeps the earliest of equally close names.
  std::size_t bestDistance = 3;
  for (std::string_view name : known) {
    std::size_t distance = EditDistance(typed, name);
    if (distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  return best.empty() ? "" : " (did you mean " + std::string(best) + "?)";
}

namespace {
// Looks no deeper than `levels`, so a value nested thousands deep costs no more than that.
bool NestedDeeperThan(const json& value, int levels) {
  // A plain value has no depth. With `levels` at 1, [1] passes and [[1]] is too deep, because the
  // inner list is reached with 0 levels left.
  if (!value.is_structured()) return false;
  if (levels == 0) return true;
  for (const auto& element : value)
    if (NestedDeeperThan(element, levels - 1)) return true;
  return false;
}
}  // namespace

std::string ShownJson(const json& value) {
  // Printing recurses once a level: a value nested too deep is shown by its shape alone.
  if (NestedDeeperThan(value, 16)) return value.is_array() ? "[...]" : "{...}";
  // The replace handler puts a substitute character for invalid UTF-8; the default handler would
  // throw while a message is being made. The indent of -1 keeps the text on one line.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  // 45 bytes and the three dots make 48, the longest text returned.
  if (text.size() > 48) text = text.substr(0, 45) + "...";
  return text;
}

double Decimal(float value) {
  char text[32];
  // Without a precision, std::to_chars gives the shortest text that reads back as the same float.
  // It writes no terminating zero, which strtod needs, so one byte of the buffer is held back for
  // it.
  auto written = std::to_chars(text, text + sizeof text - 1, value);
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
}

// All elements are checked before the first is written, so `out` is untouched on failure. It needs
// room for `most` floats; when the array is shorter, the entries past its end keep what the caller
// put there.
bool ReadNumbers(const json& value, std::size_t least, std::size_t most, float* out) {
  if (!value.is_array() || value.size() < least || value.size() > most) return false;
  for (const auto& number : value)
    if (!number.is_number()) return false;
  for (std::size_t i = 0; i < value.size(); ++i) out[i] = static_cast<float>(value[i].get<double>());
  return true;
}

bool ReadJsonFile(const std::string& path, const std::string& shown, json* root, std::string* error) {
  std::string text;
  if (!AssetFiles::Read(path, &text, error)) return false;
  try {
    *root = json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& parseError) {
    // A syntax error, or a number too large for a double ("1e400").
    // Without the library's "[json.exception.parse_error.101] " prefix.
    std::string message = parseError.what();
    // A message without this bracketed start is kept whole.
    if (auto close = message.find("] "); !message.empty() && message.front() == '[' && close != std::string::npos)
      message = message.substr(close + 2);
    if (error) *error = shown + ": malformed JSON: " + message;
    return false;
  }
  return true;
}

// --- reading -----------------------------------------------------------------

JsonFieldReader::JsonFieldReader(const json& fields, std::string where, std::string owner,
                                 const ReferenceTable* references, std::vector<std::string>& errors)
    : where_(std::move(where)), references_(references), errors_(errors) {
  // The frame points at `fields` and does not copy it, so the JSON must outlive the reader, as
  // must the error list.
  frames_.push_back({&fields, std::move(owner), false, {}});
}

// Call it after the walk, since a field not yet asked for would be reported as unknown. It empties
// the stack, so a second call does nothing, but Field needs a frame and must not be called any
// more.
void JsonFieldReader::Finish() {
  if (frames_.empty()) return;
  Close(frames_.front());
  frames_.clear();
}

// `where_` brings its own separator. With "A.json: " and the path "speed" the message starts
// "A.json: speed: "; an empty path leaves the message right after `where_`.
void JsonFieldReader::Error(const std::string& path, const std::string& message) {
  errors_.push_back(where_ + (path.empty() ? "" : path + ": ") + message);
}

void JsonFieldReader::Expected(const std::string& path, std::string_view expected, const json& got) {
  Error(path, "expects " + std::string(expected) + ", got " + Shown(got));
}

// An empty name stands for the frame itself, as with a list element read whole. In a data table
// the root path is empty, so its fields appear without a leading dot.
std::string JsonFieldReader::PathOf(std::string_view name) const {
  const Frame& frame = frames_.back();
  if (name.empty()) return frame.path;
  return frame.path.empty() ? std::string(name) : frame.path + "." + std::string(name);
}

// Null means that there is nothing to read, and the Field methods then leave their target as it
// was: a key missing from the JSON keeps the value already there and is no error.
const json* JsonFieldReader::Take(std::string_view name) {
  Frame& frame = frames_.back();
  if (name.empty()) return frame.element ? frame.value : nullptr;
  if (!frame.value->is_object()) {
    // Each field of the walk comes through here, so the flag limits a value of the wrong shape to
    // one message for the frame.
    if (!frame.shapeReported) {
      frame.shapeReported = true;
      Expected(frame.path, "an object of fields", *frame.value);
    }
    return nullptr;
  }
  if (frame.asked.empty()) frame.asked.reserve(8);
  // Noted before the lookup, so that names missing from the JSON also appear in the list of valid
  // fields that Close prints.
  frame.asked.emplace_back(name);
  auto found = frame.value->find(name);
  return found == frame.value->end() ? nullptr : &*found;
}

// An element that no named field asked into was read whole, such as {"ref": "a"} in a list of
// references; its keys are not field names and must not be reported. A value that is not an object
// has no keys to check.
void JsonFieldReader::Close(const Frame& frame) {
  if (!frame.value->is_object() || (frame.element && frame.asked.empty())) return;
  for (const auto& [key, value] : frame.value->items()) {
    if (std::find(frame.asked.begin(), frame.asked.end(), key) != frame.asked.end()) continue;
    std::string path = frame.path.empty() ? key : frame.path + "." + key;
    Error(path, frame.asked.empty() ? "unknown field (there are no fields here)"
                                    : "unknown field (fields here: " + Joined(frame.asked) + ")");
  }
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  if (!found->is_boolean()) return Expected(path, "true or false", *found);
  value = found->get<bool>();
}

// Accepts a number with a zero fraction, so 3.0 reads as 3, while 3.5 is reported and `value`
// stays as it was.
void JsonFieldReader::Field(std::string_view name, int& value) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  double number = 0;
  if (found->is_number_unsigned()) {
    auto whole = found->get<unsigned long long>();
    // 1e300 is a whole number far outside int, so 3000000000 passes the whole number test below
    // and is reported as out of range.
    number = whole > static_cast<unsigned long long>(INT_MAX) ? 1e300 : static_cast<double>(whole);
  } else if (found->is_number()) {
    number = found->get<double>();
  } else {
    return Expected(path, "a whole number", *found);
  }
  if (number != std::floor(number)) return Expected(path, "a whole number", *found);
  // The range is checked before the cast, because converting a double that does not fit into an
  // int is undefined.
  if (number < INT_MIN || number > INT_MAX) return Error(path, "the number " + Shown(*found) + " is out of range");
  value = static_cast<int>(number);
}

void JsonFieldReader::Field(std::string_view name, float& value) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  if (!found->is_number()) return Expected(path, "a number", *found);
  value = static_cast<float>(found->get<double>());
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  // Null empties the text; for a bool or a number it is reported as the wrong type.
  if (found->is_null()) value.clear();
  else if (found->is_string()) value = found->get<std::string>();
  else Expected(path, "a text", *found);
}

void JsonFieldReader::Field(std::string_view name, Vector2& value) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  float xy[2];
  if (!ReadNumbers(*found, 2, 2, xy)) return Expected(path, "[x, y]", *found);
  value = {xy[0], xy[1]};
}

void JsonFieldReader::Field(std::string_view name, Vector3& value) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  float xyz[3];
  if (!ReadNumbers(*found, 3, 3, xyz)) return Expected(path, "[x, y, z]", *found);
  value = {xyz[0], xyz[1], xyz[2]};
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  // Alpha starts at 1 and ReadNumbers leaves it alone when three numbers are given: [1, 0, 0]
  // becomes {1, 0, 0, 1}.
  float rgba[4] = {1, 1, 1, 1};
  if (!ReadNumbers(*found, 3, 4, rgba)) return Expected(path, "[r, g, b] or [r, g, b, a]", *found);
  value = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void JsonFieldReader::Field(std::string_view name, EnumSlot& slot) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < slot.size(); ++i) names.push_back(slot.NameAt(i));
  // A lambda, so the list of names is joined just for a message.
  auto expected = [&] {
    std::string list;
    for (std::string_view known : names) list += (list.empty() ? "" : ", ") + std::string(known);
    return "one of " + list;
  };
  if (found->is_string()) {
    const std::string typed = found->get<std::string>();
    // The match is exact, including case, while the suggestion ignores case: "linear" for "Linear"
    // is refused but answered with "did you mean Linear?".
    for (std::size_t i = 0; i < slot.size(); ++i)
      if (slot.NameAt(i) == typed) return slot.set(slot.ValueAt(i));
    return Error(path, "expects " + expected() + ", got " + Shown(*found) + DidYouMean(typed, names));
  }
  // Older files give the number.
  if (found->is_number_integer())
    for (std::size_t i = 0; i < slot.size(); ++i)
      if (*found == slot.ValueAt(i)) return slot.set(slot.ValueAt(i));
  Expected(path, expected(), *found);
}

// On false the problem has already been reported, here or where the named thing failed to be made,
// so callers return without a message of their own.
bool JsonFieldReader::Resolve(const std::string& path, const std::string& id, Object** target) {
  if (!references_) {
    Error(path, "refers to '" + id + "', but nothing here can be referred to");
    return false;
  }
  switch (references_->Find(id, target)) {
    case ReferenceTable::Lookup::Found:
      return true;
    case ReferenceTable::Lookup::Broken:
      return false;  // what it named could not be made, which was reported there
    case ReferenceTable::Lookup::Missing:
      break;
  }
  Error(path, "dangling reference: no object or component has the id '" + id + "'");
  return false;
}

void JsonFieldReader::Field(std::string_view name, RefSlot& slot) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  if (found->is_null()) {
    slot.Assign(nullptr);
    return;
  }
  // Besides null, only {"ref": id} is taken; a bare id string is reported.
  if (!IsReference(*found)) return Expected(path, "a reference {\"ref\": id} or null", *found);
  const std::string id = (*found)["ref"].get<std::string>();
  Object* target = nullptr;
  if (!Resolve(path, id, &target)) return;
  const std::string wanted = slot.WantsGameObject() ? "GameObject" : std::string(slot.TypeName());
  // An object's id may stand for one of its components. The object itself is tried first, then its
  // components in order, and the first that the slot accepts wins: with two Buttons on the object,
  // a Button field gets the earlier one.
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    if (slot.Assign(object)) return;
    for (const auto& component : object->components())
      if (slot.Assign(component.get())) return;
    return Error(path, "wrong type of reference: '" + id + "' is the object '" + object->name + "', which has no " +
                           wanted + " (it has " + ComponentsOf(*object) + ")");
  }
  // The cast is unchecked and relies on the reference table holding nothing but game objects and
  // components.
  auto* component = static_cast<Component*>(target);
  if (slot.Assign(component)) return;
  // The other way round, a component's id in a field that wants a game object gives the object it
  // sits on.
  if (slot.WantsGameObject() && slot.Assign(component->gameObject())) return;
  Error(path, "wrong type of reference: '" + id + "' is a " + TypeOf(*component) + ", not a " + wanted);
}

void JsonFieldReader::Field(std::string_view name, AssetSlot& slot) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  if (!found->is_null() && !found->is_string()) return Expected(path, "an asset path or null", *found);
  // The path is set before loading and stays set when loading fails.
  slot.path() = found->is_null() ? std::string() : found->get<std::string>();
  std::string problems;
  // A failed load is reported as one message. A load that succeeds may still leave text in
  // `problems`; then the asset is kept and each line is reported with the asset's path.
  if (!slot.Load(&problems)) return Error(path, problems);
  std::istringstream lines(problems);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) Error(path, "asset '" + slot.path() + "' has a problem: " + line);
}

void JsonFieldReader::Field(std::string_view name, AssetPathSlot& slot) {
  const json* found = Take(name);
  if (!found) return;
  const FieldPath path{*this, name};
  if (!found->is_null() && !found->is_string()) return Expected(path, "an asset path or null", *found);
  slot.path() = found->is_null() ? std::string() : found->get<std::string>();
  std::string problem;
  // Only the existence of the asset is checked; it is not loaded here. An empty path names nothing
  // and passes, and a path that is reported stays in the slot.
  if (!slot.path().empty() && !Assets::Exists(slot.path(), &problem)) Error(path, problem);
}

bool JsonFieldReader::ReadArgument(const std::string& path, const json& value, OperationArg* argument) {
  // The order matters, since is_number() is also true for integers. 5 becomes an int, 2.5 a float,
  // and 3000000000, which does not fit an int, falls through to float. The range test must come
  // before the cast to int.
  if (value.is_null()) *argument = std::monostate{};
  else if (value.is_boolean()) *argument = value.get<bool>();
  else if (value.is_number_integer() && value.get<double>() >= INT_MIN && value.get<double>() <= INT_MAX)
    *argument = static_cast<int>(value.get<long long>());
  else if (value.is_number()) *argument = static_cast<float>(value.get<double>());
  else if (value.is_string()) *argument = value.get<std::string>();
  else if (IsReference(value)) {
    Object* target = nullptr;
    if (!Resolve(path, value["ref"].get<std::string>(), &target)) return false;
    // Operations take game objects: a component stands for its object.
    if (auto* component = dynamic_cast<Component*>(target)) target = component->gameObject();
    *argument = Ref<Object>(target);
  } else {
    Expected(path, "true, false, a number, a text or {\"ref\": id}", value);
    return false;
  }
  return true;
}

// Checks one call step by step and fills `binding` at the very end, so a false return leaves it
// untouched. Each false return comes after the problem was reported.
bool JsonFieldReader::ReadBinding(const std::string& path, const json& entry, Binding* binding) {
  if (!entry.is_object()) {
    Expected(path, "a call {\"target\": id, \"call\": operation}", entry);
    return false;
  }
  // An unknown key is reported, but the call is still read and can still be bound.
  for (const auto& [key, value] : entry.items())
    if (key != "target" && key != "call" && key != "arg" && key != "dynamic")
      Error(path + "." + key, "unknown key (a call has target, call, arg and dynamic)");
  const json* target = entry.contains("target") ? &entry["target"] : nullptr;
  const json* call = entry.contains("call") ? &entry["call"] : nullptr;
  // A missing key is shown through json(), which is null, so the message ends in "got null".
  if (!target || !target->is_string()) {
    Expected(path + ".target", "the id of an object or component", target ? *target : json());
    return false;
  }
  if (!call || !call->is_string()) {
    Expected(path + ".call", "the name of an operation", call ? *call : json());
    return false;
  }
  bool dynamic = false;
  if (entry.contains("dynamic")) {
    if (!entry["dynamic"].is_boolean()) {
      Expected(path + ".dynamic", "true or false", entry["dynamic"]);
      return false;
    }
    dynamic = entry["dynamic"].get<bool>();
  }
  const std::string operation = call->get<std::string>();
  Object* found = nullptr;
  if (!Resolve(path, target->get<std::string>(), &found)) return false;

  Component* component = nullptr;
  const Operation* op = nullptr;
  // If the id names an object, its components are searched in order and the first with an
  // operation of this name becomes the target; a later component with the same operation is not
  // considered. Unregistered components are skipped, as they have no type to ask.
  if (auto* object = dynamic_cast<GameObject*>(found)) {
    for (const auto& candidate : object->components()) {
      const ComponentType* type = Registry::Get().Of(*candidate);
      if (type && (op = type->FindOperation(operation))) {
        component = candidate.get();
        break;
      }
    }
    if (!op) {
      Error(path, "no operation '" + operation + "' on " + ComponentsOf(*object));
      return false;
    }
  } else {
    component = static_cast<Component*>(found);
    const ComponentType* type = Registry::Get().Of(*component);
    op = type ? type->FindOperation(operation) : nullptr;
    if (!op) {
      Error(path, "no operation '" + operation + "' on " + TypeOf(*component));
      return false;
    }
  }
  const std::string owner = TypeOf(*component);

  OperationArg argument;
  // An "arg" of null counts as no argument, the same as leaving the key out.
  const bool hasArgument = entry.contains("arg") && !entry["arg"].is_null();
  if (hasArgument && !ReadArgument(path + ".arg", entry["arg"], &argument)) return false;
  // The control's value is passed as the argument, so an operation without one cannot be dynamic.
  if (dynamic && op->argument == ArgKind::None) {
    Error(path, "operation '" + operation + "' of " + owner + " takes no argument, so it cannot take the control's value");
    return false;
  }
  // Conversion comes first because the fit is judged on its result. A dynamic call skips both
  // steps, as its value comes from the control and not from the file.
  if (!dynamic) argument = NormalisedArgument(op->argument, argument);
  if (!dynamic && !ArgumentFits(op->argument, argument)) {
    Error(path + ".arg", "wrong argument: operation '" + operation + "' of " + owner + " takes " +
                             KindName(op->argument) + ", got " + (hasArgument ? Shown(entry["arg"]) : "none"));
    return false;
  }
  binding->target = component;
  binding->operation = operation;
  binding->argument = std::move(argument);
  binding->dynamic = dynamic;
  // The operation was looked up on the component's type, so it is stored with that type; typeid of
  // the dereferenced pointer gives the real class, not Component.
  binding->resolved = op;
  binding->resolvedOn = &typeid(*component);
  return true;
}

void JsonFieldReader::Field(std::string_view name, Bindings& bindings) {
  const json* found = Take(name);
  if (!found) return;
  const std::string path = PathOf(name);
  if (found->is_null()) {
    bindings.calls.clear();
    return;
  }
  if (!found->is_array()) return Expected(path, "a list of calls", *found);
  // The file's list replaces the calls already there, but only once it is known to be a list; any
  // other shape leaves them alone. A bad entry is dropped and the rest kept: if the second of
  // three is bad, two calls remain and the message names [1].
  bindings.calls.clear();
  for (std::size_t i = 0; i < found->size(); ++i) {
    Binding binding;
    if (ReadBinding(path + "[" + std::to_string(i) + "]", (*found)[i], &binding)) bindings.calls.push_back(binding);
  }
}

void JsonFieldReader::Field(std::string_view name, ListSlot& list) {
  const json* found = Take(name);
  if (!found) return;
  const std::string path = PathOf(name);
  if (found->is_null()) {
    list.resize(0);
    return;
  }
  if (!found->is_array()) return Expected(path, "a list", *found);
  // The list takes the file's length, so an element with a problem keeps its place and the later
  // ones do not shift.
  list.resize(found->size());
  for (std::size_t i = 0; i < found->size(); ++i) {
    // Marked as an element, so an unnamed field reads the value itself and named fields look
    // inside it. Its address is in the JSON, not in `frames_`, so it stays valid when nested lists
    // make the stack grow.
    frames_.push_back({&(*found)[i], path + "[" + std::to_string(i) + "]", true, {}});
    list.VisitElement(i, *this);
    // The frame is fetched again after the visit because nested pushes may have moved the stack,
    // and moved out before the pop because Close still needs its names.
    Frame element = std::move(frames_.back());
    frames_.pop_back();
    Close(element);
  }
}

void JsonFieldReader::Field(std::string_view name, StructSlot& group) {
  const json* found = Take(name);
  if (!found) return;
  const std::string path = PathOf(name);
  // Unlike a list, a struct does not accept null; the message is given here and the struct is not
  // visited.
  if (!found->is_object()) return Expected(path, "an object of fields", *found);
  // Not marked as an element: all fields inside are looked up by name, and messages get this path
  // in front, such as "Panel.margin.left".
  frames_.push_back({found, path, false, {}});
  group.Visit(*this);
  Frame inner = std::move(frames_.back());
  frames_.pop_back();
  Close(inner);
}

// --- writing -----------------------------------------------------------------

JsonFieldWriter::JsonFieldWriter(Identify identify) : identify_(std::move(identify)) {
  frames_.push_back({json::object(), false});
}

// Moves the root out, so call it once, after the walk. A walk without fields gives {}.
json JsonFieldWriter::Take() { return std::move(frames_.front().value); }

// An unnamed field in a list element becomes the element itself, giving [1.5, 2.5]; named ones are
// gathered in an object, giving [{"x": 1}].
void JsonFieldWriter::Put(std::string_view name, json value) {
  Frame& frame = frames_.back();
  if (name.empty() && frame.element) {
    frame.value = std::move(value);
    return;
  }
  // A list element's frame starts as null, and its first named field turns it into an object.
  if (!frame.value.is_object()) frame.value = json::object();
  frame.value[std::string(name)] = std::move(value);
}

// Null comes out both for no target and for a target that `identify_` has no id for; the reader
// takes null as an empty reference.
json JsonFieldWriter::Reference(const Object* target) {
  if (!target) return nullptr;
  json id = identify_(target);
  if (id.is_null()) return nullptr;
  // The JSON library turns a list of string and value pairs into an object, so this is {"ref":
  // id}.
  return {{"ref", std::move(id)}};
}

void JsonFieldWriter::Field(std::string_view name, bool& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, int& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, float& value) { Put(name, Decimal(value)); }
void JsonFieldWriter::Field(std::string_view name, std::string& value) { Put(name, value); }
void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
  Put(name, json::array({Decimal(value.x), Decimal(value.y)}));
}
void JsonFieldWriter::Field(std::string_view name, Vector3& value) {
  Put(name, json::array({Decimal(value.x), Decimal(value.y), Decimal(value.z)}));
}
void JsonFieldWriter::Field(std::string_view name, Color& value) {
  Put(name, json::array({Decimal(value.r), Decimal(value.g), Decimal(value.b), Decimal(value.a)}));
}
void JsonFieldWriter::Field(std::string_view name, RefSlot& slot) { Put(name, Reference(slot.get())); }

void JsonFieldWriter::Field(std::string_view name, EnumSlot& slot) {
  const std::string_view known = slot.NameOf(slot.get());
  // A value without a name is written as its number.
  if (known.empty()) Put(name, slot.get());
  else Put(name, std::string(known));
}

void JsonFieldWriter::Field(std::string_view name, AssetSlot& slot) {
  // An empty path is written as null, which the reader turns back into an empty path.
  Put(name, slot.path().empty() ? json(nullptr) : json(slot.path()));
}

void JsonFieldWriter::Field(std::string_view name, Bindings& bindings) {
  json calls = json::array();
  for (const Binding& binding : bindings.calls) {
    const Component* target = binding.target.get();
    json id = target ? identify_(target) : json();
    if (id.is_null()) continue;  // its target is gone: the call would do nothing
    json call = {{"target", std::move(id)}, {"call", binding.operation}};
    // References and floats need their own conversion, and the other kinds go in as they are. An
    // empty argument writes no "arg" at all, which the reader takes as none.
    std::visit(
        [&](const auto& argument) {
          using A = std::decay_t<decltype(argument)>;
          if constexpr (std::is_same_v<A, Ref<Object>>) call["arg"] = Reference(argument.get());
          else if constexpr (std::is_same_v<A, float>) call["arg"] = Decimal(argument);
          else if constexpr (!std::is_same_v<A, std::monostate>) call["arg"] = argument;
        },
        binding.argument);
    // Written only when true, since the reader assumes false when the key is missing.
    if (binding.dynamic) call["dynamic"] = true;
    calls.push_back(std::move(call));
  }
  Put(name, std::move(calls));
}

void JsonFieldWriter::Field(std::string_view name, ListSlot& list) {
  json elements = json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Each element gets a fresh frame. One whose walk puts nothing stays null but still takes its
    // place in the list, so positions are kept.
    frames_.push_back({json(), true});
    list.VisitElement(i, *this);
    elements.push_back(std::move(frames_.back().value));
    frames_.pop_back();
  }
  Put(name, std::move(elements));
}

void JsonFieldWriter::Field(std::string_view name, StructSlot& group) {
  // Starts as an object, so a struct without fields is written as {}, the shape the reader
  // demands.
  frames_.push_back({json::object(), false});
  group.Visit(*this);
  json fields = std::move(frames_.back().value);
  frames_.pop_back();
  Put(name, std::move(fields));
}

// --- data assets -----------------------------------------------------------------

bool ReadDataAsset(const std::string& path, StructSlot& fields, std::string* problems) {
  const std::string shown = AssetFiles::Shown(path);
  json root;
  // False is returned only here, when the file cannot be read or parsed. Wrong contents still
  // return true, with the messages in `problems`, so callers have to look at both.
  if (!ReadJsonFile(path, shown, &root, problems)) return false;
  std::vector<std::string> errors;
  if (!root.is_object()) {
    errors.push_back(shown + ": expects an object of fields, got " + Shown(root));
  } else {
    // With no reference table, a field that names an id is reported. The empty owner makes paths
    // start at the field name.
    JsonFieldReader reader(root, shown + ": ", "", nullptr, errors);
    fields.Visit(reader);
    reader.Finish();
  }
  if (problems) {
    // Text left from an earlier call is cleared, so an empty string means that no problem was
    // found. Messages are joined one to a line, without a trailing line break.
    problems->clear();
    for (const auto& error : errors) *problems += (problems->empty() ? "" : "\n") + error;
  }
  return true;
}

}  // namespace torvu
