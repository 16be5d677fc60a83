#pragma once
#include <utility>
#include <vector>

namespace Brimhold {

// Keeps the nodes of a node-based map's erased entries and puts them back for new keys, so a map
// whose keys come and go (a spawn's id or body) allocates only when it holds more than ever before.
template <class Map>
class MapNodeSpares {
public:
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    void Set(Map& map, const Key& key, Value value) {
        if (auto it = map.find(key); it != map.end()) {
            it->second = std::move(value);
            return;
        }
        if (_spares.empty()) {
            map.emplace(key, std::move(value));
            return;
        }
        auto node = std::move(_spares.back());
        _spares.pop_back();
        node.key() = key;
        node.mapped() = std::move(value);
        map.insert(std::move(node));
    }

    // Erases `key` if present and keeps its node.
    void Erase(Map& map, const Key& key) {
        auto node = map.extract(key);
        if (node) _spares.push_back(std::move(node));
    }

private:
    std::vector<typename Map::node_type> _spares;
};

} // namespace Brimhold
