/*
 * Turns the numeric error codes of pickup operations into texts and shows them in message boxes.
 * The TextoError functions look a code up in the named error table; the TextoMuestraError
 * functions add the choice between a listed text, an admission message with its rule, and the
 * general "uncontrolled" text. MuestraErroresRecogida handles a whole save result: it writes codes
 * and rule ids as "code - rule", which erroresRecogidaLee takes apart again further down. Parsing
 * comes before any box, so a malformed text raises an error and shows nothing.
 */
#include "pickups/routines/ErroresRecogida.h"

#include "base/MessageFormat.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "service/ErrorText.h"
#include "service/RecDestinosOutStructArray.h"
#include "shipments/routines/MuestraErrorAdmision.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using contract::ErrorText;

namespace {

// The pickup code that comes with a rule id. MuestraErroresRecogida appends the id for it and
// TextoMuestraErrorRecogida expands it, so both ends depend on this value.
constexpr int erroresRecogidaAdmision = 15;
// Same role for destinations, whose codes are numbered apart: 3 has no special treatment as a
// pickup code, nor 15 as a destination code.
constexpr int erroresRecogidaAdmisionDestino = 3;

using Tipo = CondicionAdmision::Tipo;

// The conditions of a pickup's rule (tbConsVarGenNoAdmisionRecogidas).
constexpr CondicionAdmision erroresRecogidaCondiciones[] = {
    {Tipo::TipoServicio, "V_COD_TIPO_SERV", "V_TIPO_SERV"},
    {Tipo::SiNo, "V_INTERNACIONAL"},
    {Tipo::Valor, "V_COD_PAIS"},
    {Tipo::SiNo, "V_ANTICIPO"},
    {Tipo::SiNo, "V_NOM_DES"},
    {Tipo::SiNo, "V_POB_DES"},
    {Tipo::SiNo, "V_DIR_DES"},
    {Tipo::SiNo, "V_CLI"},
    {Tipo::SiNo, "V_SABADO"},
    {Tipo::SiNo, "V_VALOR"},
    {Tipo::SiNo, "V_PESO"},
    {Tipo::SiNo, "V_HORA_REC_INI"},
    {Tipo::SiNo, "V_HORA_REC_FIN"},
    {Tipo::SiNo, "V_BUL"},
    {Tipo::SiNo, "V_COD_VEH"},
    {Tipo::SiNo, "V_PERS_CONTACTO"},
    {Tipo::SiNo, "V_AUT_KM"},
    {Tipo::TipoUsuario, "V_TIPO_USU"},
};

// The conditions of a destination's rule.
constexpr CondicionAdmision erroresRecogidaCondicionesDestino[] = {
    {Tipo::TipoServicio, "V_COD_TIPO_SERV", "V_TIPO_SERV"},
    {Tipo::SiNo, "V_NOM_DES"},
    {Tipo::SiNo, "V_POB_DES"},
    {Tipo::SiNo, "V_DIR_DES"},
    {Tipo::SiNo, "V_BUL"},
    {Tipo::SiNo, "V_PESO"},
    {Tipo::SiNo, "V_VALOR"},
    {Tipo::SiNo, "V_SABADO"},
};

// Makes no check that the code is listed; callers that need one ask erroresRecogidaListado first.
QString erroresRecogidaTexto(QStringView tabla, int codigo)
{
    return ErrorText::named(tabla, codigo).resolvedText();
}

// Whether the named table lists the code itself (not through its rule for the others).
bool erroresRecogidaListado(const char* tabla, int codigo)
{
    // Table names are compared exactly, and the search ends at the first match. An unknown name
    // gives false, which callers show as the uncontrolled exception.
    for (const contract::ErrorTable& t : contract::namedErrorTables()) {
        if (qstrcmp(t.method, tabla) == 0)
            return std::any_of(t.entries.begin(), t.entries.end(), [&](const contract::ErrorEntry& e) { return e.code == codigo; });
    }
    return false;
}

// Being noreturn, it lets erroresRecogidaLee dereference the code right after its check.
[[noreturn]] void erroresRecogidaNoEsNumero(const QString& texto)
{
    throw core::ConversionError(formatMessage(rsTextoNoEsEntero, {texto}));
}

// The code and the rule of an error text; a part that is no number raises the conversion error.
struct ErroresRecogidaCodigo {
    int codigo;
    std::optional<int> regla; // none without " - "
};

// "15 - 7" gives code 15 and rule 7, and "12" gives 12 without a rule. "15 - x" raises the error:
// a rule that is announced but unreadable is not treated as a missing one.
ErroresRecogidaCodigo erroresRecogidaLee(const QString& texto)
{
    const PartesErrorAdmision partes = LeeErrorAdmision(texto);
    if (!partes.codigo || (partes.conRegla && !partes.regla))
        erroresRecogidaNoEsNumero(texto);
    return {*partes.codigo, partes.regla};
}

// For codes that never carry a rule: " 4 " gives 4, but "4 - 7" and an empty text raise the
// conversion error.
int erroresRecogidaEntero(const QString& texto)
{
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok)
        erroresRecogidaNoEsNumero(texto);
    return codigo;
}

