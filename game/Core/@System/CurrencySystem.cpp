#include "Core/@System/CurrencySystem.hpp"
#include <limits>

namespace Brimhold {

using Enums::ECurrencyType;

void CurrencySystem::Init() {
    _currencies.clear();
    for (std::size_t i = 0; i < _data->Entries.size(); ++i) _currencies[_data->Entries[i].Type] = i;
}

CurrencyDTO CurrencySystem::CreateDefault() {
    CurrencyDTO record;
    record.Entries.push_back(CurrencyDTO::Entry{StartingCurrency, StartingAmount});
    return record;
}

std::int32_t CurrencySystem::Get(ECurrencyType type) const {
    const CurrencyDTO::Entry* entry = Find(type);
    return entry ? entry->Amount : 0;
}

void CurrencySystem::Add(ECurrencyType type, std::int32_t amount) {
    CurrencyDTO::Entry& entry = EntryFor(type);
    const std::int32_t before = entry.Amount;
    entry.Amount = SaturatingAdd(before, amount);
    // The change applied, which is less than asked for only when the amount saturated; it always
    // fits: a saturated change is smaller in size than the requested one.
    const std::int32_t applied = static_cast<std::int32_t>(static_cast<std::int64_t>(entry.Amount) - before);
    const std::int32_t total = entry.Amount;
    // Handlers may add currencies of their own, so the entry is not touched after this point.
    OnCurrencyChangedWithAmount.Invoke(type, applied);
    OnCurrencyChanged.Invoke(type, total);
    MarkDirty(SavePriority::Deferred);
}

bool CurrencySystem::CanSpend(ECurrencyType type, std::int32_t amount) const {
    if (amount <= 0) return false;
    const CurrencyDTO::Entry* entry = Find(type);
    return entry && entry->Amount >= amount;
}

bool CurrencySystem::TrySpend(ECurrencyType type, std::int32_t amount) {
    const bool ok = CanSpend(type, amount);
    if (ok) Add(type, -amount); // amount > 0 here, so its negation cannot overflow
    return ok;
}

std::int32_t CurrencySystem::SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

CurrencyDTO::Entry& CurrencySystem::EntryFor(ECurrencyType type) {
    if (auto it = _currencies.find(type); it != _currencies.end()) return _data->Entries[it->second];
    _data->Entries.push_back(CurrencyDTO::Entry{type, 0});
    _currencies[type] = _data->Entries.size() - 1;
    return _data->Entries.back();
}

const CurrencyDTO::Entry* CurrencySystem::Find(ECurrencyType type) const {
    auto it = _currencies.find(type);
    return it == _currencies.end() ? nullptr : &_data->Entries[it->second];
}

} // namespace Brimhold
