#pragma once
#include "Core/Table/Scripts/RowReader.hpp"
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brimhold {

// Table<> is the non-generic base of every data table, Table<TData, TKey> one table of rows keyed by
// TKey. C++ cannot give a class and a class template one name, so the base is the template's
// <void, void> specialisation: the table set holds Table<> pointers.
template <class TData = void, class TKey = void>
class Table;

template <>
class Table<void, void> {
public:
    virtual ~Table() = default;

    // Rebuilds the key lookup from the stored lists. Broken lists are logged and leave the table empty.
    virtual void Load() = 0;
    // The concrete class name ("StageTable"), as the table set and the load messages write it.
    virtual std::string_view TypeName() const = 0;
    // Replaces the stored lists with the content of a table file. A file that is not a table
    // (wrong JSON shape, a bad row) throws std::runtime_error naming the file.
    virtual void ReadAsset(const nlohmann::ordered_json& asset, const std::string& source) = 0;

    // The resource path the lists were read from; empty for a table built in memory.
    const std::string& Source() const { return _source; }
    // Empty after a good Load; otherwise the error that Load logged.
    const std::string& LoadError() const { return _loadError; }

    // The decimal text of a signed 32-bit integer, with optional white space around it and an
    // optional sign. Anything else, and any value outside the 32-bit range, does not parse.
    static bool TryParseIntKey(std::string_view text, int& key);

protected:
    void SetSource(std::string source) { _source = std::move(source); }
    void ClearLoadError() { _loadError.clear(); }
    void ReportMissingLists();
    void ReportLengthMismatch(std::size_t keyCount, std::size_t rowCount);
    // A warning, not a load error: the rest of the table stays usable.
    void ReportSkippedRow(std::size_t index, const std::string& reason) const;

private:
    void Report(std::string message);

    std::string _source;
    std::string _loadError;
};

template <class TData, class TKey>
class Table : public Table<> {
public:
    using Row = std::shared_ptr<const TData>;

    // Walks the key list in order: a key that does not parse, a key already taken and an empty row
    // are skipped with a warning naming the table, the row and the reason, so the first row with a
    // key wins and a broken edit is still seen.
    void Load() override {
        _dicDataSet.clear();
        _keys.clear();
        ClearLoadError();
        if (!_keyList || !_dataList) {
            ReportMissingLists();
            return;
        }
        if (_keyList->size() != _dataList->size()) {
            ReportLengthMismatch(_keyList->size(), _dataList->size());
            return;
        }
        for (std::size_t i = 0; i < _keyList->size(); ++i) {
            TKey key{};
            if (!TryMakeKey((*_keyList)[i], key)) {
                ReportSkippedRow(i, "the key \"" + (*_keyList)[i] + "\" is not a whole number");
                continue;
            }
            if (_dicDataSet.count(key) != 0) {
                ReportSkippedRow(i, "the key \"" + (*_keyList)[i] + "\" is already taken by an earlier row");
                continue;
            }
            const Row& row = (*_dataList)[i];
            if (!row) {
                ReportSkippedRow(i, "the row is empty");
                continue;
            }
            _dicDataSet.emplace(key, row);
            _keys.push_back(key);
        }
    }

    // The row stored under the key, or nullptr.
    const TData* GetData(const TKey& key) const {
        auto it = _dicDataSet.find(key);
        return it == _dicDataSet.end() ? nullptr : it->second.get();
    }

    // The keys Load accepted, in the order of their first valid occurrence.
    const std::vector<TKey>& GetKeys() const { return _keys; }

    // The raw row list in asset order: rejected keys, duplicates and empty entries (nullptr) included.
    const std::vector<Row>& DataList() const { return _dataList ? *_dataList : Empty<Row>(); }
    const std::vector<std::string>& KeyList() const { return _keyList ? *_keyList : Empty<std::string>(); }
    bool HasDataList() const { return _dataList.has_value(); }
    bool HasKeyList() const { return _keyList.has_value(); }

    // Replace a stored list; nullopt stands for a list missing from the asset. Call Load afterwards.
    void SetDataList(std::optional<std::vector<Row>> rows) { _dataList = std::move(rows); }
    void SetKeyList(std::optional<std::vector<std::string>> keys) { _keyList = std::move(keys); }

    void ReadAsset(const nlohmann::ordered_json& asset, const std::string& source) override {
        if (!asset.is_object())
            throw std::runtime_error(
                "[TableData] " + source +
                ": a table file must be a JSON object with \"keyList\" and \"dataList\"");
        SetSource(source);
        _keyList = ReadKeyList(asset, source);
        _dataList = ReadDataList(asset, source);
        _dicDataSet.clear();
        _keys.clear();
    }

private:
    static bool TryMakeKey(const std::string& text, TKey& key) {
        if constexpr (std::is_same_v<TKey, int>) {
            return TryParseIntKey(text, key);
        } else if constexpr (std::is_same_v<TKey, std::string>) {
            key = text;
            return true;
        } else {
            throw std::invalid_argument(std::string("Unsupported key type: ") + typeid(TKey).name());
        }
    }

    template <class T>
    static const std::vector<T>& Empty() {
        static const std::vector<T> empty;
        return empty;
    }

    static const nlohmann::ordered_json* FindList(const nlohmann::ordered_json& asset, const char* name,
                                                  const std::string& source) {
        auto it = asset.find(name);
        if (it == asset.end() || it->is_null()) return nullptr;
        if (!it->is_array())
            throw std::runtime_error("[TableData] " + source + ": \"" + name + "\" must be a list");
        return &*it;
    }

    static std::optional<std::vector<std::string>> ReadKeyList(const nlohmann::ordered_json& asset,
                                                               const std::string& source) {
        const auto* list = FindList(asset, "keyList", source);
        if (!list) return std::nullopt;
        std::vector<std::string> keys;
        keys.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].is_string())
                throw std::runtime_error("[TableData] " + source + ": keyList entry " + std::to_string(i) +
                                         " must be a text");
            keys.push_back((*list)[i].template get<std::string>());
        }
        return keys;
    }

    std::optional<std::vector<Row>> ReadDataList(const nlohmann::ordered_json& asset,
                                                 const std::string& source) {
        const auto* list = FindList(asset, "dataList", source);
        if (!list) return std::nullopt;
        std::vector<Row> rows;
        rows.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& entry = (*list)[i];
            if (entry.is_null()) {
                rows.emplace_back();
                continue;
            }
            const std::string key = _keyList && i < _keyList->size() ? (*_keyList)[i] : std::string("?");
            RowReader reader(entry, source, i, key);
            auto row = std::make_shared<const TData>(TData::Read(reader));
            reader.Finish();
            rows.push_back(std::move(row));
        }
        return rows;
    }

    std::optional<std::vector<Row>> _dataList = std::vector<Row>{};
    std::unordered_map<TKey, Row> _dicDataSet;
    std::optional<std::vector<std::string>> _keyList = std::vector<std::string>{};
    std::vector<TKey> _keys;
};

} // namespace Brimhold
