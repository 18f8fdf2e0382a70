#include "ui/view_readiness.h"

namespace orbyx {

ViewReadiness viewReadiness;

}  // namespace orbyx
