#include "SpriteMeta.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace GenSprites {

std::string SpriteMeta::ToJson() const {
    // Four decimals keep the file readable and are far finer than a pixel.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; };
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (Border)
        j["border"] = {round((*Border)[0]), round((*Border)[1]), round((*Border)[2]), round((*Border)[3])};
    if (Pivot) j["pivot"] = {round((*Pivot)[0]), round((*Pivot)[1])};
    if (PixelsPerUnit) j["pixelsPerUnit"] = round(*PixelsPerUnit);
    return j.dump(2) + "\n";
}

} // namespace GenSprites
