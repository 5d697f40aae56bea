/*
 * Rebuilds the dictionary from the pair list on Awake: with pairs a=1 and a=2, try_emplace keeps
 * 1.
 */
#include "core/DictionaryExample.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"

void DictionaryExample::Awake() {
    dictionary.clear();
    for (const StringIntPair& pair : pairsList) dictionary.try_emplace(pair.key, pair.value);
    // find, unlike operator[], adds no missing key.
    if (auto found = dictionary.find("exampleKey"); found != dictionary.end())
        engine::Log::Error("Value for 'exampleKey': " + std::to_string(found->second));
}

MOTEL_REGISTER_COMPONENT(DictionaryExample);
