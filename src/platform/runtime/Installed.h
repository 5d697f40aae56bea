#pragma once
// How a lower floor reaches a piece that lives on a higher one (the HUD, the tutorial, a panel, the
// game's host): the piece installs itself while it lives, and the caller asks for whatever is
// installed. With nothing installed the caller gets a stand-in whose every operation does nothing, so game logic
// runs the same without the piece (tests of one floor, the menu scene).
template <class Interface>
class Installed {
public:
    // The installed piece, or the stand-in.
    static Interface& Get() {
        static Interface none;
        return current_ ? *current_ : none;
    }
    static void Install(Interface* piece) { current_ = piece; }
    // Only the piece still installed takes itself out.
    static void Uninstall(Interface* piece) {
        if (current_ == piece) current_ = nullptr;
    }

private:
    static inline Interface* current_ = nullptr;
};
