#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/body_list.h"
#include "model/value_range.h"
#include "sim/body_states.h"

namespace orbyx {

// One row of the Bodies window: a body as placed, or as a run has it at a frame.
struct BodyRow {
    BodyHandle handle;
    int number = 0;  // counted as placed or read from the file: 1 is the oldest body
    int isStar = 0;
    int colourIndex = 0;
    double mass = 0.0;  // the gravitational parameter, as the file stores it
    double radius = 0.0;
    double x = 0.0, y = 0.0, vx = 0.0, vy = 0.0;
    double speed = 0.0;
    double distanceFromCentreOfMass = 0.0;
};

// The rows of the placed bodies, in list order (newest first).
std::vector<BodyRow> placedBodyRows(const BodyList& list);

// The rows of a run at the frame of `states`, in array order; numbers, types, colours and sizes
// come from the placed body of each handle (a merged body shows as the one that kept its
// handle).
std::vector<BodyRow> liveBodyRows(const BodyList& list, const BodyStates& states);

// The columns of the table, left to right: one entry each, with what may be typed into it
// before a run.
struct BodyColumn {
    const char* title;
    bool editable;
    ValueRange range;  // of a number column
    // The cell's text ("%g" for numbers, names for the type and the colour); also what sorting
    // compares for a text column.
    std::string (*text)(const BodyRow& row);
    // The cell's value for sorting a number column; null for a text column, sorted by text.
    double (*value)(const BodyRow& row);
    // The number an edit of the cell stores; null for the other columns.
    double Body::*bodyField = nullptr;
};

std::span<const BodyColumn> bodyColumns();

// Stores `text` typed into `column` (an editable one) of `body`, read as the pages read
// their fields. Nothing when stored; otherwise the message that names the column and what it
// takes, and the body is unchanged. A new star takes the next light number of `list`.
std::optional<std::string> editBodyCell(BodyList& list, Body& body, const BodyColumn& column,
                                        std::string_view text);

// Removes the bodies of `handles` from list, keeping the order of the others; the total mass
// is summed again and the stars counted afresh, as a load counts them.
void deleteBodies(BodyList& list, std::span<const BodyHandle> handles);

}  // namespace orbyx
