#pragma once
#include "Common/Enums/ECurrencyType.hpp"
#include "Common/Utils/EventDictionaryWrapper.hpp"
#include "Core/@System/PersistentSystem.hpp"
#include "Models/PersistantData/CurrencyDTO.hpp"
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Brimhold {

// The player's wallet. Every earning and spending goes through Add and TrySpend; prices are the
// callers' business. Changes are saved with the next flush (deferred).
//
// Amounts saturate at the ends of a signed 32-bit integer instead of wrapping around, so an
// overflowing credit can never turn a rich wallet negative.
class CurrencySystem : public PersistentSystem<CurrencyDTO> {
public:
    // What a first start holds: one forge stone.
    static constexpr Enums::ECurrencyType StartingCurrency = Enums::ECurrencyType::ForgeStone;
    static constexpr std::int32_t StartingAmount = 1;

    // Indexes the record's entries; a currency listed twice is read and changed in its later entry.
    void Init() override;

    // The amount held; 0 (and no entry made) for a currency never touched.
    std::int32_t Get(Enums::ECurrencyType type) const;
    // Adds a signed amount (no check: spending is TrySpend's job), saturating at the 32-bit ends.
    // Raises OnCurrencyChangedWithAmount with the change applied, then OnCurrencyChanged with the
    // new total, then marks the record dirty. An Add of 0 still creates the entry and raises both.
    void Add(Enums::ECurrencyType type, std::int32_t amount);
    // True exactly when amount > 0, the currency has an entry and at least amount is held.
    bool CanSpend(Enums::ECurrencyType type, std::int32_t amount) const;
    // CanSpend, and when true takes the amount. A refusal changes and raises nothing.
    bool TrySpend(Enums::ECurrencyType type, std::int32_t amount);

    // Keyed by currency: the new amount held.
    EventDictionaryWrapper<Enums::ECurrencyType, int> OnCurrencyChanged;
    // Keyed by currency: the amount just added (negative for a spending).
    EventDictionaryWrapper<Enums::ECurrencyType, int> OnCurrencyChangedWithAmount;

    // a + b clamped to the signed 32-bit range.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

protected:
    CurrencyDTO CreateDefault() override;

private:
    CurrencyDTO::Entry& EntryFor(Enums::ECurrencyType type);
    const CurrencyDTO::Entry* Find(Enums::ECurrencyType type) const;

    // Currency to the index of its entry in the record (indices stay valid as entries are appended).
    std::unordered_map<Enums::ECurrencyType, std::size_t> _currencies;
};

} // namespace Brimhold
