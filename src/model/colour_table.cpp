/*
 * Fills the constant rows that pair a name with a body colour and an emission colour, looked up by
 * row index.
 */
#include "model/colour_table.h"

#include "platform/message.h"

namespace orbyx {

const ColourEntry colourTable[colourCount] = {
    {ORBYX_TRANSLATABLE("orbyx", "White"), {1.0f, 1.0f, 1.0f, 0.8f}, {0.5f, 0.5f, 0.5f, 0.0f}},
    {ORBYX_TRANSLATABLE("orbyx", "Cyan"), {0.0f, 1.0f, 1.0f, 0.8f}, {0.2f, 0.5f, 0.5f, 0.0f}},
    {ORBYX_TRANSLATABLE("orbyx", "Red"), {1.0f, 0.0f, 0.0f, 0.8f}, {0.5f, 0.2f, 0.2f, 0.0f}},
    {ORBYX_TRANSLATABLE("orbyx", "Green"), {0.0f, 1.0f, 0.0f, 0.8f}, {0.2f, 0.5f, 0.2f, 0.0f}},
    {ORBYX_TRANSLATABLE("orbyx", "Blue"), {0.0f, 0.0f, 1.0f, 0.8f}, {0.2f, 0.2f, 0.5f, 0.0f}},
    {ORBYX_TRANSLATABLE("orbyx", "Magenta"), {1.0f, 0.0f, 1.0f, 0.8f}, {0.5f, 0.2f, 0.5f, 0.0f}},
    {ORBYX_TRANSLATABLE("orbyx", "Yellow"), {1.0f, 1.0f, 0.0f, 0.8f}, {0.5f, 0.5f, 0.2f, 0.0f}},
};

}  // namespace orbyx
