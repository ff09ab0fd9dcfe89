// The USER-mode key functions: ASN and the assignment every key function
// makes through.
#pragma once

#include <string_view>

#include "machine/user_keys.h"

namespace korvane {

class Host;
struct Machine;

// Gives a key's current unshifted (or shifted) position a name (cut to 8
// characters); an empty name restores the default. Redraws the USER face
// when it is shown. ASN and PASN assign through it.
void assign_user_key(Machine& c, Host& host, UserKeyRecord& key, bool shifted, std::string_view name);

}  // namespace korvane
