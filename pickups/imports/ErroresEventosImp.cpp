/*
 * Gives the text for a refusal code: -1 and -2 are answered here, others are passed to
 * textoCodigo.
 */
#include "pickups/imports/ErroresEventosImp.h"

using namespace Qt::Literals::StringLiterals;

QString TextoErrorEventoImp(int codigo, QString (*textoCodigo)(int))
{
    if (codigo == -1)
        return u"El fichero importado no contiene registros."_s;
    if (codigo == -2)
        return u"El usuario no pertenece a la agencia destino del envío."_s;
    return textoCodigo(codigo);
}
