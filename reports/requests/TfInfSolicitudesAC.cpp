#include "reports/requests/TfInfSolicitudesAC.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/ReportOtherBar.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "reports/requests/apply/ComandoAplicarSolicitudesAC.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using solicitudes::PaginaListaSolicitudesAC;
using solicitudes::TipoSolicitudAC;

namespace {

constexpr auto kVerServicio = u"bbtnVerServicio";
constexpr auto kVerSolicitud = u"bbtnVerSolicitud";
constexpr auto kMarcarLeida = u"bbtnMarcarLeida";
constexpr auto kMarcarRealizada = u"bbtnMarcarRealizada";
constexpr auto kDesmarcarRealizada = u"bbtnDesmarcarRealizada";
constexpr auto kAplicar = u"bbtnAplicar";
constexpr auto kMarcarTodasModif = u"bbtnMarcarTodasModif";
constexpr auto kMarcarTodasAnul = u"bbtnMarcarTodasAnul";

QString s(const char16_t* texto)
{
    return QString::fromUtf16(texto);
}

} // namespace

TfInfSolicitudesAC::TfInfSolicitudesAC(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfSolicitudesAC"_s);
    setWindowTitle(u"Informe de solicitudes a atención al cliente"_s);
    pnFiltro()->setFixedHeight(149);

    m_comandos = new ComandosFormulario(this);
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barOtrosBotones"_s,
                             {{s(kVerServicio), u"Ver servicio"_s},
                              {s(kVerSolicitud), u"Ver solicitud"_s},
                              {s(kMarcarLeida), u"Marcar como leída"_s},
                              {s(kMarcarRealizada), u"Marcar como finalizada"_s},
                              {s(kDesmarcarRealizada), u"Desmarcar como finalizada"_s},
                              {s(kAplicar), u"Aplicar"_s},
                              {s(kMarcarTodasModif), u"Marcar todos"_s},
                              {s(kMarcarTodasAnul), u"Marcar todos"_s}});
    creaListas();

    m_comandos->registra(m_otros->action(s(kVerServicio)), [this] { bbtnVerServicioClick(); });
    m_comandos->registra(m_otros->action(s(kVerSolicitud)), [this] { bbtnVerSolicitudClick(); });
    m_comandos->registra(m_otros->action(s(kMarcarTodasModif)), [this] { bbtnMarcarTodasModifClick(); });
    m_comandos->registra(m_otros->action(s(kMarcarTodasAnul)), [this] { bbtnMarcarTodasAnulClick(); });
    solicitudes::ConectaAplicarSolicitudesAC(*this);
    HabilitaBotones();
}

TfInfSolicitudesAC::~TfInfSolicitudesAC() = default;

void TfInfSolicitudesAC::creaListas()
{
    auto* rejillas = static_cast<QVBoxLayout*>(pnRejillas()->layout());
    m_pcSolicitudesAC = new QTabWidget(pnRejillas());
    m_pcSolicitudesAC->setObjectName(u"pcSolicitudesAC"_s);
    for (const auto& [nombre, titulo] : {std::pair{u"tsEnvModificaciones"_s, u"&Modificaciones"_s},
                                         std::pair{u"tsEnvAnulaciones"_s, u"&Anulaciones"_s}}) {
        auto* hoja = new QWidget(m_pcSolicitudesAC);
        hoja->setObjectName(nombre);
        hoja->setFixedHeight(25);
        m_pcSolicitudesAC->addTab(hoja, titulo);
    }
    m_pcSolicitudesAC->setFixedHeight(m_pcSolicitudesAC->tabBar()->sizeHint().height() + 25);
    rejillas->insertWidget(0, m_pcSolicitudesAC);

    m_grInfEnvAnulaciones = new widgets::Grid(pnRejillas());
    m_grInfEnvAnulaciones->setObjectName(u"grInfEnvAnulaciones"_s);
    m_grdInfEnvAnulaciones = new widgets::GridTableView;
    m_grdInfEnvAnulaciones->setObjectName(u"grdInfEnvAnulaciones"_s);
    m_grInfEnvAnulaciones->addLevel(m_grdInfEnvAnulaciones, u"grlInfEnvAnulaciones"_s);
    rejillas->addWidget(m_grInfEnvAnulaciones, 1);

    m_modificaciones = std::make_unique<solicitudes::PaginaEnvModificaciones>(*grdInfBase(), fcdmConsultas->tbInfEnvModificaciones,
                                                                              *m_otros->action(s(kMarcarTodasModif)));
    m_anulaciones = std::make_unique<solicitudes::PaginaEnvAnulaciones>(*m_grdInfEnvAnulaciones, fcdmConsultas->tbInfEnvAnulaciones,
                                                                        *m_otros->action(s(kMarcarTodasAnul)));
    for (PaginaListaSolicitudesAC* lista : {static_cast<PaginaListaSolicitudesAC*>(m_modificaciones.get()),
                                            static_cast<PaginaListaSolicitudesAC*>(m_anulaciones.get())}) {
        lista->Vista().setCellDoubleClickHandler([this, lista] {
            const widgets::GridColumn* columna = lista->Vista().focusedColumn();
            if (!columna || columna->fieldName() != u"CB_MARCAR")
                EjecutaComando([this] { bbtnVerSolicitudClick(); });
        });
        connect(&lista->Vista(), &widgets::GridTableView::focusedRowChanged, this, [this] { HabilitaBotones(); });
    }
    connect(m_pcSolicitudesAC, &QTabWidget::currentChanged, this,
            [this](int indice) { MuestraLista(indice == 0 ? TipoSolicitudAC::Modificacion : TipoSolicitudAC::Anulacion); });
    MuestraLista(TipoSolicitudAC::Modificacion);
}

