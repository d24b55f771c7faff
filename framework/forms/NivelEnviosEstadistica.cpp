/*
 * Adds a shipment level and a chart bar to a statistics window, and opens or prints from them. The
 * constructor wires the action and the double click to IrEnvio, which reads the detail table's
 * current row through the caller's key function; Imprime picks chart or template. The object is a
 * child of the window and keeps plain references, so the chart and the table must live as long as
 * it is used.
 */
#include "framework/forms/NivelEnviosEstadistica.h"

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/TfInfBase.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtGui/QFontMetrics>

#include <utility>

using namespace Qt::Literals::StringLiterals;

NivelEnviosEstadistica::NivelEnviosEstadistica(TfInfBase& ventana, GraficoEstadistica& grafico, dataset::MemTable& detalle,
                                               const Nombres& nombres, const QList<Columna>& columnas, LeeClave clave,
                                               std::function<void()> verGrafico)
    : QObject(&ventana), m_ventana(ventana), m_grafico(grafico), m_detalle(detalle), m_clave(std::move(clave))
{
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(nombres.vista);
    m_vista->setTable(&detalle);
    // The first rows fit the table level's columns alone: these are as wide as their captions at least.
    const QFontMetrics titulos(m_vista->header()->font());
    for (const Columna& c : columnas) {
        const QString campo = QString::fromUtf8(c.campo);
        const QString titulo = QString::fromUtf8(c.titulo);
        widgets::GridColumn* columna = m_vista->addColumn(nombres.vista + campo, campo, titulo, c.tag);
        // Widens but never narrows: a caption 60 pixels across needs 76, so a column of 50 grows
        // to 76 and one of 100 stays.
        columna->setWidth(qMax(columna->width(), titulos.horizontalAdvance(titulo) + 16));
    }
    m_nivel = ventana.grInfBase()->addLevel(m_vista, nombres.nivel, nombres.tituloNivel, ventana.grlInfBase());

    m_barra = grafico.CreaBarra(ventana, nombres.barra, std::move(verGrafico),
                                {{nombres.botonEnvio, u"Ir a envío"_s, [this] { IrEnvio(); }}});
    // Passing this as context ends the connection with the object.
    connect(ventana.accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { m_ventana.EjecutaComando([this] { IrEnvio(); }); });
    m_vista->setCellDoubleClickHandler([this] { m_ventana.EjecutaComando([this] { IrEnvio(); }); });
}

void NivelEnviosEstadistica::IrEnvio()
{
    // Must precede m_clave, which reads the current row and would have none to read.
    if (!m_detalle.isActive() || m_detalle.isEmpty())
        return;
    const ClaveEnvio clave = m_clave(m_detalle);
    AbreEnvio(clave.ageCargo, clave.ageOri, clave.albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void NivelEnviosEstadistica::Imprime(const QString& informe, const Textos& textos, bool ordenar)
{
    if (m_grafico.Mostrado()) {
        m_grafico.Imprime(&m_ventana);
        return;
    }
    // AsignaTextoInforme is given a memo name but no report, so it depends on the one loaded here:
    // load, fill and print must stay in this order.
    CargaInforme(informe, 0, false);
    AsignaTextoInforme(u"mMemoFecha"_s, textos.fecha);
    AsignaTextoInforme(u"mMemoDesde"_s, textos.desde);
    AsignaTextoInforme(u"mMemoHasta"_s, textos.hasta);
    ImprimeInforme(informe, m_ventana.grdInfBase(), 0, false, true, true, ordenar);
}