void erroresRecogidaMuestra(const QString& texto)
{
    MuestraMensaje(rsgError.text(), texto, MB_ICONINFORMATION, MB_OK);
}

} // namespace

// In this function and its siblings the table name repeats the function's name; the string is the
// lookup key, so renaming a function must leave it alone.
QString TextoErrorRecogida(int codigo) { return erroresRecogidaTexto(u"TextoErrorRecogida", codigo); }

QString TextoErrorDestinoRecogida(int codigo, int numDestino)
{
    const QString texto = erroresRecogidaTexto(u"TextoErrorDestinoRecogida", codigo);
    // Callers pass -1 when they can't tell the destination's number; the text then stands without
    // its heading.
    if (numDestino <= 0)
        return texto;
    return formatMessage(rsErrorDestinoRecogida, {QString::number(numDestino)}) + u"\r\r"_s + texto;
}

QString TextoErrorEstadoRecogida(int codigo) { return erroresRecogidaTexto(u"TextoErrorEstadoRecogida", codigo); }
QString TextoErrorPODRecogida(int codigo) { return erroresRecogidaTexto(u"TextoErrorPODRecogida", codigo); }
QString TextoErrorRecFija(int codigo) { return erroresRecogidaTexto(u"TextoErrorRecFija", codigo); }
QString TextoErrorEdicionRecogida(int codigo) { return erroresRecogidaTexto(u"TextoErrorEdicionRecogida", codigo); }
QString TextoErrorIncidenciaRec(int codigo) { return erroresRecogidaTexto(u"TextoErrorIncidenciaRec", codigo); }
QString TextoErrorActuacionRec(int codigo) { return erroresRecogidaTexto(u"TextoErrorActuacionRec", codigo); }
QString TextoErrorLeeActuacionRec(int codigo) { return erroresRecogidaTexto(u"TextoErrorLeeActuacionRec", codigo); }
QString TextoErrorResuelveIncRec(int codigo) { return erroresRecogidaTexto(u"TextoErrorResuelveIncRec", codigo); }
QString TextoErrorGrabaComprobanteRec(int codigo) { return erroresRecogidaTexto(u"TextoErrorGrabaComprobanteRec", codigo); }
QString TextoErrorBorraComprobanteRec(int codigo) { return erroresRecogidaTexto(u"TextoErrorBorraComprobanteRec", codigo); }

QString TextoMuestraErrorRecogida(const QString& error, const dataset::MemTable& reglas)
{
    const ErroresRecogidaCodigo c = erroresRecogidaLee(error);
    // The admission code is tested before the listing, because its plain text is only the heading
    // to which the rule's conditions are added.
    if (c.codigo == erroresRecogidaAdmision)
        return TextoReglaAdmision(TextoErrorRecogida(c.codigo), c.regla, reglas, erroresRecogidaCondiciones);
    if (c.codigo > 0 && erroresRecogidaListado("TextoErrorRecogida", c.codigo))
        return TextoErrorRecogida(c.codigo);
    return rsgExcepcionNoControlada.text();
}

