/*
 * Sorts the exception in flight into cancellation, which returns true without a log line, and real
 * failures, which are logged with their context.
 */
#include "scene/SafeCall.hpp"
#include "platform/Log.hpp"
#include "task/CancellationToken.hpp"
#include <exception>
#include <string>

namespace Engine {

bool ReportCaughtException(std::string_view context) {
    try {
        // Rethrows the exception being handled so its type can be matched; call this only from
        // inside a catch block, since a bare throw with nothing in flight terminates.
        throw;
    } catch (const OperationCanceledException&) {
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(context) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(context) + ": unknown exception");
    }
    return false;
}

} // namespace Engine
