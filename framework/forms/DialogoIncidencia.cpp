/*
 * Shared steps of the incident dialogs: naming who recorded an incident, rebuilding the radio
 * buttons of the reasons and marking actions as read. They act on the tables and widgets passed in
 * and hold no state of their own.
 */
#include "framework/forms/DialogoIncidencia.h"

#include "data/TableOperations.h"
#include "platform/dataset/MemTable.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

QString CaptionTipoAlta(const core::Variant& tipoAlta, const QString& actual)
{
    if (tipoAlta.isEmpty())
        return {};
    static const QStringList captions{u"Repartidor"_s, u"Departamento"_s, u"Cliente"_s, u"Usuario"_s};
    const int tipo = tipoAlta.toInt();
    // With a type of 2 the caption is "Cliente"; a type of 7 keeps the caption passed in.
    return tipo >= 0 && tipo < captions.size() ? captions[tipo] : actual;
}

void CargaMotivos(MemTable& motivos, QGroupBox& grupo, QButtonGroup& botones)
{
    // The list returned by buttons() is a copy, so the group can shrink while the loop runs.
    // Deleting a button also takes it out of the layout.
    for (QAbstractButton* b : botones.buttons()) {
        botones.removeButton(b);
        delete b;
    }
    auto* rejilla = qobject_cast<QGridLayout*>(grupo.layout());
    if (!rejilla)
        rejilla = new QGridLayout(&grupo);
    motivos.close();
    motivos.open();
    const int motivo = motivos.fieldIndex(u"V_MOTIVO"_s);
    const int id = motivos.fieldIndex(u"I_ID"_s);
    for (int i = 0; i < motivos.recordCount(); ++i) {
        auto* b = new QRadioButton(motivos.valueAt(i, motivo).toString(), &grupo);
        b->setObjectName(u"rbMotivo"_s + QString::number(i));
        botones.addButton(b, motivos.valueAt(i, id).toInt());
        // Two to a row: the fifth reason (i = 4) goes to row 2, column 0.
        rejilla->addWidget(b, i / 2, i % 2);
    }
}

void MarcaActuacionesLeidas(MemTable& actuaciones, const QString& usuario, const core::Variant& cuando, const QString& campoIncidencia,
                            const core::Variant& incidencia)
{
    if (!actuaciones.isActive())
        return;
    const int leida = actuaciones.fieldIndex(u"B_LEIDA"_s);
    const int suya = campoIncidencia.isEmpty() ? -1 : actuaciones.fieldIndex(campoIncidencia);
    const QString filtro = actuaciones.filter();
    const bool filtrada = actuaciones.isFiltered();
    // Only a named incident lifts the filter, since its actions may lie outside the view.
    if (suya >= 0)
        actuaciones.setFiltered(false);
    for (int i = 0; i < actuaciones.recordCount(); ++i) {
        if (actuaciones.valueAt(i, leida).toBool() || (suya >= 0 && actuaciones.valueAt(i, suya) != incidencia))
            continue;
        // Rows are read by an index from 0, but record numbers start at 1.
        actuaciones.setRecNo(i + 1);
        EscribeSinRegistrar(actuaciones, {u"B_LEIDA"_s, u"V_COD_USU_LEIDA"_s, u"D_FEC_HORA_LEIDA"_s},
                            {core::Variant(true), core::Variant(usuario), cuando});
    }
    // Compared first, so a filter that did not change is not applied again.
    if (actuaciones.filter() != filtro)
        actuaciones.setFilter(filtro);
    if (actuaciones.isFiltered() != filtrada)
        actuaciones.setFiltered(filtrada);
}
