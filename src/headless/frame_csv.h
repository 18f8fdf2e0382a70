#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace orbyx {

// The CSV files of published frames, as the headless mode writes them and an export from the
// 3D run writes them too: integers in decimal, reals as "%.17g" prints them, so every real
// reads back to the exact double the simulation published.

// "frame,time,index,x,y"
void writeFrameCsvHeader(std::FILE* csv);
// One row per body: frame,time,index,x,y, for the n positions x[i], y[i].
void writeFrameRows(std::FILE* csv, std::int64_t frame, double time, const double* x,
                    const double* y, std::size_t n);

// "frame,time,relative_energy_error"
void writeEnergyCsvHeader(std::FILE* csv);
// One row: frame,time,relative_energy_error.
void writeEnergyRow(std::FILE* csv, std::int64_t frame, double time, double energyError);

}  // namespace orbyx
