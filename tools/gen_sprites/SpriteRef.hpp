#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace GenSprites {

// A sprite path named by a data file, with enough of its context to choose a fitting picture.
struct SpriteRef {
    std::string Path;
    std::string File;           // the file's name without extension, e.g. "EquipmentTable"
    std::string Field;          // the member that held the path, e.g. "Sprite"
    std::optional<long> Id;     // the "Id" of the row around it, when it has one
    nlohmann::ordered_json Row; // that row (or null), for columns such as a shop item's reward
};

} // namespace GenSprites
