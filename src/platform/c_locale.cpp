/*
 * Swaps the calling thread's locale for one "C" locale object that every scope shares, and swaps
 * it back afterwards.
 */
#include "platform/c_locale.h"

namespace orbyx {

namespace {

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

ScopedCLocale::ScopedCLocale() {
    const locale_t c = cLocale();
    // Null when either call failed; the destructor then restores nothing.
    previous_ = c != static_cast<locale_t>(0) ? uselocale(c) : static_cast<locale_t>(0);
}

ScopedCLocale::~ScopedCLocale() {
    if (previous_ != static_cast<locale_t>(0)) {
        uselocale(previous_);
    }
}

}  // namespace orbyx
