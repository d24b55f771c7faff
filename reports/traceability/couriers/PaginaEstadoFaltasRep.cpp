/*
 * Lays out two tick boxes beside a list of states and reads them back into the filter. The boxes
 * work as a pair through pulsado, and the list gets its items from CopiaEstados, so the last-state
 * list must be loaded before it is copied.
 */
#include "reports/traceability/couriers/PaginaEstadoFaltasRep.h"

#include "platform/widgets/CheckList.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>

using namespace Qt::Literals::StringLiterals;

namespace trazarep {

PaginaEstadoFaltasRep::PaginaEstadoFaltasRep(QWidget* padre) : PaginaFormulario(u"tsEstado"_s, u"&Estado"_s, padre)
{
    auto* fila = new QHBoxLayout(this);
    auto* cajas = new QVBoxLayout;
    chbEstadoPasado = new QCheckBox(u"Haya pasado por"_s, this);
    chbEstadoPasado->setObjectName(u"chbEstadoPasado"_s);
    chbEstadoNoPasado = new QCheckBox(u"No haya pasado por"_s, this);
    chbEstadoNoPasado->setObjectName(u"chbEstadoNoPasado"_s);
    cajas->addWidget(chbEstadoPasado);
    cajas->addWidget(chbEstadoNoPasado);
    cajas->addStretch(1);
    fila->addLayout(cajas);
    chlbEstadoPasado = new widgets::CheckList(this);
    chlbEstadoPasado->setObjectName(u"chlbEstadoPasado"_s);
    chlbEstadoPasado->setEnabled(false);
    fila->addWidget(chlbEstadoPasado, 1);
    // Qt emits clicked on a user's click and not on setChecked, so pulsado can untick the other
    // box without being called again for it.
    connect(chbEstadoPasado, &QCheckBox::clicked, this, [this] { pulsado(chbEstadoPasado, chbEstadoNoPasado); });
    connect(chbEstadoNoPasado, &QCheckBox::clicked, this, [this] { pulsado(chbEstadoNoPasado, chbEstadoPasado); });
}

// Clicking a ticked box again leaves both clear and the list disabled; clicking the other box
// moves the tick and keeps the list enabled.
void PaginaEstadoFaltasRep::pulsado(QCheckBox* caja, QCheckBox* otra)
{
    otra->setChecked(false);
    chlbEstadoPasado->setEnabled(caja->isChecked());
}

void PaginaEstadoFaltasRep::CopiaEstados(const widgets::CheckList& ultimo)
{
    // Cleared first, so a second copy does not repeat the items.
    chlbEstadoPasado->clearItems();
    for (int i = 0; i < ultimo.itemCount(); ++i)
        chlbEstadoPasado->addItem(ultimo.itemCode(i), ultimo.itemText(i), false);
}

void PaginaEstadoFaltasRep::Lee(FiltroInfFaltasTrazRep& filtro) const
{
    filtro.paso = chbEstadoPasado->isChecked()     ? PasoEstadoFaltasRep::Haya
                  : chbEstadoNoPasado->isChecked() ? PasoEstadoFaltasRep::NoHaya
                                                   : PasoEstadoFaltasRep::Ninguno;
    // Read even with neither box ticked; ConsultaInfFaltasTrazRep ignores the codes while paso is
    // Ninguno.
    filtro.estadosPaso = chlbEstadoPasado->checkedCodes();
}

} // namespace trazarep
