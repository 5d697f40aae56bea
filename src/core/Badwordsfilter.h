#pragma once
// A developer's scene component: a list of offensive words and spellings, in English and
// transliterated from other languages. Nothing in the game reads it.
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"

class Badwordsfilter : public engine::Component {
public:
    std::vector<std::string> badWords;
    Badwordsfilter();
};
