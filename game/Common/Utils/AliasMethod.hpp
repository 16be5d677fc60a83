#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Brimhold {

// Constant-time weighted draws (Vose's alias method). A table is built once per weighting and
// kept by its owner; sampling costs two draws and two array reads.
class AliasMethod {
public:
    // Three parallel columns: keep column i with Probabilities[i], else take Aliases[i].
    template <class T>
    struct AliasTable {
        std::vector<float> Probabilities;
        std::vector<std::int32_t> Aliases;
        std::vector<T> Keys;

        std::size_t Count() const { return Keys.size(); }
        bool IsValid() const {
            return !Keys.empty() && Probabilities.size() == Keys.size() && Aliases.size() == Keys.size();
        }
    };

    // Entries in the caller's order; negative weights count as 0. False (and an empty table)
    // when there is no entry or no positive weight.
    template <class T>
    static bool TryBuild(const std::vector<std::pair<T, std::int32_t>>& weighted, AliasTable<T>& table) {
        table = AliasTable<T>{};
        std::vector<std::int32_t> weights;
        weights.reserve(weighted.size());
        for (const auto& entry : weighted) weights.push_back(entry.second);
        AliasTable<T> built;
        if (!BuildColumns(weights, built.Probabilities, built.Aliases)) return false;
        built.Keys.reserve(weighted.size());
        for (const auto& entry : weighted) built.Keys.push_back(entry.first);
        table = std::move(built);
        return true;
    }

    // TryBuild's table, or the invalid empty table; never throws for bad weights.
    template <class T>
    static AliasTable<T> Build(const std::vector<std::pair<T, std::int32_t>>& weighted) {
        AliasTable<T> table;
        TryBuild(weighted, table);
        return table;
    }

    // One key; the default T for an invalid table (callers must not rely on that).
    template <class T>
    static T Sample(const AliasTable<T>& table) {
        if (!table.IsValid()) return T{};
        return table.Keys[SampleColumn(table.Probabilities, table.Aliases)];
    }

private:
    static bool BuildColumns(std::span<const std::int32_t> weights, std::vector<float>& probabilities,
                             std::vector<std::int32_t>& aliases);
    static std::size_t SampleColumn(std::span<const float> probabilities,
                                    std::span<const std::int32_t> aliases);
};

} // namespace Brimhold
