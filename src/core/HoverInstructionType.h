#pragma once
// The icon shown beside a hover instruction; indexes the HUD's hover icons.
enum class HoverInstructionType { Unknown = -1, General = 0, Warning = 1, Tools = 2, GameStore = 3 };
