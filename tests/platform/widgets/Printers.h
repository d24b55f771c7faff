#pragma once

// Kept for the tests that include it from here.
#include "tests/support/Printers.h"
