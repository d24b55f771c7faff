#pragma once

namespace core {

// Puts the C library's numeric locale back to "C" after QApplication has set every category
// from the environment: the libraries that print numbers through it (libxlsxwriter among them)
// must write a decimal point in files other programs read. Qt formats through QLocale, which
// still follows the user. Called once at start-up, before any other thread runs.
void useCNumericLocale();

} // namespace core
