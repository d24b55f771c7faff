#pragma once

#include "platform/core/Amount.h"

#include <QtCore/QString>

// The longest amount in words a cheque row stores (V_CANTIDAD).
inline constexpr int TamCantidadEnLetras = 150;

// The word of n for 1 to 15, the tens, 100, 500, 700 and 900; any other value gives an empty text.
QString PalabraNumero(int n);

// The Spanish words of n, with their blanks as the cheques print them (1,000 gives " mil ");
// 0 gives "Cero". A negative n is refused with an empty text.
QString NumeroEnLetras(qint64 n);

// The amount in words with the currency words: its integer part, then " con " and its cents, or
// " exactos.". The amount is first rounded to decimales (0 to 3; another count is taken as 2),
// so that 2.999 is three euros. A negative amount, or one whose text would not fit
// TamCantidadEnLetras, is refused with an empty text the caller checks.
QString ImporteEnLetras(core::Amount importe, int decimales);
// The same with the currency decimals of the session (DecimalesMoneda).
QString ImporteEnLetras(core::Amount importe);
