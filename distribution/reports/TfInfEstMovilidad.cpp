#include "distribution/reports/TfInfEstMovilidad.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "distribution/reports/ModeloInfEstMovilidad.h"
#include "framework/forms/PaginaAgenciasEst.h"
#include "distribution/reports/PaginaFechasEstMov.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColumnaEstMov {
    const char* campo;
    const char* titulo;
    int tag;
};

constexpr ColumnaEstMov kColumnasEstMov[] = {
    {"V_COD_AGE_DES", "Cód. agencia destino", 0},
    {"V_NOM_AGE_DES", "Nom. agencia destino", 0},
    {"I_TOTAL_ENVIOS_ENT", "Total envios entregados", 0},
    {"I_TOTAL_ENVIOS_ENT_REP", "Total envíos ent. rep.", 0},
};

constexpr ColumnaEstMov kColumnasEstMovDet[] = {
    {"V_COD_AGE_CARGO", "Cód. agencia cargo", 0},
    {"V_NOM_AGE_CARGO", "Nom. agencia cargo", 0},
    {"V_COD_AGE_ORI", "Cód. agencia origen", 0},
    {"V_NOM_AGE_ORI", "Nom. agencia origen", 0},
    {"V_COD_AGE_DES", "Cód. agencia destino", 0},
    {"V_NOM_AGE_DES", "Nom. agencia destino", 0},
    {"V_ENVIO", "Envío", 0},
    {"D_FEC_ENTR", "Fecha entrega", widgets::ColumnTag::FechaHora},
    {"F_PESO", "Peso", 0},
    {"I_BUL", "Bultos", 0},
    {"F_REEMBOLSO", "Reembolso", widgets::ColumnTag::Moneda},
    {"F_PORTE_DEB", "Portes debidos", widgets::ColumnTag::Moneda},
    {"V_COD_TIPO_EST", "Último estado", 0},
    {"V_DES_TIPO_EST", "Des. último estado", 0},
    {"V_COD_TIPO_SERV", "Cód. tipo servicio", 0},
    {"V_DES_TIPO_SERV", "Des. tipo servicio", 0},
    {"V_COD_REP_ALTA", "Cód. repartidor", 0},
    {"V_NOM_REP_ALTA", "Nom. repartidor", 0},
};

const QString kInformeEstMov = u"InfEstMov"_s;
const QString kTeclasEstMov = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfInfEstMovilidad::TfInfEstMovilidad(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfEstMovilidad"_s);
    setWindowTitle(u"Informe de estadísticas de movilidad"_s);
    m_modelo = new ModeloInfEstMovilidad(fcdmConsultas->tbEstMovilidad, fcdmConsultas->tbEstMovilidadDet, this);

    auto* fila = new QHBoxLayout(pnFiltro());
    pcFiltros = new QTabWidget(pnFiltro());
    pcFiltros->setObjectName(u"pcFiltros"_s);
    m_fechas = new distribucion::PaginaFechasEstMov(pcFiltros);
    m_agencias = new PaginaAgenciasEst({*this, true}, pcFiltros);
    for (PaginaFormulario* p : std::initializer_list<PaginaFormulario*>{m_fechas, m_agencias})
        p->AnadeA(*pcFiltros);
    fila->addWidget(pcFiltros, 1);
    creaRejillas();
    m_grafico = new GraficoEstadistica(*grInfBase(), *grdInfBase(), *pnRejillas(), *pnFiltro(), u"V_COD_AGE_DES"_s,
                                       {u"I_TOTAL_ENVIOS_ENT"_s, u"I_TOTAL_ENVIOS_ENT_REP"_s});

    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{u"bbtnVerGrafico"_s, u"Ver gráfico"_s},
                              {u"bbtnConfPagina"_s, u"Configuración de página"_s},
                              {u"bbtnVistaPrevia"_s, u"Vista previa de la impresión"_s},
                              {u"bbtnConfigDoc"_s, u"Configuración del documento"_s},
                              {u"bbtnIrEnvio"_s, u"Ir a envío"_s}});
    connect(m_otros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = m_otros->action(nombre);
        if (!boton->isVisible() || !boton->isEnabled())
            return;
        if (nombre == u"bbtnVerGrafico")
            EjecutaComando([this] { bbtnVerGraficoClick(); });
        else if (nombre == u"bbtnConfPagina")
            EjecutaComando([this] { m_grafico->ConfiguraPagina(this); });
        else if (nombre == u"bbtnVistaPrevia")
            EjecutaComando([this] { m_grafico->VistaPrevia(this); });
        else if (nombre == u"bbtnConfigDoc")
            EjecutaComando([this] { m_grafico->ConfiguraDocumento(this); });
        else if (nombre == u"bbtnIrEnvio")
            EjecutaComando([this] { acIrEnvioExecute(); });
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
    grdInfBaseDet->setCellDoubleClickHandler([this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
    // The chart's own print settings act on its tab alone.
    const auto sigueGrafico = [this] {
        for (const QString& boton : {u"bbtnConfPagina"_s, u"bbtnVistaPrevia"_s, u"bbtnConfigDoc"_s})
            m_otros->action(boton)->setEnabled(m_grafico->Mostrado());
    };
    sigueGrafico();
    connect(grInfBase(), &widgets::Grid::activeLevelChanged, this, sigueGrafico);
}

void TfInfEstMovilidad::creaRejillas()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Resumen());
    for (const ColumnaEstMov& c : kColumnasEstMov) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_DES"_s), widgets::SummaryKind::Count, u"Total: 0 agencia/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de agencias: 0"_s);
    for (const QString& campo : {u"I_TOTAL_ENVIOS_ENT"_s, u"I_TOTAL_ENVIOS_ENT_REP"_s}) {
        widgets::GridColumn* columna = vista->columnByField(campo);
        vista->setFooterSummary(columna, widgets::SummaryKind::Sum);
        vista->addGroupSummary(columna, widgets::SummaryKind::Sum);
    }

    grdInfBaseDet = new widgets::GridTableView;
    grdInfBaseDet->setObjectName(u"grdInfBaseDet"_s);
    grdInfBaseDet->setTable(&m_modelo->Detalle());
    // The detail's columns are as wide as their captions at least: the first rows fit the summary's alone.
    const QFontMetrics titulos(grdInfBaseDet->header()->font());
    for (const ColumnaEstMov& c : kColumnasEstMovDet) {
        const QString campo = QString::fromUtf8(c.campo);
        const QString titulo = QString::fromUtf8(c.titulo);
        widgets::GridColumn* columna = grdInfBaseDet->addColumn(u"grdInfBaseDet"_s + campo, campo, titulo, c.tag);
        columna->setVisible(campo != u"V_COD_AGE_DES" && campo != u"V_NOM_AGE_DES");
        columna->setWidth(qMax(columna->width(), titulos.horizontalAdvance(titulo) + 16));
    }
    grlInfBaseDet = grInfBase()->addLevel(grdInfBaseDet, u"grlInfBaseDet"_s, u"Envíos"_s, grlInfBase());
}

