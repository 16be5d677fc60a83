#pragma once
#include <utility>
#include <vector>

namespace RedDotSystem {

// Scratch lists lent for one call and taken back. Calls nested through callbacks each get a list
// of their own, and a warm pool lends lists that already have their storage.
template <class T>
class ScratchPool {
public:
    class Lease {
    public:
        explicit Lease(ScratchPool& pool) : _pool(pool) {
            if (pool._spare.empty()) return;
            _list = std::move(pool._spare.back());
            pool._spare.pop_back();
        }
        ~Lease() {
            _list.clear();
            try {
                _pool._spare.push_back(std::move(_list));
            } catch (...) {
                // Out of memory: the list is dropped and the next lease starts a new one.
            }
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& List() { return _list; }

    private:
        ScratchPool& _pool;
        std::vector<T> _list;
    };

private:
    std::vector<std::vector<T>> _spare;
};

} // namespace RedDotSystem
