/*
 * Builds the table's rows, describes its columns, and applies typed edits and deletions to the
 * BodyList. Rows come from the placed bodies or from a run's states; either way fillDistances runs
 * last, because the centre of mass needs all rows. Each entry of columns joins a title to the
 * functions that show and sort a cell and, for a stored number, to the Body member behind it.
 * editBodyCell follows that entry to a word edit or a range check and store, and answers a refused
 * text with a message.
 */
#include "controls/body_table.h"

#include <strings.h>
#include <algorithm>
#include <cmath>

#include "controls/page_values.h"
#include "model/body_handles.h"
#include "model/colour_table.h"
#include "model/system_snapshot.h"
#include "platform/message.h"

namespace orbyx {

namespace {

constexpr const char* starType = ORBYX_TRANSLATABLE("orbyx", "Star");
constexpr const char* planetType = ORBYX_TRANSLATABLE("orbyx", "Planet");

// The centre of mass of the rows, or their plain mean when every mass is 0.
void fillDistances(std::vector<BodyRow>& rows) {
    double mass = 0.0, sumX = 0.0, sumY = 0.0;
    for (const BodyRow& row : rows) {
        mass += row.mass;
        sumX += row.mass * row.x;
        sumY += row.mass * row.y;
    }
    // When every mass is 0 the weighted sums are 0 too, so the same variables can take the plain
    // positions: massless bodies at x 2 and 6 get the centre 4.
    if (mass == 0.0) {
        for (const BodyRow& row : rows) {
            sumX += row.x;
            sumY += row.y;
        }
        // At least 1, so that an empty table does not divide zero by zero.
        mass = static_cast<double>(std::max<std::size_t>(rows.size(), 1));
    }
    // Masses 3 and 1 at x 0 and 8 give 8 / 4 = 2, so on that axis the bodies lie 2 and 6 from the
    // centre.
    const double centreX = sumX / mass;
    const double centreY = sumY / mass;
    for (BodyRow& row : rows) {
        row.speed = std::hypot(row.vx, row.vy);
        row.distanceFromCentreOfMass = std::hypot(row.x - centreX, row.y - centreY);
    }
}

// Leaves speed and distanceFromCentreOfMass at 0; fillDistances sets them once all rows exist.
BodyRow rowOf(const Body& body, int number) {
    BodyRow row;
    row.handle = body.handle;
    row.number = number;
    row.isStar = body.isStar;
    row.colourIndex = body.colourIndex;
    row.mass = body.mass;
    row.radius = body.radius;
    row.x = body.x;
    row.y = body.y;
    row.vx = body.vx;
    row.vy = body.vy;
    return row;
}

std::string typeText(const BodyRow& row) {
    return translated(row.isStar != 0 ? starType : planetType);
}

// An index outside the colour table has no name and is shown as its number.
std::string colourText(const BodyRow& row) {
    return isColourIndex(row.colourIndex) ? translated(colourTable[row.colourIndex].name)
                                          : std::to_string(row.colourIndex);
}

// The member is a template argument, so each instantiation is a plain function that fits the
// function pointers of BodyColumn.
template <double BodyRow::*field>
std::string realText(const BodyRow& row) {
    return formatRealValue(row.*field);
}

template <double BodyRow::*field>
double realValue(const BodyRow& row) {
    return row.*field;
}

std::string numberText(const BodyRow& row) {
    return formatIntegerValue(row.number);
}

double numberValue(const BodyRow& row) {
    return row.number;
}

// editBodyCell recognises the Type and Colour columns by their text functions, so a change of
// typeText or colourText here has to be matched there. Entries that end before the last member
// leave bodyField null.
constexpr BodyColumn columns[] = {
    {"#", false, anyNumber, numberText, numberValue},
    {ORBYX_TRANSLATABLE("orbyx", "Type"), true, anyNumber, typeText, nullptr},
    {ORBYX_TRANSLATABLE("orbyx", "Colour"), true, anyNumber, colourText, nullptr},
    {ORBYX_TRANSLATABLE("orbyx", "Mass"), true, atLeast(0.0), realText<&BodyRow::mass>,
     realValue<&BodyRow::mass>, &Body::mass},
    {ORBYX_TRANSLATABLE("orbyx", "Size"), true, above(0.0), realText<&BodyRow::radius>,
     realValue<&BodyRow::radius>, &Body::radius},
    {"x", true, anyNumber, realText<&BodyRow::x>, realValue<&BodyRow::x>, &Body::x},
    {"y", true, anyNumber, realText<&BodyRow::y>, realValue<&BodyRow::y>, &Body::y},
    {"vx", true, anyNumber, realText<&BodyRow::vx>, realValue<&BodyRow::vx>, &Body::vx},
    {"vy", true, anyNumber, realText<&BodyRow::vy>, realValue<&BodyRow::vy>, &Body::vy},
    {ORBYX_TRANSLATABLE("orbyx", "Speed"), false, anyNumber, realText<&BodyRow::speed>,
     realValue<&BodyRow::speed>},
    {ORBYX_TRANSLATABLE("orbyx", "Distance from CM"), false, anyNumber,
     realText<&BodyRow::distanceFromCentreOfMass>, realValue<&BodyRow::distanceFromCentreOfMass>},
};

// Ignores case. The sizes are compared first because a string_view need not end in a null
// character, and because "St" would otherwise pass for "Star".
bool sameWord(std::string_view a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// takes is the finished description of what the column accepts. The quoted text is cut to
// editBufferSize - 1 characters.
std::string refusal(const BodyColumn& column, const std::string& takes, std::string_view text) {
    const std::string_view read = text.substr(0, editBufferSize - 1);
    return messageText({ORBYX_TRANSLATABLE("orbyx", "%1 must be %2; \"%3\" was not applied."),
                        {translated(column.title), takes, std::string(read)}});
}

std::optional<std::string> editType(BodyList& list, Body& body, const BodyColumn& column,
                                    std::string_view text) {
    // The untranslated words are accepted beside the translated ones, so "star" also works in a
    // translated interface.
    const bool star = sameWord(text, translated(starType)) || sameWord(text, starType);
    if (!star && !sameWord(text, translated(planetType)) && !sameWord(text, planetType)) {
        return refusal(column,
                       messageText({ORBYX_TRANSLATABLE("orbyx", "%1 or %2"),
                                    {translated(starType), translated(planetType)}}),
                       text);
    }
    // A body that is already a star is left alone and so keeps its light number. For a new one the
    // count is raised first, since the raised count is its number: with two stars counted, it
    // becomes 3. A colour index outside the table borrows the emission of white, while the body's
    // own index stays as it is.
    if (star && body.isStar == 0) {
        const int colour = isColourIndex(body.colourIndex) ? body.colourIndex : colourWhite;
        list.starCount = list.starCount + 1;
        makeStar(&body, 1, colourTable[colour].emission, list.starCount);
    } else if (!star) {
        makeStar(&body, 0, nullptr, 0);
    }
    return std::nullopt;
}

std::optional<std::string> editColour(Body& body, const BodyColumn& column, std::string_view text) {
    for (int index = 0; index < colourCount; ++index) {
        const char* name = colourTable[index].name;
        if (sameWord(text, translated(name)) || sameWord(text, name)) {
            body.colourIndex = index;
            body.colour = colourTable[index].colour;
            // Only a star takes the colour's emission; a planet changes just its index and colour.
            if (body.isStar != 0) {
                body.emission = colourTable[index].emission;
            }
            return std::nullopt;
        }
    }
    std::string names;
    for (int index = 0; index < colourCount; ++index) {
        names += (index == 0 ? "" : ", ") + translated(colourTable[index].name);
    }
    return refusal(column, messageText({ORBYX_TRANSLATABLE("orbyx", "one of %1"), {names}}), text);
}

}  // namespace

std::vector<BodyRow> placedBodyRows(const BodyList& list) {
    std::vector<BodyRow> rows;
    const int count = list.bodyCount;
    const Body* body = list.head;
    // The list runs from newest to oldest, so numbers count down: of three bodies the head gets 3
    // and the last one 1.
    for (int i = 0; i < count && body != nullptr; ++i, body = body->next) {
        rows.push_back(rowOf(*body, count - i));
    }
    fillDistances(rows);
    return rows;
}

std::vector<BodyRow> liveBodyRows(const BodyList& list, const BodyStates& states) {
    std::vector<BodyRow> rows;
    const int count = list.bodyCount;
    for (std::size_t i = 0; i < states.handles.size(); ++i) {
        const int index = listIndexOf(list, states.handles[i]);
        const Body* placed = findBody(list, states.handles[i]);
        // A handle without a placed body starts from a default row with number 0 and radius 0. The
        // run's mass, position and velocity are then written over either kind of row, while
        // number, type, colour and size stay as they are here. The arrays of states must all be as
        // long as handles.
        BodyRow row = placed != nullptr ? rowOf(*placed, count - index) : BodyRow{};
        row.handle = states.handles[i];
        row.mass = states.mass[i];
        row.x = states.x[i];
        row.y = states.y[i];
        row.vx = states.vx[i];
        row.vy = states.vy[i];
        rows.push_back(row);
    }
    fillDistances(rows);
    return rows;
}

std::span<const BodyColumn> bodyColumns() {
    return columns;
}

std::optional<std::string> editBodyCell(BodyList& list, Body& body, const BodyColumn& column,
                                        std::string_view text) {
    if (column.text == typeText) {
        return editType(list, body, column, text);
    }
    if (column.text == colourText) {
        return editColour(body, column, text);
    }
    // Text that is no number and a number outside the column's range get the same refusal, before
    // anything is stored.
    const std::optional<double> value = readRealValue(text);
    if (!value || !isInRange(column.range, *value)) {
        return refusal(column, describeRange(column.range), text);
    }
    if (column.bodyField == nullptr) {
        return std::nullopt;
    }
    double* field = &(body.*column.bodyField);
    // The total must be adjusted while body.mass still holds the old value: a total of 500 with a
    // mass going from 100 to 250 becomes 650.
    if (column.bodyField == &Body::mass) {
        list.totalMass = list.totalMass - body.mass + *value;
    }
    *field = *value;
    return std::nullopt;
}

// Works on a snapshot and rebuilds the list from it. The totals have to be recounted after the
// bodies are erased and before the restore, so that they match the remaining bodies. Handles that
// match no body have no effect.
void deleteBodies(BodyList& list, std::span<const BodyHandle> handles) {
    SystemSnapshot snapshot = takeSnapshot(list, 0);
    std::erase_if(snapshot.bodies, [&](const Body& body) {
        return std::find(handles.begin(), handles.end(), body.handle) != handles.end();
    });
    recountTotals(snapshot);
    restoreSnapshot(snapshot, list);
}

}  // namespace orbyx
