/*
 * Fills the component's word list when it is constructed, then registers the type with the
 * runtime. The class declares no MOTEL_FIELDS, so the words come from the constructor and not from
 * scene values, and each instance holds its own copy.
 */
#include "core/Badwordsfilter.h"

#include "platform/runtime/Registry.h"

// Entries are lower case and kept in the order written. Nothing here folds case, accents or
// digits, so each spelling needs its own entry: "idiot" and "1d10t", "cretin" and "crétin" are
// separate strings. They are plain text rather than patterns: "rat" also occurs inside "separate",
// so code that looked for substrings would match ordinary words too.
Badwordsfilter::Badwordsfilter()
    : badWords{
          "idiot",    "stupid",    "dumb",     "moron",      "jerk",     "loser",    "fool",     "crap",
          "damn",     "bastard",   "bloody",   "sucker",     "twit",     "dork",     "nitwit",   "dimwit",
          "halfwit",  "numbskull", "bonehead", "blockhead",  "dunce",    "imbecile", "cretin",   "scum",
          "creep",    "wimp",      "slob",     "pig",        "rat",      "snake",    "toad",     "weasel",
          "clown",    "donkey",    "goon",     "lout",       "brat",     "punk",     "thug",     "idiota",
          "tonto",    "estupido",  "imbecil",  "cabron",     "baka",     "aho",      "pagal",    "bewakoof",
          "gadha",    "kameena",   "ullu",     "dummkopf",   "blodmann", "trottel",  "depp",     "andouille",
          "connard",  "cretino",   "stronzo",  "gilipollas", "pendejo",  "baboso",   "huevon",   "hmar",
          "kalb",     "ghabi",     "salaud",   "crétin",     "abruti",   "scemo",    "cazzo",    "merde",
          "mierda",   "scheisse",  "blyat",    "durak",      "suka",     "kurwa",    "glupi",    "zmija",
          "bete",     "bobo",      "1d10t",    "stup1d",     "m0r0n",    "j3rk",     "l0s3r",    "f00l",
          "cr4p",     "d4mn",      "b4st4rd",  "bl00dy",     "suck3r",   "tw1t",     "d0rk",     "n1tw1t",
          "d1mw1t",   "h4lfw1t",   "b0n3h34d", "bl0ckh34d",  "dunc3",    "1mb3c1l3", "cr3t1n",   "cr33p",
          "w1mp",     "sl0b",      "p1g",      "r4t",        "sn4k3",    "t04d",     "w34s3l",   "cl0wn",
          "d0nk3y",   "g00n",      "l0ut",     "br4t",       "1d10t4",   "t0nt0",    "3stup1d0", "1mb3c1l",
          "c4br0n",   "b4k4",      "4h0",      "p4g4l",      "b3w4k00f", "g4dh4",    "k4m33n4",  "dummk0pf",
          "bl0dm4nn", "tr0tt3l",   "d3pp",     "1d10t_fr",   "c0nn4rd",  "cr3t1n0",  "str0nz0",  "g1l1p0ll4s",
          "p3nd3j0",  "b4b0s0",    "hu3v0n",   "hm4r",       "k4lb",     "gh4b1",    "s4l4ud",
      } {}

MOTEL_REGISTER_COMPONENT(Badwordsfilter);
