/*
 * Lets the user filter shipments, mark rows and report the marked ones in a single service call.
 * Three filter pages write into one filter structure, the resulting fragment becomes the AddSQL
 * parameter of a table of the data module, and the command object m_comun adds the marking, the
 * button bar and the jump to a shipment. The marks are reset after each opening of the table.
 * After a communication the table is reopened with the parameter of the last applied filter.
 */
#include "reports/incidents/communication/TfInfComunicacionPenEmision.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/incidents/communication/ComandosComunicacion.h"
#include "reports/incidents/communication/OperacionComunicacion.h"
#include "reports/incidents/communication/PaginasInfComunicacionPenEmision.h"
#include "service/EnviosStructArray.h"
#include "service/IMantenimientosService.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace comunicaciones;

namespace {

constexpr ColumnaComunicacion kColumnasPenEmision[] = {
    {u"CB_MARCAR", u"Marcar"},
    {u"V_COD_AGE_CARGO", u"Agencia cargo"},
    {u"V_COD_AGE_ORI", u"Agencia origen"},
    {u"V_ALBARAN", u"Albarán"},
    {u"V_COD_TIPO_SERV", u"Cód. tipo servicio"},
    {u"V_DES_TIPO_SERV", u"Descripción tipo servicio"},
    {u"V_COD_CLI", u"Cód. cliente"},
    {u"V_NOM_CLI", u"Nombre cliente"},
    {u"V_REF", u"Referencia"},
    {u"V_NOM_ORI", u"Remitente"},
    {u"V_NOM_DES", u"Destinatario"},
    {u"V_COD_TIPO_EST", u"Cód. tipo estado"},
    {u"V_DES_TIPO_EST", u"Descripción tipo estado"},
    {u"I_BUL", u"Bultos"},
    {u"F_PESO_ORI", u"Peso origen"},
};

constexpr auto kComunicarPenEmision = u"bbtnComunicarPenEmision";
// CargaAyudasTeclado joins these two pieces for the dates and the customers; the grid and the
// delivery notes take only the first one, with an ending of their own.
const QString kIrEnvioPenEmision = u"[F9] Ir a envío asociado"_s;
const QString kSiguientePenEmision = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfInfComunicacionPenEmision::TfInfComunicacionPenEmision(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfComunicacionPenEmision"_s);
    setWindowTitle(u"Comunicación pendiente de emisión"_s);
    setMinimumSize(756, 566);

    auto* fila = new QHBoxLayout(pnFiltro());
    m_fechas = new PaginaFechasPenEmision(pnFiltro());
    m_clientes = new PaginaClientesPenEmision(pnFiltro());
    m_albaranes = new PaginaAlbaranesPenEmision(pnFiltro());
    fila->addWidget(m_fechas);
    fila->addWidget(m_clientes);
    fila->addWidget(m_albaranes);
    fila->addStretch(1);

    // fcdmConsultas must already exist here, because Tabla() goes through it. Marcado(),
    // Comandos() and the button handlers go through m_comun, so nothing may use them before this
    // line has run.
    m_comun = std::make_unique<ComandosComunicacion>(*this, Tabla(), kColumnasPenEmision, QString::fromUtf16(kComunicarPenEmision),
                                                     u"Comunicar pendiente de emisión"_s, [this] { bbtnComunicarPenEmisionClick(); });
    barmngOtros = m_comun->Barra();
    // A double click (Enter) marks or unmarks the row.
    grdInfBase()->setCellDoubleClickHandler([this] { EjecutaComando([this] { grdInfBaseCellDblClick(); }); });
}

// Defined here, where ComandosComunicacion is a complete type: the header only declares it, and
// the unique_ptr could not delete it there.
TfInfComunicacionPenEmision::~TfInfComunicacionPenEmision() = default;

MarcadoRejilla& TfInfComunicacionPenEmision::Marcado() const
{
    return m_comun->Marcado();
}

ComandosFormulario& TfInfComunicacionPenEmision::Comandos() const
{
    return m_comun->Comandos();
}

dataset::MemTable& TfInfComunicacionPenEmision::Tabla() const
{
    return fcdmConsultas->tbInfComunicacionPenEmision;
}

void TfInfComunicacionPenEmision::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
}

void TfInfComunicacionPenEmision::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    m_comun->CompruebaPermisos();
}

void TfInfComunicacionPenEmision::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(grInfBase(), kIrEnvioPenEmision + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    setAyudaTeclado(m_fechas->rgBusqFecha, kIrEnvioPenEmision + u", "_s + kSiguientePenEmision);
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kIrEnvioPenEmision + u", "_s + kSiguientePenEmision);
    setAyudaTeclado(m_clientes->chbClientes, u"[Espacio] Marcar/Desmarcar, "_s + kIrEnvioPenEmision + u", "_s + kSiguientePenEmision);
    for (QLineEdit* albaran : {m_albaranes->meDesdeAlbaran, m_albaranes->meHastaAlbaran})
        setAyudaTeclado(albaran, kIrEnvioPenEmision + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
}

void TfInfComunicacionPenEmision::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    // A delivery note still being typed gets its zeros before it is read.
    for (QLineEdit* albaran : {m_albaranes->meDesdeAlbaran, m_albaranes->meHastaAlbaran})
        PaginaAlbaranesPenEmision::meDesdeAlbaranExit(*albaran);
    // One filter goes through the three pages, each adding what it holds, and the session's user
    // type and agency are passed beside it.
    FiltroInfComunicacionPenEmision filtro;
    m_fechas->Lee(filtro);
    m_albaranes->Lee(filtro);
    m_clientes->Lee(filtro);
    const QueryFragment consulta = ConsultaInfComunicacionPenEmision(filtro, SesionActiva.TipoUsuario, SesionActiva.CodAgencia);
    // A refused filter leaves before the table is touched, so the rows and marks of the previous
    // search stay on screen.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable& t = Tabla();
    // The parameter is set while the table is closed, so the open that follows fetches with the
    // new condition and not with the former one.
    t.close();
    t.setParam(u"AddSQL"_s, consulta.text());
    t.open();
    // The marks belong to the former rows, so they start again with the new ones.
    m_comun->Marcado().Reinicia();
}

void TfInfComunicacionPenEmision::bbtnMarcarTodosClick()
{
    m_comun->MarcarTodos();
}

void TfInfComunicacionPenEmision::grdInfBaseCellDblClick()
{
    m_comun->Marcado().Invierte();
}

void TfInfComunicacionPenEmision::bbtnComunicarPenEmisionClick()
{
    // Without a value nothing is sent, and the list keeps its rows and marks.
    const std::optional<EnviosStructArray> envios = m_comun->Confirmados(QString::fromUtf16(Pregunta));
    if (!envios)
        return;
    dataset::MemTable& t = Tabla();
    ServicioComunicacion().ComunicaPenEmision(envios);
    // The method answers nothing about each shipment: the list is read again, so that only what the
    // server took leaves it and a refused shipment stays, unmarked.
    t.close();
    // AddSQL is not set again, so this open relies on the value left by the last
    // bbtnAplicarFiltroClick: dates or customers changed on the pages since then have no effect
    // until the filter is applied.
    t.open();
    m_comun->Marcado().Reinicia();
}

void TfInfComunicacionPenEmision::acIrEnvioExecute()
{
    m_comun->IrEnvio();
}
