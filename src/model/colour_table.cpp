/*
 * Defines the colours by position: colourWhite (0) and colourRed (2) are row numbers, so
 * reordering the rows changes what they select, and colourCount must match the rows.
 */
#include "model/colour_table.h"

namespace orbyx {

const ColourEntry colourTable[colourCount] = {
    {"White", {1.0f, 1.0f, 1.0f, 0.8f}, {0.5f, 0.5f, 0.5f, 0.0f}},
    {"Cyan", {0.0f, 1.0f, 1.0f, 0.8f}, {0.2f, 0.5f, 0.5f, 0.0f}},
    {"Red", {1.0f, 0.0f, 0.0f, 0.8f}, {0.5f, 0.2f, 0.2f, 0.0f}},
    {"Green", {0.0f, 1.0f, 0.0f, 0.8f}, {0.2f, 0.5f, 0.2f, 0.0f}},
    {"Blue", {0.0f, 0.0f, 1.0f, 0.8f}, {0.2f, 0.2f, 0.5f, 0.0f}},
    {"Magenta", {1.0f, 0.0f, 1.0f, 0.8f}, {0.5f, 0.2f, 0.5f, 0.0f}},
    {"Yellow", {1.0f, 1.0f, 0.0f, 0.8f}, {0.5f, 0.5f, 0.2f, 0.0f}},
};

}  // namespace orbyx
