#include "distribution/closing/TfInfCierreReparto.h"

#include "data/AppComCanales.h"
#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "distribution/assignment/RepartidoresAgencia.h"
#include "distribution/prints/TfImprEtiquetas.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/IConsultasService.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColumnaCierreReparto {
    const char* campo;
    const char* titulo;
};

constexpr ColumnaCierreReparto kColumnasRepartos[] = {
    {"V_COD_REP", "Cód. Rep"}, {"V_NOM_REP", "Nom. Rep."}, {"F_REEMBOLSO", "Reembolso"},
    {"I_RETORNOS", "Retorno"}, {"I_ACUSES", "Acuse"},       {"D_FEC_HORA_CIERRE", "Fecha y hora de cierre"},
};

constexpr ColumnaCierreReparto kColumnasPendientes[] = {
    {"V_COD_REP", "Cód. repartidor"},
    {"V_COD_AGE_CARGO", "Age. Cargo"},
    {"V_ALBARAN", "Albarán"},
    {"D_FEC_ENTR", "Fecha de Entrega"},
    {"D_FEC_HORA_ASIG_REP", "Fecha y hora de reparto"},
    {"F_REEMBOLSO", "Reembolso"},
    {"V_REF", "Ref"},
    {"V_REF_2", "Ref2"},
    {"V_REF_3", "Ref3"},
    {"V_COD_TIPO_EST", "Cód. Estado"},
    {"V_DES_EST", "Des. Estado"},
    {"I_BUL", "Total bultos"},
    {"V_BUL_TRAZADOS", "Trazados por rep"},
    {"I_BUL_TRAZADOS", "Total bultos trazados"},
    {"Bultos cerrados", "Bultos cerrados"},
    {"Total bultos cerardos", "Total bultos cerrados"},
    {"V_NOM_ORI", "Remitente"},
    {"V_NOM_DES", "Destinatario"},
    {"V_DIR_DES", "Dirección"},
    {"V_POB_DES", "Población"},
    {"V_CP_DES", "C.Postal"},
    {"V_COD_TIPO_INC", "Cód. Últ. Incidencia"},
    {"V_DES_TIPO_INC", "Desc. Últ. Incidencia"},
};

// The date-time column tag of the grids.
constexpr int TagFechaHoraCierre = 7;

} // namespace

TfInfCierreReparto::TfInfCierreReparto(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfCierreReparto"_s);
    setWindowTitle(u"Informe de cierre de reparto"_s);
    creaFiltros();
    creaRejillas();
    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                                 {{u"bbtnMarcaRepCerrado"_s, u"Marca repartidor cerrado"_s}, {u"bbtnEnvios"_s, u"Ir a envío"_s}});
    // The action behind the button and the courier grid's double click.
    auto* marca = new QAction(u"Marca repartido cerrado"_s, this);
    marca->setObjectName(u"acMarcaRepCerrado"_s);
    addAction(marca);
    connect(marca, &QAction::triggered, this, [this] { EjecutaComando([this] { acMarcaRepCerradoExecute(); }); });
    connect(barmngOtros, &widgets::BarManager::triggered, this, [this, marca](const QString& name) {
        if (name == u"bbtnMarcaRepCerrado")
            marca->trigger();
        else if (name == u"bbtnEnvios")
            EjecutaComando([this] { acIrEnvioExecute(); });
    });
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

TfInfCierreReparto::~TfInfCierreReparto()
{
    for (dataset::MemTable* tabla : {m_repartos, m_pendientes, m_informe})
        if (tabla && tabla->isActive())
            tabla->close();
}

void TfInfCierreReparto::creaFiltros()
{
    auto* fila = new QHBoxLayout(pnFiltro());
    auto* repartidores = new QVBoxLayout;
    const ListaConTodos lista = ListaConTodos::Nueva(pnFiltro(), *repartidores, u"chlbRep"_s, u"chbRep"_s, u"Todos"_s);
    chbRep = lista.todos;
    chlbRep = lista.lista;
    chbVerAnteriores = new QCheckBox(u"Ver pendientes de cerrar anteriores"_s, pnFiltro());
    chbVerAnteriores->setObjectName(u"chbVerAnteriores"_s);
    repartidores->addWidget(chbVerAnteriores);
    fila->addLayout(repartidores, 1);

    pnEnvio = new PanelEnvioLeido(*this, pnFiltro(), u"lbTipoCierre"_s, [this] { meEnvioEnter(); });
    meEnvio = pnEnvio->meEnvio;
    bImprimir = pnEnvio->bImprimir;
    lbEnvioLeido = pnEnvio->lbEnvioLeido;
    lbTipoCierre = pnEnvio->lbTipo;
    lbMensaje = pnEnvio->lbMensaje;
    lbMensajeError = pnEnvio->lbMensajeError;
    fila->addWidget(pnEnvio, 2);
}

