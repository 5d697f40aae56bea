#pragma once
// The cities of the driving world; the value is also a region's id. None means no city.
enum class Cities : int {
    None = 0,
    Frankfurt = 1,
    Nancy = 2,
    Nuremberg = 3,
    Prague = 4,
    Zurich = 5,
    Munich = 6,
    Stuttgart = 7,
    Tremola = 8
};
