#include "Core/Table/Scripts/Table.hpp"
#include "platform/Log.hpp"
#include <limits>

namespace Brimhold {

namespace {
// The white space that a .NET-style integer parse allows around the digits.
bool IsKeySpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
} // namespace

bool Table<>::TryParseIntKey(std::string_view text, int& key) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsKeySpace(text[begin])) ++begin;
    while (end > begin && IsKeySpace(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) return false;
    // Accumulated in 64 bits and stopped as soon as it passes 2^31, which is the magnitude of the minimum.
    long long value = 0;
    const long long limit = -static_cast<long long>(std::numeric_limits<int>::min());
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > limit) return false;
    }
    if (!negative && value > std::numeric_limits<int>::max()) return false;
    key = static_cast<int>(negative ? -value : value);
    return true;
}

void Table<>::ReportMissingLists() {
    Report("[Table.Load] keyList 또는 dataList가 null입니다. Table Type: " + std::string(TypeName()));
}

void Table<>::ReportLengthMismatch(std::size_t keyCount, std::size_t rowCount) {
    Report(
        "[Table.Load] keyList와 dataList의 크기가 일치하지 않습니다. Table Type: " + std::string(TypeName()) +
        ", keyList.Count: " + std::to_string(keyCount) + ", dataList.Count: " + std::to_string(rowCount));
}

void Table<>::ReportSkippedRow(std::size_t index, const std::string& reason) const {
    Engine::Log::Warning("[Table.Load] " + std::string(TypeName()) + " (" +
                         (_source.empty() ? std::string("built in memory") : _source) + "), row " +
                         std::to_string(index) + " skipped: " + reason);
}

void Table<>::Report(std::string message) {
    // The file goes on a line of its own so that it can be read (and clicked) on its own.
    message += '\n';
    message += _source.empty() ? std::string("(table built in memory)") : _source;
    _loadError = message;
    Engine::Log::Error(_loadError);
}

} // namespace Brimhold
