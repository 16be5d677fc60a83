#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Models/PersistantData/SaveRecord.hpp"
#include <cstdint>
#include <vector>

namespace Brimhold {

// The wallet: one entry per currency ever touched, in the order each was first touched. A
// currency without an entry holds 0.
class CurrencyDTO : public SaveRecord<CurrencyDTO> {
public:
    struct Entry {
        Enums::ECurrencyType Type = Enums::ECurrencyType::Gold;
        std::int32_t Amount = 0;

        template <class V>
        void Visit(V& v) {
            v("Type", Type);
            v("Amount", Amount);
        }
    };

    std::vector<Entry> Entries;

    template <class V>
    void Visit(V& v) {
        v("Entries", Entries);
    }
};

} // namespace Brimhold
