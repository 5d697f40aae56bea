/*
 * Looks a property up without inserting it, so an unset one reads as 0 or an empty string.
 */
#include "platform/lighting/Material.h"

namespace engine {

int Material::GetInt(const std::string& property) const {
    auto it = ints_.find(property);
    return it == ints_.end() ? 0 : it->second;
}

std::string Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}

}  // namespace engine
