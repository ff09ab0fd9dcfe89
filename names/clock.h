// The PC's tick clock: 18.2 ticks a second, the unit of every wait and tone.
#pragma once

namespace korvane {

inline constexpr double TICKS_PER_SECOND = 18.2065;

}  // namespace korvane
