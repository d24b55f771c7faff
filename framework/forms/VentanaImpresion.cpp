/*
 * Gives print windows their shared key helps and their group of sorting check boxes. Both
 * functions work on widgets the caller passes or receives, and keep no state of their own.
 */
#include "framework/forms/VentanaImpresion.h"

#include "base/gorbStrs.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

void AyudasImpresion(TfFormBase& form, std::initializer_list<widgets::DateEdit*> fechas, std::initializer_list<QWidget*> marcas,
                     QPushButton* imprimir, QPushButton* cierra)
{
    for (widgets::DateEdit* fecha : fechas)
        form.setAyudaTeclado(fecha, u"[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    for (QWidget* marca : marcas)
        form.setAyudaTeclado(marca, u"[Espacio] Marcar/Desmarcar"_s);
    form.setAyudaTeclado(imprimir, u"[Intro] Imprimir, "_s + rsgTeclasCerrar.text());
    form.setAyudaTeclado(cierra, u"[Intro, Esc] Cerrar"_s);
}

// The group belongs to padre and the boxes to the group, so the returned pointers last only as
// long as it does. The caller places the group in its own layout. porFila must be above zero, as
// it divides.
QList<QCheckBox*> CreaCajasOrden(QWidget* padre, const QList<CajaOrden>& cajas, int porFila, QGroupBox*& grupo)
{
    grupo = new QGroupBox(u" Ordenar por "_s, padre);
    grupo->setObjectName(u"gbOrdenar"_s);
    auto* rejilla = new QGridLayout(grupo);
    QList<QCheckBox*> out;
    for (const CajaOrden& c : cajas) {
        auto* caja = new QCheckBox(c.texto, grupo);
        caja->setObjectName(c.nombre);
        // The number of boxes so far gives the cell: with porFila 3, the fifth box has index 4 and
        // goes to row 1, column 1.
        rejilla->addWidget(caja, int(out.size()) / porFila, int(out.size()) % porFila);
        out.append(caja);
    }
    return out;
}
