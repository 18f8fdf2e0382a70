#pragma once

#include <span>
#include <string_view>

#include "sim/integration_scheme.h"

namespace orbyx {

// Every integration scheme, in the order the page lists them. Settings::integrator holds a
// row of this table; the default is row defaultIntegrator (model/settings.h).
std::span<const IntegrationScheme* const> integrationSchemes();

// The scheme of a table row; the default one for a row the table does not have.
const IntegrationScheme& schemeAt(int row);

// The row of the scheme whose name is `name`, or -1.
int schemeRow(std::string_view name);

}  // namespace orbyx
