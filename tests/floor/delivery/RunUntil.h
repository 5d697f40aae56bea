#pragma once
// Plays on in 0.1 s steps of the simulated clock until `cond` holds, for at most `seconds`.
template <class Advance, class Cond>
bool RunUntil(Advance advance, Cond cond, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
        if (cond()) return true;
        advance(0.1);
    }
    return cond();
}
