#pragma once
// torvu --check-assets: every scene and template under the assets folder, built
// and thrown away, with every problem listed.
#include <iosfwd>

namespace torvu {

// Builds every scene (scenes/*.json) and template (prefabs/**/*.json) asleep in
// a scratch scene, destroys them again, and prints each problem on its own line
// (file, object and field), then a summary line. Returns the number of problems.
int CheckAssets(std::ostream& out);

}  // namespace torvu
