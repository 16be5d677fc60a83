#pragma once
// SavePriority lives with the other enumerations (name table, parse and range checks); this
// header is where the save code looks for it.
#include "Common/Enums/SavePriority.hpp"