void TfInfEstMovilidad::FormCreate()
{
    TfInfBase::FormCreate();
    m_agencias->Carga();
}

void TfInfEstMovilidad::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
    pcFiltros->setCurrentWidget(m_fechas);
}

void TfInfEstMovilidad::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasEstMov);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kTeclasEstMov);
    setAyudaTeclado(m_agencias->chbTodas(), u"[Espacio] Marcar/Desmarcar, "_s + kTeclasEstMov);
    setAyudaTeclado(m_agencias->chlbLista(), u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s);
    setAyudaTeclado(grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Ir a envío, [Esc] Cerrar"_s);
}

void TfInfEstMovilidad::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(m_agencias->chbTodas(), {u"checked"_s});
}

void TfInfEstMovilidad::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    m_grafico->Oculta();
    dataset::MemTable& resumen = m_modelo->Resumen();
    resumen.disableControls();
    // The summary's controls come back on every way out, a failing fetch included.
    const std::unique_ptr<dataset::MemTable, void (*)(dataset::MemTable*)> habilita(&resumen, [](dataset::MemTable* t) { t->enableControls(); });
    FiltroInfEstMovilidad& filtro = m_modelo->Filtro();
    m_fechas->Lee(filtro);
    const SeleccionConTodos agencias = m_agencias->Seleccion();
    filtro.todasAgencias = agencias.todos;
    filtro.agencias = agencias.codigos;
    const QueryFragment consulta = m_modelo->Consulta();
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    m_modelo->setTextosInforme({m_fechas->TextoFecha(), m_fechas->TextoDesde(), m_fechas->TextoHasta()});
    m_modelo->Aplica(consulta);
}

void TfInfEstMovilidad::bbtnVerGraficoClick()
{
    m_grafico->Muestra();
}

void TfInfEstMovilidad::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    const dataset::MemTable& resumen = m_modelo->Resumen();
    if (!resumen.isActive() || resumen.isEmpty())
        return;
    if (m_grafico->Mostrado()) {
        m_grafico->Imprime(this);
        return;
    }
    const ModeloInfEstMovilidad::Textos& textos = m_modelo->TextosInforme();
    CargaInforme(kInformeEstMov, 0, false);
    AsignaTextoInforme(u"mMemoFecha"_s, textos.fecha);
    AsignaTextoInforme(u"mMemoDesde"_s, textos.desde);
    AsignaTextoInforme(u"mMemoHasta"_s, textos.hasta);
    ImprimeInforme(kInformeEstMov, grdInfBase(), 0, false, true, true, false);
}

void TfInfEstMovilidad::acIrEnvioExecute()
{
    const dataset::MemTable& detalle = m_modelo->Detalle();
    if (!detalle.isActive() || detalle.isEmpty())
        return;
    // The shipment's key: its charge and origin branches and the delivery note, the last ten characters of V_ENVIO.
    AbreEnvio(detalle.value(u"V_COD_AGE_CARGO"_s).toString(), detalle.value(u"V_COD_AGE_ORI"_s).toString(),
              detalle.value(u"V_ENVIO"_s).toString().mid(12, 10), TModoApertura::moaEnvio, u"tsEnvio"_s);
}
