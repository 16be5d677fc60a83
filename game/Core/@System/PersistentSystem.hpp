#pragma once
#include "Core/@System/IPersistentSystem.hpp"
#include "Core/@System/SaveLoadSystem.hpp"
#include "Core/@System/SavePriority.hpp"
#include "Core/@System/SystemBase.hpp"
#include "Models/PersistantData/DataTransferObject.hpp"
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Brimhold {

// A system that owns one save record. The registry binds it before Init: the record is loaded
// (or recovered, or made by CreateDefault) and registered; the subclass then reads and changes
// `_data` directly and calls MarkDirty after each change.
template <class TDto>
class PersistentSystem : public SystemBase, public IPersistentSystem {
    static_assert(std::is_base_of_v<DataTransferObject, TDto> && std::is_default_constructible_v<TDto>,
                  "a persistent system's record is a DataTransferObject with a parameterless constructor");

public:
    void BindSave(SaveLoadSystem& save) override {
        _save = &save;
        std::optional<TDto> loaded = save.LoadData<TDto>();
        _data = std::make_shared<TDto>(loaded ? std::move(*loaded) : CreateDefault());
        _saveKey = save.Register(_data);
    }

    // Deferred leaves the write to the next flush; Immediate writes now and throws if that fails.
    void MarkDirty(SavePriority priority) {
        if (!_save)
            throw std::logic_error("[Save] " + DataTransferObject::ClassNameOf(typeid(*this)) +
                                   " marked its record dirty before it was bound");
        _save->MarkDirty(_saveKey, priority);
    }

protected:
    // The record of a first start (or of a file that could not be recovered).
    virtual TDto CreateDefault() { return TDto{}; }

    std::shared_ptr<TDto> _data;
    SaveLoadSystem* _save = nullptr;
    std::string _saveKey;
};

} // namespace Brimhold
