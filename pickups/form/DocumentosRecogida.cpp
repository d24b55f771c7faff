/*
 * Shows the documents of one pickup, reusing the open table when it already holds them.
 */
#include "pickups/form/DocumentosRecogida.h"

#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

std::optional<int> AbreDocumentosRecogida(const TfFormBase& formulario, dataset::MemTable& documentos, const QString& codigo)
{
    if (codigo.isEmpty() || !RegistroVentanas::global().registro(u"TfManRecDocDig"_s))
        return std::nullopt;
    const QString parametro = u"V_COD_REC"_s;
    // A missing parameter is compared as an empty Variant, so a table left open without one is
    // closed too and read again for this code.
    if (documentos.isActive() && documentos.param(parametro).value_or(core::Variant()).toString() != codigo)
        documentos.close();
    documentos.setParam(parametro, codigo);
    if (!documentos.isActive())
        documentos.open();
    return AbreModalRegistrada(u"TfManRecDocDig"_s, formulario, {});
}