QString TextoMuestraErrorDestinoRecogida(const QString& error, const dataset::MemTable& reglas, int numDestino)
{
    const ErroresRecogidaCodigo c = erroresRecogidaLee(error);
    // Here the heading is formatted with the destination number and replaces the table's text for
    // code 3.
    if (c.codigo == erroresRecogidaAdmisionDestino)
        return TextoReglaAdmision(formatMessage(rsErrorAdmisionDestinoRecogida, {QString::number(numDestino)}), c.regla, reglas,
                                  erroresRecogidaCondicionesDestino);
    if (c.codigo > 0 && erroresRecogidaListado("TextoErrorDestinoRecogida", c.codigo))
        return TextoErrorDestinoRecogida(c.codigo, numDestino);
    return rsgExcepcionNoControlada.text();
}

QString TextoMuestraErrorRecFija(int codigo)
{
    if (codigo > 0 && erroresRecogidaListado("TextoErrorRecFija", codigo))
        return TextoErrorRecFija(codigo);
    return rsgExcepcionNoControlada.text();
}

void MuestraErrorRecogida(const QString& error, const dataset::MemTable& reglas)
{
    erroresRecogidaMuestra(TextoMuestraErrorRecogida(error, reglas));
}

void MuestraErrorDestinoRecogida(const QString& error, const dataset::MemTable& reglas, int numDestino)
{
    erroresRecogidaMuestra(TextoMuestraErrorDestinoRecogida(error, reglas, numDestino));
}

// Unlike the pickup and fixed-pickup boxes, this one and the POD box show the lookup's result
// directly, with no listing check and no rule.
void MuestraErrorEstadoRecogida(const QString& codigo) { erroresRecogidaMuestra(TextoErrorEstadoRecogida(erroresRecogidaEntero(codigo))); }

void MuestraErrorPODRecogida(const QString& codigo) { erroresRecogidaMuestra(TextoErrorPODRecogida(erroresRecogidaEntero(codigo))); }

void MuestraErrorRecFija(int codigo) { erroresRecogidaMuestra(TextoMuestraErrorRecFija(codigo)); }

void MuestraErroresRecogida(int intCodErrorOut, int intIdNoAdmOut, const std::optional<RecDestinosOutStructArray>& arrRecDestinosOut,
                            const ContextoErroresRecogida& contexto)
{
    // Does not return after the box: a save can be refused for the pickup and for a destination,
    // and then two boxes appear in turn.
    if (intCodErrorOut != 0) {
        QString texto = QString::number(intCodErrorOut);
        // Code 15 with rule 7 becomes "15 - 7"; any other code goes without the id, even if one
        // came back.
        if (intCodErrorOut == erroresRecogidaAdmision)
            texto += u" - "_s + QString::number(intIdNoAdmOut);
        MuestraErrorRecogida(texto, contexto.reglas);
    }
    if (!arrRecDestinosOut)
        return;
    for (int i = 0; i < arrRecDestinosOut->Count(); ++i) {
        const RecDestinosOutStruct* d = arrRecDestinosOut->ItemAt(i);
        if (!d || d->intCodErrorOut == 0)
            continue;
        QString texto = QString::number(d->intCodErrorOut);
        if (d->intCodErrorOut == erroresRecogidaAdmisionDestino)
            texto += u" - "_s + QString::number(d->intIdNoAdmOut);
        // The callback is optional. It runs before the box, so the panel already stands on the
        // destination while the user reads the message.
        if (contexto.seleccionaDestino)
            contexto.seleccionaDestino(d->intId);
        // The row is found by I_ID, not by the position in the returned array. A closed table or
        // an unknown id leaves it empty, and the number becomes -1.
        const std::optional<int> fila =
            contexto.destinos.isActive() ? contexto.destinos.find(u"I_ID"_s, {core::Variant(d->intId)}) : std::nullopt;
        MuestraErrorDestinoRecogida(texto, contexto.reglas, fila ? *fila + 1 : -1);
        return;
    }
}