void TfInfCierreReparto::creaRejillas()
{
    m_repartos = &fcdmConsultas->tbInfCierreReparto;
    m_pendientes = &fcdmConsultas->tbInfCierreRepartoPendientes;
    m_informe = &fcdmConsultas->tbInfCierreRepartoPendientesReport;

    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_repartos);
    for (const ColumnaCierreReparto& c : kColumnasRepartos) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), campo == u"D_FEC_HORA_CIERRE" ? TagFechaHoraCierre : 0);
    }
    vista->setFooterSummary(vista->columnByField(u"F_REEMBOLSO"_s), widgets::SummaryKind::Sum, u"Total reembolsos: ,0.00 €"_s);
    vista->setFooterSummary(vista->columnByField(u"I_RETORNOS"_s), widgets::SummaryKind::Sum, u"Total retornos: 0"_s);
    vista->setFooterSummary(vista->columnByField(u"I_ACUSES"_s), widgets::SummaryKind::Sum, u"Total acuses: 0"_s);
    vista->setCellDoubleClickHandler([this] { accion(u"acMarcaRepCerrado"_s)->trigger(); });

    grInfRepartosPendientes = new widgets::Grid(pnRejillas());
    grInfRepartosPendientes->setObjectName(u"grInfRepartosPendientes"_s);
    grdInfRepartosPendientes = new widgets::GridTableView;
    grdInfRepartosPendientes->setObjectName(u"grdInfRepartosPendientes"_s);
    grdInfRepartosPendientes->setFilterRowVisible(true);
    grInfRepartosPendientes->addLevel(grdInfRepartosPendientes, u"grlInfRepartosPendientes"_s);
    pnRejillas()->layout()->addWidget(grInfRepartosPendientes);
    grdInfRepartosPendientes->setTable(m_pendientes);
    for (const ColumnaCierreReparto& c : kColumnasPendientes) {
        const QString campo = QString::fromUtf8(c.campo);
        grdInfRepartosPendientes->addColumn(u"grdInfRepartosPendientes"_s + QString(campo).remove(u' '), campo, QString::fromUtf8(c.titulo));
    }
    grdInfRepartosPendientes->setFooterSummary(grdInfRepartosPendientes->columnByField(u"V_ALBARAN"_s), widgets::SummaryKind::Count,
                                               u"Total de envíos: 0"_s);
    grdInfRepartosPendientes->setFooterSummary(grdInfRepartosPendientes->columnByField(u"I_BUL"_s), widgets::SummaryKind::Sum,
                                               u"Total de bultos: ,0"_s);
    grdInfRepartosPendientes->setFooterSummary(grdInfRepartosPendientes->columnByField(u"I_BUL_TRAZADOS"_s), widgets::SummaryKind::Sum,
                                               u"Total bultos trazados: ,0"_s);
}

void TfInfCierreReparto::FormCreate()
{
    TfInfBase::FormCreate();
    dataset::MemTable& repartidores = fcdmConsultas->tbConsRepartidores;
    RepartidoresDeLaAgencia(repartidores);
    chbRep->setChecked(true);
    ListaConTodos{nullptr, chbRep, chlbRep}.Carga(repartidores, u"V_NOM"_s);
    GuardaListaChequeo(*chlbRep, QString(), DirectorioUsuario(u"ini"_s));
    chbVerAnteriores->setChecked(false);
}

void TfInfCierreReparto::FormShow()
{
    TfInfBase::FormShow();
    pnEnvio->limpia();
}

void TfInfCierreReparto::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString marcar = u"[Espacio] Marcar/Desmarcar"_s;
    const QString fin = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(chbVerAnteriores, marcar + u", "_s + fin);
    setAyudaTeclado(chbRep, marcar + u", "_s + fin);
    setAyudaTeclado(chlbRep, marcar + u", [Esc] Cerrar"_s);
}

