// A script command that shows what the engine's analytics service was sent.
#include <fstream>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/script/script_commands.h"
#include "packages/analytics/engine_analytics.h"

namespace torvu {

namespace {

// `analytics` prints `analytics LINE` for each event sent so far, as written.
bool AnalyticsCommand(ScriptContext& context, const ScriptLine&, std::string*) {
  std::ifstream sent(context.engine.Use<EngineAnalytics>().Path());
  for (std::string line; std::getline(sent, line);) context.out << "analytics " << line << '\n';
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("analytics", "analytics   (prints each engine analytics event sent: analytics JSON)", 0,
                     AnalyticsCommand);

}  // namespace torvu
