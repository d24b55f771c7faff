/*
 * Turns an error code into a text, each function searching the contract's error table that bears
 * its own name.
 */
#include "invoicing/routines/ErroresServicio.h"

#include "service/ErrorText.h"

using contract::ErrorText;

QString TextoErrorGrabaServicio(int codigo) { return ErrorText::named(u"TextoErrorGrabaServicio", codigo).text(); }
QString TextoErrorGrabaServUrb(int codigo) { return ErrorText::named(u"TextoErrorGrabaServUrb", codigo).text(); }
QString TextoErrorGrabaAlbaran(int codigo) { return ErrorText::named(u"TextoErrorGrabaAlbaran", codigo).text(); }
