#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include <memory>

namespace Engine {
class Sprite;
}

namespace Brimhold::UI {

// The sprite at a currency's IconImage; nullptr when the row or the sprite is missing.
class CurrencyIcon {
public:
    static std::shared_ptr<Engine::Sprite> Of(Enums::ECurrencyType currency);
};

} // namespace Brimhold::UI
