#pragma once
#include "Models/PersistantData/DataTransferObject.hpp"
#include "Models/PersistantData/JsonCodec.hpp"
#include <string>

namespace Brimhold {

// The usual way to declare a save record: derive from SaveRecord<Self> and list the members once.
//
//     class TimeDTO : public SaveRecord<TimeDTO> {
//     public:
//         std::int64_t LastDailyTicks = 0;
//         template <class V> void Visit(V& v) { v("LastDailyTicks", LastDailyTicks); }
//     };
//
// Key, ToJson and FromJson all come from that list (see JsonCodec for the member rules).
template <class TSelf>
class SaveRecord : public DataTransferObject {
public:
    std::string Key() const override {
        static const std::string key = ClassNameOf(typeid(TSelf));
        return key;
    }

    nlohmann::ordered_json ToJson() const override {
        return JsonCodec::Encode(static_cast<const TSelf&>(*this), JsonCodec::Path::Root());
    }

    std::vector<std::string> FromJson(const nlohmann::ordered_json& json) override {
        std::vector<std::string> skipped;
        JsonCodec::Decode(json, static_cast<TSelf&>(*this), JsonCodec::Path::Root(&skipped));
        return skipped;
    }
};

} // namespace Brimhold
