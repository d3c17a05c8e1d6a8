#pragma once
// The buff descriptor lives with the data records, which carry lists of it.
#include "Classes/Data/Records/BuffStruct.h"
