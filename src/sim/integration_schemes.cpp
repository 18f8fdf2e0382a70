#include "sim/integration_schemes.h"

#include "model/settings.h"
#include "sim/classic_scheme.h"
#include "sim/hermite_scheme.h"

namespace orbyx {

namespace {

// A new scheme is one file pair that defines its record and one row here.
const IntegrationScheme* const schemes[] = {
    &classicScheme,
    &hermiteScheme,
};

}  // namespace

std::span<const IntegrationScheme* const> integrationSchemes() {
    return schemes;
}

const IntegrationScheme& schemeAt(int row) {
    const auto table = integrationSchemes();
    return row >= 0 && row < static_cast<int>(table.size()) ? *table[static_cast<std::size_t>(row)]
                                                            : *table[defaultIntegrator];
}

int schemeRow(std::string_view name) {
    const auto table = integrationSchemes();
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row]->name == name) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

}  // namespace orbyx
