#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

namespace Brimhold {

// Base of every save record. A record is one JSON file named after its Key. Records normally
// derive from SaveRecord<TSelf>, which supplies all three operations from one member list.
class DataTransferObject {
public:
    virtual ~DataTransferObject() = default;

    // The record's class name without namespace ("TimeDTO"); names its entry and its file.
    // Renaming the class renames the file, so a renamed record starts from its default.
    virtual std::string Key() const;
    // The record as one JSON object, members in declaration order.
    virtual nlohmann::ordered_json ToJson() const = 0;
    // Fills the record from a JSON object. Missing members keep their current (default) value,
    // unknown ones are ignored. An entry that cannot be read (a list element, or a member of the
    // record itself, of the wrong type or out of range) is skipped and its problem returned, one
    // message each; only a value that is not an object throws.
    virtual std::vector<std::string> FromJson(const nlohmann::ordered_json& json) = 0;

    // "Brimhold::TimeDTO" -> "TimeDTO" (template arguments and namespaces dropped).
    static std::string ClassNameOf(const std::type_info& type);

protected:
    DataTransferObject() = default;
    // Copying is for the concrete record only; protected so a record is never sliced to its base.
    DataTransferObject(const DataTransferObject&) = default;
    DataTransferObject(DataTransferObject&&) = default;
    DataTransferObject& operator=(const DataTransferObject&) = default;
    DataTransferObject& operator=(DataTransferObject&&) = default;
};

} // namespace Brimhold
