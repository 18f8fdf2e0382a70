#pragma once

#include <string>

namespace orbyx {

// Writes a scenario of `bodies` bodies to path: eight stars on a circle about the origin, each
// with an equal share of light planets on circular orbits at seeded random radii and angles.
// Leaves the body list empty. Returns false when the file could not be written.
bool writeClusteredScenario(const std::string& path, int bodies);

}  // namespace orbyx
