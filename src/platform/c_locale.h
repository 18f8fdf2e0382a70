#pragma once

#include <locale.h>

namespace orbyx {

// Switches the calling thread to the "C" locale for its lifetime, so that "%g" and strtod
// use a decimal point whatever locale the GUI toolkit selected for the process.
class ScopedCLocale {
public:
    ScopedCLocale();
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace orbyx
