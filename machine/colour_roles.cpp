// The colour roles' stored values at their defaults.
#include "machine/colour_roles.h"

namespace korvane {

RoleValues default_role_values() {
  RoleValues v{};
  for (int k = 0; k < ROLE_COUNT; ++k) {
    v[2 * k] = ROLE_DEFAULTS[k].mono;
    v[2 * k + 1] = ROLE_DEFAULTS[k].colour;
  }
  return v;
}

}  // namespace korvane
