/*
 * Turns a record's runtime type into the short class name used as its key: the type name is
 * demangled, then one scan cuts namespaces and template arguments.
 */
#include "Models/PersistantData/DataTransferObject.hpp"
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Brimhold {

// typeid on a polymorphic object gives the concrete class, so derived records need no override.
std::string DataTransferObject::Key() const { return ClassNameOf(typeid(*this)); }

std::string DataTransferObject::ClassNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer must go back through free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // The last name at template depth 0: "ns::Outer::TimeDTO" -> "TimeDTO", "ns::Box<ns::A>" -> "Box".
    std::size_t start = 0;
    std::size_t end = full.size();
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') {
            if (depth == 0) end = i;
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            // A later name cancels the cut made at an earlier '<': in "Outer<int>::Inner" end
            // drops to 5, then returns to 17 while start becomes 12, giving "Inner".
            start = i + 2;
            end = full.size();
            ++i;
        }
    }
    return full.substr(start, end > start ? end - start : 0);
}

} // namespace Brimhold
