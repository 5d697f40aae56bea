// Keeps the game library non-empty before any game folder has a source.
namespace game_registry_anchor {}
