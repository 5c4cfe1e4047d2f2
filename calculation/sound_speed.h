// The speed of sound in pure water: the fifth-degree equation for water at atmospheric pressure
// and its extension to first, second and third order in the pressure difference from one
// standard atmosphere. Both operations are pure and check no range; every step runs in the
// extended working precision (extended.h) in the fixed order documented in sound_speed.cpp.
#pragma once

#include "extended.h"

namespace korvessa {

// One standard atmosphere in MPa, the extended value nearest to 0.101325 (never a double).
inline constexpr Extended ReferencePressure = 0.101325L;

// Speed of sound (m/s) in water at atmospheric pressure and `temperature` °C.
// Examples: 20 °C -> 1482.35777774144; 0 °C -> 1402.38744; 2.3e63 °C raises EOverflow.
// Raises EOverflow when the result does not fit a double.
double SpeedAtAtmosphericPressure(double temperature);

// Speed of sound (m/s) in water at `temperature` °C and absolute `pressure` MPa.
// Examples: (20, 10) -> 1498.6367461223513; (0, 0) -> 1402.2364659071434.
// Raises EOverflow when one of the four temperature polynomials or the result does not fit a
// double.
double SpeedUnderPressure(double temperature, double pressure);

}  // namespace korvessa
