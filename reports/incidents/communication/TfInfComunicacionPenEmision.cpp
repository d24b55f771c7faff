#include "reports/incidents/communication/TfInfComunicacionPenEmision.h"

#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/ReportOtherBar.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/incidents/communication/OperacionComunicacion.h"
#include "reports/incidents/communication/PaginasInfComunicacionPenEmision.h"
#include "service/EnviosStructArray.h"
#include "service/IMantenimientosService.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace comunicaciones;

namespace {

struct ColumnaPenEmision {
    const char16_t* campo;
    const char16_t* titulo;
};

constexpr ColumnaPenEmision kColumnasPenEmision[] = {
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

constexpr auto kComunicar = u"bbtnComunicarPenEmision";
const QString kIrEnvioPenEmision = u"[F9] Ir a envío asociado"_s;
const QString kSiguientePenEmision = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfInfComunicacionPenEmision::TfInfComunicacionPenEmision(QWidget* parent) : TfInfBase(parent), m_comandos(new ComandosFormulario(this))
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
    creaRejilla();

    barmngOtros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                                 {{MarcadoRejilla::MarcarTodos.toString(), u"Marcar todos"_s},
                                  {QString::fromUtf16(kComunicar), u"Comunicar pendiente de emisión"_s},
                                  {u"bbtnIrEnvio"_s, u"Ir a envío"_s}});
    m_marcado = std::make_unique<MarcadoRejilla>(*grdInfBase(), *barmngOtros->action(MarcadoRejilla::MarcarTodos.toString()),
                                                 u"CB_MARCAR"_s, m_todosMarcados);
    const auto registra = [this](const QString& nombre, std::function<void()> comando) {
        m_comandos->registra(barmngOtros->action(nombre), std::move(comando));
    };
    registra(MarcadoRejilla::MarcarTodos.toString(), [this] { bbtnMarcarTodosClick(); });
    registra(QString::fromUtf16(kComunicar), [this] { bbtnComunicarPenEmisionClick(); });
    registra(u"bbtnIrEnvio"_s, [this] { acIrEnvioExecute(); });
    // F9 presses the button, which runs only while visible and enabled.
    m_comandos->registra(accion(u"acIrEnvio"_s), [this] { m_comandos->pulsa(u"bbtnIrEnvio"_s); });
}

TfInfComunicacionPenEmision::~TfInfComunicacionPenEmision() = default;

dataset::MemTable& TfInfComunicacionPenEmision::Tabla() const
{
    return fcdmConsultas->tbInfComunicacionPenEmision;
}

void TfInfComunicacionPenEmision::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&Tabla());
    for (const ColumnaPenEmision& c : kColumnasPenEmision) {
        const QString campo = QString::fromUtf16(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf16(c.titulo));
    }
    widgets::GridColumn* cargo = vista->columnByField(u"V_COD_AGE_CARGO"_s);
    vista->setFooterSummary(cargo, widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(cargo, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    vista->setCellDoubleClickHandler([this] { EjecutaComando([this] { grdInfBaseCellDblClick(); }); });
}

void TfInfComunicacionPenEmision::FormShow()
{
    TfInfBase::FormShow();
    m_fechas->PasoMostrar();
}

void TfInfComunicacionPenEmision::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    barmngOtros->action(QString::fromUtf16(kComunicar))->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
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
    FiltroInfComunicacionPenEmision filtro;
    m_fechas->Lee(filtro);
    m_albaranes->Lee(filtro);
    m_clientes->Lee(filtro);
    const QueryFragment consulta = ConsultaInfComunicacionPenEmision(filtro, SesionActiva.TipoUsuario, SesionActiva.CodAgencia);
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable& t = Tabla();
    t.close();
    t.setParam(u"AddSQL"_s, consulta.text());
    t.open();
    m_marcado->Reinicia();
}

void TfInfComunicacionPenEmision::bbtnMarcarTodosClick()
{
    if (Tabla().isActive() && !Tabla().isEmpty())
        m_marcado->Marca();
}

void TfInfComunicacionPenEmision::grdInfBaseCellDblClick()
{
    m_marcado->Invierte();
}

void TfInfComunicacionPenEmision::bbtnComunicarPenEmisionClick()
{
    dataset::MemTable& t = Tabla();
    if (!t.isActive() || grdInfBase()->rowCount() == 0)
        return;
    const std::optional<EnviosStructArray> envios = EnviosMarcados(*m_marcado);
    if (!envios) {
        MuestraMensaje(rsgInformacion, QString::fromUtf16(SinMarcados), MB_ICONINFORMATION, MB_OK);
        return;
    }
    if (MuestraMensaje(rsgConfirmacion, QString::fromUtf16(Pregunta), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    ServicioComunicacion().ComunicaPenEmision(envios);
    // The method answers nothing about each shipment: the list is read again, so that only what the
    // server took leaves it and a refused shipment stays, unmarked.
    t.close();
    t.open();
    m_marcado->Reinicia();
}

void TfInfComunicacionPenEmision::acIrEnvioExecute()
{
    const dataset::MemTable& t = Tabla();
    if (!t.isActive() || t.isEmpty())
        return;
    AbreEnvio(t.value(u"V_COD_AGE_CARGO"_s).toString(), t.value(u"V_COD_AGE_ORI"_s).toString(), t.value(u"V_ALBARAN"_s).toString(),
              TModoApertura::moaEnvio, u"tsEnvio"_s);
}
