// Script command that asks the navigation mesh for a way between two points.
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/navigation/nav_mesh.h"
#include "engine/script/script_commands.h"

namespace torvu {

namespace {

const char* StatusName(NavMeshPathStatus status) {
  switch (status) {
    case NavMeshPathStatus::PathComplete: return "complete";
    case NavMeshPathStatus::PathPartial: return "partial";
    case NavMeshPathStatus::PathInvalid: break;
  }
  return "none";
}

// `path X1 Y1 Z1 X2 Y2 Z2` prints `path complete|partial|none LENGTH CORNERS`.
bool PathCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  float n[6];
  for (int i = 0; i < 6; ++i)
    if (!ParseScriptNumber(line.words[static_cast<std::size_t>(i) + 1], &n[i])) {
      *error = "'" + line.words[static_cast<std::size_t>(i) + 1] + "' is not a number";
      return false;
    }
  NavMeshPath path;
  NavMesh::CalculatePath({n[0], n[1], n[2]}, {n[3], n[4], n[5]}, path);
  float length = 0;
  for (std::size_t i = 1; i < path.corners.size(); ++i) length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  char text[96];
  std::snprintf(text, sizeof text, "path %s %.2f %zu\n", StatusName(path.status), length, path.corners.size());
  context.out << text;
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("path", "path X1 Y1 Z1 X2 Y2 Z2", 6, PathCommand);

}  // namespace torvu
