/*
 * Guarded access to rows for the shipment tab's field rules, plus the launch of list forms and the
 * wiring of code fields. Reads fall back to an empty text or false, and writes are dropped
 * silently outside an edit or insert, so handlers can call them without first checking the table's
 * state.
 */
#include "shipments/form/CamposEnvioComun.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "framework/base/gorbTextos.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace camposenvio {

bool Editable(const MemTable& tabla)
{
    return tabla.isActive() && (tabla.state() == MemTable::State::Edit || tabla.state() == MemTable::State::Insert);
}

QString Texto(const MemTable& tabla, const QString& campo)
{
    // The row test comes first, so the value is read only when there is both a row and a field of
    // that name.
    return TablaConFila(tabla) && tabla.hasField(campo) ? tabla.value(campo).toString() : QString();
}

bool Marca(const MemTable& tabla, const QString& campo)
{
    return TablaConFila(tabla) && tabla.hasField(campo) && tabla.value(campo).toBool();
}

void Escribe(MemTable& tabla, const QString& campo, const core::Variant& valor)
{
    if (Editable(tabla))
        tabla.setValue(campo, valor);
}

QString CodigoAgencia(const QString& texto)
{
    // Trimming before padding keeps typed blanks from counting towards the six characters: " 12 "
    // gives "000012".
    return RellenaIzquierda(texto.trimmed(), u"0"_s, 6);
}

bool EjecutaLista(const QString& clase, MemTable* destino, const QStringList& origen, const QStringList& campos,
                  const QStringList& camposEdits, const QList<QLineEdit*>& edits, const QString& orden, const QString& filtro,
                  bool restaura, const QString& nomMenu, const QString& captionMenu)
{
    const ListFormFactory fabrica = FabricaFormularioLista(clase);
    if (!fabrica)
        return false;
    return SeleccionaRegistro(fabrica, destino, origen, campos, camposEdits, edits, nomMenu, captionMenu, orden, filtro, restaura);
}

void ConectaCodigo(QObject& contexto, widgets::ButtonEdit& codigo, std::function<void()> salida, std::function<void()> lista)
{
    // The form is the connection's context object, so Qt drops the connection when the form is
    // destroyed and the stored handler cannot run after it.
    QObject::connect(&codigo, &widgets::ButtonEdit::exited, &contexto, [salida = std::move(salida)] { TfFormBase::EjecutaComando(salida); });
    QObject::connect(&codigo, &widgets::ButtonEdit::buttonClicked, &contexto, [lista = std::move(lista)](int indice) {
        if (indice == 0)
            TfFormBase::EjecutaComando(lista);
    });
}

} // namespace camposenvio
