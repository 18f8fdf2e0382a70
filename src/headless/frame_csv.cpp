#include "headless/frame_csv.h"

#include <charconv>

namespace orbyx {

namespace {

// Room for one row: five numbers of at most 24 characters, their commas and the newline.
constexpr std::size_t rowCapacity = 128;

// Appends value to a row: integers in decimal, reals as "%.17g" prints them.
char* appendNumber(char* out, char* end, std::int64_t value) {
    return std::to_chars(out, end, value).ptr;
}
char* appendNumber(char* out, char* end, std::size_t value) {
    return std::to_chars(out, end, value).ptr;
}
char* appendNumber(char* out, char* end, double value) {
    return std::to_chars(out, end, value, std::chars_format::general, 17).ptr;
}

// Writes the numbers as one comma-separated row.
template <typename... Numbers>
void writeRow(std::FILE* csv, Numbers... numbers) {
    char row[rowCapacity];
    char* const end = row + sizeof row;
    char* out = row;
    const auto append = [&](auto number) {
        if (out != row) {
            *out++ = ',';
        }
        out = appendNumber(out, end, number);
    };
    (append(numbers), ...);
    *out++ = '\n';
    std::fwrite(row, 1, static_cast<std::size_t>(out - row), csv);
}

}  // namespace

void writeFrameCsvHeader(std::FILE* csv) {
    std::fputs("frame,time,index,x,y\n", csv);
}

void writeFrameRows(std::FILE* csv, std::int64_t frame, double time, const double* x,
                    const double* y, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        writeRow(csv, frame, time, i, x[i], y[i]);
    }
}

void writeEnergyCsvHeader(std::FILE* csv) {
    std::fputs("frame,time,relative_energy_error\n", csv);
}

void writeEnergyRow(std::FILE* csv, std::int64_t frame, double time, double energyError) {
    writeRow(csv, frame, time, energyError);
}

}  // namespace orbyx