PaginaListaSolicitudesAC& TfInfSolicitudesAC::Lista(TipoSolicitudAC tipo) const
{
    if (tipo == TipoSolicitudAC::Modificacion)
        return *m_modificaciones;
    return *m_anulaciones;
}

PaginaListaSolicitudesAC& TfInfSolicitudesAC::ListaMostrada() const
{
    return Lista(m_pcSolicitudesAC->currentIndex() == 0 ? TipoSolicitudAC::Modificacion : TipoSolicitudAC::Anulacion);
}

void TfInfSolicitudesAC::MuestraLista(TipoSolicitudAC tipo)
{
    const int indice = tipo == TipoSolicitudAC::Modificacion ? 0 : 1;
    if (m_pcSolicitudesAC->currentIndex() != indice)
        m_pcSolicitudesAC->setCurrentIndex(indice);
    grInfBase()->setVisible(indice == 0);
    m_grInfEnvAnulaciones->setVisible(indice == 1);
    HabilitaBotones();
}

void TfInfSolicitudesAC::HabilitaBotones()
{
    if (!m_modificaciones || !m_anulaciones)
        return;
    for (const auto* nombre : {kMarcarLeida, kMarcarRealizada, kDesmarcarRealizada, kAplicar})
        m_otros->action(s(nombre))->setEnabled(false);
    const PaginaListaSolicitudesAC& lista = ListaMostrada();
    m_otros->action(s(kMarcarTodasModif))->setVisible(lista.ConFilas() && lista.Tipo() == TipoSolicitudAC::Modificacion);
    m_otros->action(s(kMarcarTodasAnul))->setVisible(lista.ConFilas() && lista.Tipo() == TipoSolicitudAC::Anulacion);
}

void TfInfSolicitudesAC::ConectaAplicar(std::function<void()> comando)
{
    m_comandos->registra(m_otros->action(s(kAplicar)), std::move(comando));
    m_aplicarConectado = true;
    HabilitaBotones();
}

void TfInfSolicitudesAC::FormShow()
{
    TfInfBase::FormShow();
    CierraTablas();
    HabilitaBotones();
}

void TfInfSolicitudesAC::FormClose()
{
    TfInfBase::FormClose();
    CierraTablas();
}

void TfInfSolicitudesAC::CierraTablas()
{
    for (const TipoSolicitudAC tipo : {TipoSolicitudAC::Modificacion, TipoSolicitudAC::Anulacion})
        if (Lista(tipo).Tabla().isActive())
            Lista(tipo).Tabla().close();
}

void TfInfSolicitudesAC::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    if (TienePerfil())
        m_permisoEscritura = DerechoPerfil() == u"LE";
    HabilitaBotones();
}

void TfInfSolicitudesAC::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(m_grInfEnvAnulaciones, u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}

void TfInfSolicitudesAC::bbtnVerServicioClick()
{
    const PaginaListaSolicitudesAC& lista = ListaMostrada();
    if (!lista.ConFilas())
        return;
    const dataset::MemTable& t = lista.Tabla();
    AbreEnvio(t.value(u"V_COD_AGE_CARGO"_s).toString(), t.value(u"V_COD_AGE_ORI"_s).toString(), t.value(u"V_ALBARAN"_s).toString(),
              TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void TfInfSolicitudesAC::bbtnVerSolicitudClick()
{
    const PaginaListaSolicitudesAC& lista = ListaMostrada();
    if (!lista.ConFilas())
        return;
    const dataset::MemTable& t = lista.Tabla();
    const QString cargo = t.value(u"V_COD_AGE_CARGO"_s).toString();
    const QString ori = t.value(u"V_COD_AGE_ORI"_s).toString();
    const QString albaran = t.value(u"V_ALBARAN"_s).toString();
    const int id = t.value(u"I_ID"_s).toInt();
    if (lista.Tipo() == TipoSolicitudAC::Modificacion)
        AbreModificacionEnvio(cargo, ori, albaran, id);
    else
        AbreAnulacionEnvio(cargo, ori, albaran, id);
}

void TfInfSolicitudesAC::bbtnMarcarTodasModifClick()
{
    if (m_modificaciones->ConFilas())
        m_modificaciones->Marcado().Marca();
}

void TfInfSolicitudesAC::bbtnMarcarTodasAnulClick()
{
    if (m_anulaciones->ConFilas())
        m_anulaciones->Marcado().Marca();
}
