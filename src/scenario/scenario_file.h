#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orbyx {

struct Settings;
struct BodyList;

// The version word every scenario file starts with.
inline constexpr const char* scenarioVersion = "2.0.002";
// Longest scenario path, in bytes.
inline constexpr std::size_t maxScenarioPathLength = 255;
// The scenario path before any file was named.
inline constexpr const char* defaultScenarioPath = "orbyx.orx";

// Why a scenario file could not be read or written: the text the user is shown, in a box with
// the system's default title and one OK button.
struct ScenarioError {
    std::string message;
};

// The Settings values a scenario header carries, in file order. Each holds a value once it
// has been read: all of them in a file that was read, those before the problem in one that
// was refused. The body count is the number of bodies read.
struct ScenarioHeader {
    std::optional<double> timeStep;
    std::optional<int> frameBody;
    std::optional<double> fixedOriginX;
    std::optional<double> fixedOriginY;
    std::optional<int> frameCommand;
    std::optional<float> cameraTranslate;
    std::optional<float> cameraRotate;
    std::optional<double> fieldOfView;
    std::optional<double> nearPlane;
    std::optional<double> farPlane;
    std::optional<double> maxRadius;
    std::optional<int> slices;
    std::optional<int> stacks;
    std::optional<int> smoothShading;
    std::optional<int> starsLight;
};

// One body line as the file gives it; mass is the Body's scaled value.
struct ScenarioBody {
    int colourIndex = 0;
    double radius = 0, x = 0, y = 0, vx = 0, vy = 0, mass = 0;
    int lightNumber = 0;  // the file's light id as a light number (scenario_lights.h)
    int isStar = 0;
};

// What reading a scenario file gave: the header values read (also from a refused file) and,
// when the file was read, its bodies in file order; a refused file has its error.
struct ScenarioRead {
    ScenarioHeader header;
    std::vector<ScenarioBody> bodies;
    std::optional<ScenarioError> error;
};

// Nothing when path fits the scenario path's length; otherwise the refusal.
std::optional<ScenarioError> checkScenarioPath(const std::string& path);

// Reads the scenario file at path. Nothing outside the result changes.
ScenarioRead readScenario(const std::string& path);

// Stores the header values that were read into parameters, whether or not the file was
// refused. When it was read, replaces the bodies of list with its bodies, each becoming the
// new head in file order, and counts its stars into starCount afresh.
void applyScenario(const ScenarioRead& read, Settings& parameters, BodyList& list);

// Writes parameters and list to path. Nothing when written; otherwise the error, and an
// existing file is left intact.
std::optional<ScenarioError> writeScenario(const std::string& path, const Settings& parameters,
                                           const BodyList& list);

}  // namespace orbyx
