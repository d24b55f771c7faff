/*
 * Shows rejected incidents in a read-only table, one row for each element of the array. The
 * constructor builds the empty table and the close button, and setArrInciOutRej fills the rows
 * afterwards, turning each error code into a readable message.
 */
#include "reports/TfEnvMarcaActuInciError.h"

#include "service/ErrorText.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfEnvMarcaActuInciError::TfEnvMarcaActuInciError(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvMarcaActuInciError"_s);
    setWindowTitle(u"Información sobre solucionar actuaciones"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    // The six columns, the header labels and the cell list in setArrInciOutRej share one order, so
    // a new column has to be added in all three.
    grdIncidencias = new QTableWidget(0, 6, contenido);
    grdIncidencias->setObjectName(u"grdIncidencias"_s);
    grdIncidencias->setHorizontalHeaderLabels(
        {u"Ag. cargo"_s, u"Ag. origen"_s, u"Albarán"_s, u"Incidencia"_s, u"Tipo"_s, u"Error"_s});
    grdIncidencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIncidencias->horizontalHeader()->setStretchLastSection(true);
    columna->addWidget(grdIncidencias);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    connect(bCerrar, &QPushButton::clicked, this, &QDialog::accept);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);
    resize(620, 320);
}

void TfEnvMarcaActuInciError::setArrInciOutRej(const EnvIncidenciasMarcaActuStructArray& rechazadas)
{
    // The rows must exist before setItem can place cells in them. A second call with a shorter
    // array also drops the surplus rows, and an empty array leaves the table empty.
    grdIncidencias->setRowCount(rechazadas.Count());
    for (int i = 0; i < rechazadas.Count(); ++i) {
        const EnvIncidenciasMarcaActuStruct& r = *rechazadas.ItemAt(i);
        const QString error = contract::ErrorText::of(u"MantenimientosService", u"MarcaActuacionesSolucionadasEnvio",
                                            u"arrEnvIncidenciasOut[].intCodError", r.intCodError)
                                  .text();
        const QStringList celdas{r.strCodAgeCargo, r.strCodAgeOri, r.strAlbaran, QString::number(r.intIdInci), r.strCodTipoInci, error};
        // The table takes ownership of each item and deletes the one it replaces.
        for (int c = 0; c < celdas.size(); ++c)
            grdIncidencias->setItem(i, c, new QTableWidgetItem(celdas[c]));
    }
}
