// A second reading of ERFA, for checking the term moments of the tables: the
// sun by a path apart from lunar/astronomy.cpp's (the true equator and
// equinox of date, then the true obliquity), at a moment given in Beijing
// time and carried to TT through ERFA's own table of UTC. Build-host code,
// for the native tests and benchmark.
#pragma once

#include <cstdint>

namespace solar_term_check {

// The sun's apparent geocentric longitude at a dynamical moment, in degrees
// 0 <= x < 360, referred to the true ecliptic and equinox of date.
double ApparentSolarLongitude(double jde);

// The dynamical moment of a Beijing-time moment in seconds since 1899-12-30
// 00:00 (the tables' unit), for the years of UTC, 1960 on.
double DynamicalFromBeijingSeconds(std::int64_t beijingSeconds);

// How many seconds the sun takes from `longitude` (degrees) to where it is at
// `beijingSeconds`: positive when the moment is late, negative when early.
double SecondsPastLongitude(std::int64_t beijingSeconds, double longitude);

}  // namespace solar_term_check
