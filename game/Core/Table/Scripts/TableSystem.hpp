#pragma once
#include "Core/@System/SystemBase.hpp"
#include "Core/Table/Scripts/Tables.hpp"
#include <memory>

namespace Brimhold {

// Loads the table set once, when the registry first creates it, and hands tables out by class.
// Tables never change after loading, so callers may keep the pointers.
class TableSystem : public SystemBase {
public:
    static constexpr const char* TableSetPath = "TableDatas/Tables";

    // Loads "TableDatas/Tables" through ResourceSystem and every table it lists. A missing or
    // broken set or table file throws std::runtime_error naming the file: the game cannot run
    // without its data, and failing here beats a missing row much later.
    void Init() override;

    // Reads and loads a table set; a table that logged a load error makes it throw, listing them all.
    static std::unique_ptr<Tables> LoadSet(const nlohmann::ordered_json& set, const std::string& source,
                                           const Tables::FileLoader& loadFile);

    // The table of class T, or nullptr when the set has none.
    template <class T>
    const T* GetTable() const {
        return _tables ? _tables->GetTable<T>() : nullptr;
    }

    const Tables* Set() const { return _tables.get(); }

private:
    std::unique_ptr<Tables> _tables;
};

} // namespace Brimhold
