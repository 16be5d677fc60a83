/*
 * Joins the findings into text, errors before notes, each group in the order it was reported.
 */
#include "Core/Table/Scripts/ContentReport.hpp"

namespace Brimhold {

std::string ContentReport::ToString() const {
    std::string text;
    for (const auto& error : _errors) text += "error: " + error + '\n';
    for (const auto& note : _notes) text += "note: " + note + '\n';
    return text;
}

} // namespace Brimhold
