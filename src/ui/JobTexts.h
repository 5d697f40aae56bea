#pragma once
// The cargo jobs' texts as the player's language shows them. The jobs data keeps its English
// texts (names, "12 min"), which are the text table's keys; the panels translate when they show.
// City names stay as they are: the game writes place names the same in every language.
#include <string>

#include "vehicles/jobs/JobData.h"

// The job's name.
std::string JobNameText(const JobData& job);
// "Frankfurt to Nancy", in the language's word order.
std::string JobRouteText(Cities from, Cities to);
// The job's cargo and its size ("Small Cars"), in the language's word order.
std::string JobCargoText(const JobData& job);
// The cargo type or size alone.
std::string CargoTypeText(CargoType type);
std::string CargoSizeText(CargoSize size);
// A distance in kilometres, two decimals: "12.50 KM".
std::string JobDistanceText(float kilometres);
// The data's "12 min" with its unit translated; a time without a unit shows as it is.
std::string JobTimeText(const std::string& time);
// The completed panel's level ("Level 3") and fuel used ("10 L").
std::string JobLevelText(int level);
std::string JobFuelText(int litres);
