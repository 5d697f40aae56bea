#pragma once
// What a play script's `away` does to the data dir while the game is stopped.
#include <string>

// Moves the moment of leaving that the player record keeps back by `hours`, in the menu copy
// ("MPlayer") and in the save file's "Player", whichever hold one. False, with `problem` saying
// why, when no record holds a moment or a file cannot be written.
bool MoveMomentOfLeavingBack(double hours, std::string& problem);
