#pragma once
#include <string>
#include <vector>

namespace Brimhold {

// Base of the tuning assets under "Config/". Each concrete config has a static ClassName (its
// resource name) and a static Parse(document) that builds it from its JSON document.
class ConfigBase {
public:
    virtual ~ConfigBase() = default;
    ConfigBase(const ConfigBase&) = delete;
    ConfigBase& operator=(const ConfigBase&) = delete;

    // Values the game cannot run with (zero divisors, chances out of range), one line each,
    // naming the member; the caller adds which asset it is.
    virtual std::vector<std::string> Problems() const { return {}; }

protected:
    ConfigBase() = default;
};

} // namespace Brimhold