void TfInfCierreReparto::bbtnAplicarFiltroClick()
{
    meEnvio->setEnabled(false);
    const auto habilita = qScopeGuard([this] {
        chlbRep->setEnabled(true);
        meEnvio->setEnabled(true);
    });
    TfInfBase::bbtnAplicarFiltroClick();
    if (!chbRep->isChecked() && chlbRep->checkedCodes().isEmpty()) {
        MuestraMensaje(rsgError, u"Debe indicar al menos un repartidor"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (chbRep->isChecked())
        chlbRep->setEnabled(false);
    const QString texto = TextoJSONFiltros();

    grdInfBase()->beginUpdate();
    grdInfRepartosPendientes->beginUpdate();
    const auto repinta = qScopeGuard([this] {
        grdInfRepartosPendientes->endUpdate();
        grdInfBase()->endUpdate();
    });
    for (dataset::MemTable* tabla : {m_repartos, m_pendientes, m_informe})
        if (tabla->isActive())
            tabla->close();
    std::optional<QByteArray> repartos, pendientes, informe;
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->InfCierreReparto(texto, repartos, pendientes, informe);
    CargaTablaDeStream(*m_repartos, repartos.value_or(QByteArray()));
    CargaTablaDeStream(*m_pendientes, pendientes.value_or(QByteArray()));
    CargaTablaDeStream(*m_informe, informe.value_or(QByteArray()));
}

void TfInfCierreReparto::meEnvioEnter()
{
    if (!m_repartos->isActive())
        return;
    const int filaRepartos = grdInfBase()->focusedRow();
    const int filaPendientes = grdInfRepartosPendientes->focusedRow();
    const std::optional<TCodigoBulto> bulto = pnEnvio->leeBulto();
    if (!bulto)
        return;
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodAgeCargo"_s, bulto->AgeCargo);
    AnadeParametro(entrada, u"vAlbaran"_s, bulto->Albaran);
    AnadeParametro(entrada, u"vBul"_s, bulto->Bulto);
    AnadeParametro(entrada, u"vCodUsu"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"vCodAgeUsu"_s, SesionActiva.CodAgenciaLogin);
    const TResultadoCierre r = TResultadoCierre::DeSalida(EjecutaProcedimiento(u"PA_CIERRE_REPARTO"_s, std::move(entrada)));
    pnEnvio->muestraCierre(PanelCierre(r, meEnvio->text(), bulto->Bulto), *bulto, [this] { bbtnAplicarFiltroClick(); });
    if (filaRepartos >= 0 && filaRepartos < grdInfBase()->rowCount())
        grdInfBase()->setFocusedRow(filaRepartos);
    else if (grdInfBase()->rowCount() > 0)
        grdInfBase()->setFocusedRow(0);
    if (filaPendientes >= 0 && filaPendientes < grdInfRepartosPendientes->rowCount())
        grdInfRepartosPendientes->setFocusedRow(filaPendientes);
    else if (grdInfRepartosPendientes->rowCount() > 0)
        grdInfRepartosPendientes->setFocusedRow(0);
    meEnvio->setFocus(Qt::OtherFocusReason);
}

void TfInfCierreReparto::acMarcaRepCerradoExecute()
{
    if (!m_repartos->isActive() || m_repartos->recordCount() == 0)
        return;
    const QString pregunta = PreguntaRepartidorCerrado(m_repartos->value(u"F_REEMBOLSO"_s).toDouble(),
                                                       m_repartos->value(u"I_ACUSES"_s).toInt(), m_repartos->value(u"I_RETORNOS"_s).toInt());
    if (MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodRep"_s, m_repartos->value(u"V_COD_REP"_s).toString());
    AnadeParametro(entrada, u"vCodAge"_s, SesionActiva.CodAgencia);
    AnadeParametro(entrada, u"vCodUsuGraba"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"bActualiza"_s, 1);
    const int codigo = ValorParametro(EjecutaProcedimiento(u"PA_MARCA_REPARTIDOR_CERRADO"_s, std::move(entrada)), u"iCodErrorOut").toInt();
    if (codigo != 0) {
        MuestraMensaje(rsgError, TextoErrorMarcaRepCerrado(codigo), MB_ICONERROR, MB_OK);
        return;
    }
    bbtnAplicarFiltroClick();
}

void TfInfCierreReparto::acIrEnvioExecute()
{
    if (!m_pendientes->isActive() || m_pendientes->recordCount() == 0)
        return;
    AbreEnvio(m_pendientes->value(u"V_COD_AGE_CARGO"_s).toString(), m_pendientes->value(u"V_COD_AGE_ORI"_s).toString(),
              m_pendientes->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfCierreReparto::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    QStringList codigos;
    if (m_repartos->isActive()) {
        const int campo = m_repartos->fieldIndex(u"V_COD_REP"_s);
        for (int fila : grdInfBase()->selectedRows())
            codigos << m_repartos->valueAt(grdInfBase()->tablePositionOfRow(fila), campo).toString();
    }
    // An empty list would print nothing meaningful.
    if (codigos.isEmpty()) {
        MuestraMensaje(rsgInformacion, u"Debe seleccionar al menos un repartidor"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    const QString filtroPrevio = m_informe->filter();
    const bool filtradoPrevio = m_informe->isFiltered();
    m_informe->setFilter(FiltroInformeCierre(codigos, SesionActiva.TipoUsuario, SesionActiva.CodAgencia));
    m_informe->setFiltered(true);
    const QString indice = m_repartos->indexFieldNames();
    m_repartos->setIndexFieldNames(u"V_COD_REP"_s);
    const auto restaura = qScopeGuard([this, indice, filtroPrevio, filtradoPrevio] {
        m_repartos->setIndexFieldNames(indice);
        m_informe->setFilter(filtroPrevio);
        m_informe->setFiltered(filtradoPrevio);
    });
    const QString clave = u"InfCierreRepart"_s;
    CargaInforme(clave, 0, false);
    ImprimeInforme(clave, grdInfRepartosPendientes, 0, false, true, true, false);
}
