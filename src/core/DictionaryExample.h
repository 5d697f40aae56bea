#pragma once
// A developer's scene component: a list of key and value pairs turned into a dictionary when
// created (the first pair of a key wins), logging the value of "exampleKey".
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

struct StringIntPair {
    std::string key;
    int value = 0;
    MOTEL_FIELDS(StringIntPair, FIELD(key), FIELD(value))
};

class DictionaryExample : public engine::Component {
public:
    std::vector<StringIntPair> pairsList;
    MOTEL_FIELDS(DictionaryExample, FIELD(pairsList))
    std::map<std::string, int> dictionary;

    void Awake() override;
};
