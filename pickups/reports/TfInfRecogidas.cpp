#include "pickups/reports/TfInfRecogidas.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appTitulosCampos.h"
#include "pickups/reports/ComandosInfRecogidas.h"
#include "pickups/reports/ConsultaInfRecogidas.h"
#include "pickups/reports/FechasInfRecogidas.h"
#include "pickups/reports/ModeloInfRecogidas.h"
#include "pickups/reports/PaginaAuxiliares.h"
#include "pickups/reports/PaginaCamposPersonalizados.h"
#include "pickups/reports/PaginaCargo.h"
#include "pickups/reports/PaginaDepartamentos.h"
#include "pickups/reports/PaginaEstado.h"
#include "pickups/reports/PaginaEstadoEnvio.h"
#include "pickups/reports/PaginaMensajesInfRec.h"
#include "pickups/reports/PaginaOtrasTablas.h"
#include "pickups/reports/PaginaRecogidasNoGen.h"
#include "pickups/reports/PaginaRepartidor.h"
#include "pickups/reports/PaginaRutas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;
using widgets::ColumnTag::Entero;
using widgets::ColumnTag::Fecha;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Hora;
using widgets::ColumnTag::Moneda;
using widgets::ColumnTag::Real;

namespace {

const QString kIrRecogidaAyuda = u"[F11] Ir a recogida asociada"_s;
const QString kIrEnvioAyuda = u"[F9] Ir a envío asociado"_s;
const QString kMarcarAyuda = u"[Espacio] Marcar/Desmarcar"_s;
const QString kTeclasAyuda = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// The grid's columns: field, caption, tag.
struct ColumnaInfRec {
    const char* campo;
    const char* titulo;
    int tag;
};
const ColumnaInfRec kColumnasInfRec[] = {
    {"B_MARCAR", "Marcar", 0}, {"V_COD", "Código", 0}, {"D_FEC_REC", "Fecha recogida", Fecha},
    {"SD_HORA_REC_INI", "Hora inicio", Hora}, {"SD_HORA_REC_FIN", "Hora fin", Hora},
    {"V_COD_TIPO_EST", "Cód. estado", 0}, {"V_DES_TIPO_EST", "Último estado", 0},
    {"D_FEC_HORA_ALTA", "Fecha solicitud", FechaHora}, {"V_COD_REP", "Cód. repartidor", 0},
    {"V_NOM_REP", "Repartidor", 0}, {"B_AUT_KM", "Kilómetro cero", 0}, {"V_COD_TIPO_SERV", "Tipo servicio", 0},
    {"V_COD_AGE_SOL", "Agencia solicitud", 0}, {"V_COD_AGE_CARGO", "Agencia cargo", 0},
    {"V_COD_AGE_ORI", "Agencia origen", 0}, {"V_NOM_AGE_ORI", "Nombre age. origen", 0},
    {"V_COD_AGE_DES", "Agencia destino", 0}, {"V_NOM_AGE_DES", "Nombre age. destino", 0},
    {"V_NOM_ORI", "Remitente", 0}, {"V_POB_ORI", "Población remitente", 0}, {"V_CP_ORI", "CP remitente", 0},
    {"V_DIR_ORI", "Dirección remitente", 0}, {"V_TLF_ORI", "Teléfono remitente", 0}, {"V_OBS", "Observaciones", 0},
    {"CV_COD_ENV", "Envío relacionado", 0}, {"V_COD_CLI", "Cliente", 0}, {"V_COD_CLI_DEP", "Departamento", 0},
    {"V_REF", "Referencia", 0}, {"V_DES_ULT_INC", "Últ. incidencia", 0}, {"V_DES_ULT_ACTU", "Últ. actuación", 0},
    {"F_PESO", "Peso", Real}, {"I_BUL", "Bultos", Entero}, {"F_ANTICIPO", "Anticipo", Moneda}, {"F_VALOR", "Valor", Moneda},
    {"F_REEMBOLSO", "Reembolso", Moneda}, {"F_COB_CLI", "Cobro cta. cliente", Moneda}, {"F_IMPUESTO", "Impuesto", Moneda},
    {"F_BASE_IMP", "Base imponible", Moneda}, {"F_PORTE_DEB", "Porte debido", Moneda}, {"V_NOM_DES", "Destinatario", 0},
    {"B_LEIDA", "Leída", 0}, {"B_LEIDA_REP", "Leída rep.", 0}, {"B_REC_DESTINOS", "Multidestinos", 0},
    {"V_CAMPO_1", "V_CAMPO_1", 0}, {"V_CAMPO_2", "V_CAMPO_2", 0}, {"V_CAMPO_3", "V_CAMPO_3", 0}, {"V_CAMPO_4", "V_CAMPO_4", 0},
    {"B_CAMPO_5", "B_CAMPO_5", 0}, {"V_COD_RUTA_DIS", "Cód. ruta distribución", 0}, {"V_DES_RUTA_DIS", "Ruta distribución", 0},
    {"V_DES_TIPO_EST_ENV_ASOC", "Estado envío asociado", 0}, {"D_FEC_SERVICIO", "Fecha servicio", Fecha},
    {"I_NUM_INTENTOS_REC", "Nº intentos", Entero}, {"V_DES_PUN_LEC", "Punto lectura", 0},
    {"D_FEC_HORA_LEC", "Fecha/Hora lectura", FechaHora},
};

QString u8InfRec(const char* texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

TfInfRecogidas::TfInfRecogidas(QWidget* parent)
    : TfInfBase(parent), m_modelo(new ModeloInfRecogidas(this)), m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fInfRecogidas"_s);
    setWindowTitle(u"Informe de recogidas"_s);

    pnFiltro()->setFixedHeight(240);
    auto* filtro = new QHBoxLayout(pnFiltro());
    auto* izquierda = new QVBoxLayout;
    m_fechas = new FechasInfRecogidas(pnFiltro());
    izquierda->addWidget(m_fechas);
    m_rgRecogidas = new OpcionesRecogidas(pnFiltro(), u"rgRecogidas"_s, u" Recogidas a consultar "_s, {u"Solicitadas"_s, u"A realizar"_s});
    izquierda->addWidget(m_rgRecogidas);
    izquierda->addStretch(1);
    filtro->addLayout(izquierda);
    m_pcFiltros = new QTabWidget(pnFiltro());
    m_pcFiltros->setObjectName(u"pcFiltros"_s);
    filtro->addWidget(m_pcFiltros, 1);
    connect(m_rgRecogidas, &OpcionesRecogidas::cambiado, this, [this] {
        m_modelo->setRecogidas(m_rgRecogidas->ItemIndex() == 0 ? RecogidasAConsultar::Solicitadas : RecogidasAConsultar::ARealizar);
    });

    const ContextoPagina<ModeloInfRecogidas> contexto{*this, *m_modelo};
    using Def = PaginaListaRecogidas::Definicion;
    auto* cargo = new PaginaCargo(contexto, [](PaginaListaRecogidas& p) { p.Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s); });
    const auto copiaDeCargo = [cargo](PaginaListaRecogidas& p) { p.CopiaDe(*cargo); };
    m_paginas = {
        cargo,
        new PaginaListaRecogidas(Def{{u"tsOrigen"_s, u"&Origen"_s, u"chlbAgeOri"_s, u"chbTodasAgeOri"_s, u"Todas"_s}, &FiltroInfRecogidas::ageOri,
                                     RecogidasAConsultar::Solicitadas},
                                 contexto, copiaDeCargo),
        new PaginaListaRecogidas(
            Def{{u"tsDestino"_s, u"Desti&no"_s, u"chlbAgeDes"_s, u"chbTodasAgeDes"_s, u"Todas"_s}, &FiltroInfRecogidas::ageDes}, contexto,
            copiaDeCargo),
        new PaginaRutas(contexto),
        new PaginaDepartamentos(contexto),
        new PaginaListaRecogidas(Def{{u"tsSolicitud"_s, u"&Solicitud"_s, u"chlbAgeSol"_s, u"chbTodasAgeSol"_s, u"Todas"_s},
                                     &FiltroInfRecogidas::ageSol, RecogidasAConsultar::ARealizar},
                                 contexto, copiaDeCargo),
        new PaginaListaRecogidas(Def{{u"tsTipoServicio"_s, u"&Tipo servicio"_s, u"chlbTipoServ"_s, u"chbTodosTipoServ"_s, u"Todos"_s},
                                     &FiltroInfRecogidas::tipoServ},
                                 contexto, [](PaginaListaRecogidas& p) { p.Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s); }),
        new PaginaEstado(contexto),
        new PaginaRepartidor(contexto),
        new PaginaOtrasTablas(contexto),
        new PaginaAuxiliares(contexto),
        new PaginaMensajesInfRec(contexto),
        new PaginaCamposPersonalizados(contexto),
        new PaginaEstadoEnvio(contexto),
    };
    for (PaginaFiltroRecogidas* p : m_paginas)
        p->AnadeA(*m_pcFiltros);

    // The result grid under "General", the wrongly generated occurrences beside it.
    m_pcResultados = new QTabWidget(pnRejillas());
    m_pcResultados->setObjectName(u"pcRecogidas"_s);
    auto* general = new QWidget(m_pcResultados);
    general->setObjectName(u"tsGeneral"_s);
    auto* capaGeneral = new QVBoxLayout(general);
    capaGeneral->setContentsMargins(0, 0, 0, 0);
    capaGeneral->addWidget(grInfBase());
    m_pcResultados->addTab(general, u"General"_s);
    m_noGen = new PaginaRecogidasNoGen({*this, fcdmMantenimientos->tbRecogidasNoGen, [this] { return m_modelo->Modal(); },
                                        [this](bool conFilas) {
                                            m_pcResultados->setTabIcon(m_pcResultados->indexOf(m_noGen),
                                                                       conFilas ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning)
                                                                                : QIcon());
                                        }},
                                       m_pcResultados);
    m_noGen->AnadeA(*m_pcResultados);
    pnRejillas()->layout()->addWidget(m_pcResultados);
    connect(m_pcResultados, &QTabWidget::currentChanged, this, [this](int indice) { muestraPestanaResultados(indice == 0); });

    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, ComandosInfRecogidas::Botones());
    creaRejilla();
    m_comandosInforme = new ComandosInfRecogidas(
        {*this, *m_modelo, *m_comandos, *grdInfBase(), *m_otros, [this] { bbtnAplicarFiltroClick(); }}, this);
    m_comandosInforme->Registra();
}

TfInfRecogidas::~TfInfRecogidas() = default;

bool TfInfRecogidas::Modal() const
{
    return m_modelo->Modal();
}

void TfInfRecogidas::setModal(bool on)
{
    m_modelo->setModal(on);
}

bool TfInfRecogidas::Informe() const
{
    return m_modelo->Informe();
}

void TfInfRecogidas::setInforme(bool on)
{
    m_modelo->setInforme(on);
}

bool TfInfRecogidas::BusquedaTralvo() const
{
    return m_modelo->BusquedaTralvo();
}

void TfInfRecogidas::setBusquedaTralvo(bool on)
{
    m_modelo->setBusquedaTralvo(on);
}

PaginaFiltroRecogidas* TfInfRecogidas::Pagina(const QString& nombre) const
{
    for (PaginaFiltroRecogidas* p : m_paginas) {
        if (p->objectName() == nombre)
            return p;
    }
    return nullptr;
}

void TfInfRecogidas::creaRejilla()
{
    widgets::GridTableView* vista = grdInfBase();
    for (const ColumnaInfRec& c : kColumnasInfRec)
        vista->addColumn(u"grdInfBase"_s + u8InfRec(c.campo), u8InfRec(c.campo), u8InfRec(c.titulo), c.tag);
    vista->setFooterSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 recogida/s"_s);
    vista->setFooterSummary(vista->columnByField(u"B_AUT_KM"_s), widgets::SummaryKind::Sum);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de recogidas: 0"_s);
    vista->addGroupSummary(vista->columnByField(u"B_AUT_KM"_s), widgets::SummaryKind::Sum);
    vista->setMultiSelect(true);
    // A double click or Enter: the search ends with OK, the report opens the pickup.
    vista->setCellDoubleClickHandler([this] {
        if (m_modelo->Modal())
            done(QDialog::Accepted);
        else
            m_comandos->pulsa(ComandosInfRecogidas::IrRecogida.toString());
    });
}

void TfInfRecogidas::FormCreate()
{
    TfInfBase::FormCreate();
    for (PaginaFiltroRecogidas* p : m_paginas)
        p->Crea(*m_comandos);
    m_noGen->Crea(*m_comandos);
    // The ticks the window profile kept.
    for (PaginaFiltroRecogidas* p : m_paginas)
        for (widgets::CheckList* l : p->ListasPerfil())
            GuardaListaChequeo(*l, QString(), DirectorioUsuario(u"ini"_s));
}

void TfInfRecogidas::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(&m_fechas->Tipo(), {u"currentIndex"_s});
    RegistraPropiedades(m_rgRecogidas, {u"ItemIndex"_s});
    for (PaginaFiltroRecogidas* p : m_paginas) {
        for (QObject* o : p->OpcionesPerfil())
            RegistraPropiedades(o, {qobject_cast<QComboBox*>(o) ? u"currentIndex"_s : u"ItemIndex"_s});
        for (widgets::CheckList* l : p->ListasPerfil())
            if (l->allBox())
                RegistraPropiedades(l->allBox(), {u"checked"_s});
    }
}

void TfInfRecogidas::FormShow()
{
    const bool informe = m_modelo->Informe();
    dataset::MemTable* tabla = informe ? &fcdmConsultas->tbInfRecogidas : &fcdmConsultas->tbBusqRecogidas;
    m_modelo->setTabla(tabla);
    grdInfBase()->setTable(tabla);
    barmngInfBase()->action(u"bbtnImprimir"_s)->setVisible(informe);
    for (QToolBar* barra : m_otros->bars())
        barra->setVisible(informe);
    TfInfBase::FormShow();

    TitulosCamposRecogida(*grdInfBase());
    if (auto* campos = qobject_cast<PaginaCamposPersonalizados*>(Pagina(u"tsCamposPersonalizados"_s))) {
        dataset::MemTable& preferencias = fcdmMantenimientos->tbPrefRecogidas;
        campos->asignaNombresCampos(ListaCamposPersonalizados(preferencias), QString());
    }
    if (tabla->isActive())
        tabla->close();
    setWindowTitle(m_modelo->BusquedaTralvo() ? u"Búsqueda de tralvo"_s : u"Informe de recogidas"_s);
    m_pcFiltros->setCurrentIndex(0);
    m_fechas->Muestra();

    const bool porAgencia = SesionActiva.TipoUsuario == u"1";
    m_rgRecogidas->setVisible(porAgencia);
    m_modelo->setConsultaPorAgencia(porAgencia);
    for (PaginaFiltroRecogidas* p : m_paginas)
        p->HabilitaBotones();

    const bool cliente = SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
    for (const QString& nombre : {u"tsCargo"_s, u"tsSolicitud"_s}) {
        PaginaFiltroRecogidas* p = Pagina(nombre);
        p->setVisibleEnPaginas(!cliente);
        if (cliente)
            for (widgets::CheckList* l : p->ListasPerfil())
                if (l->allBox())
                    l->allBox()->setChecked(true);
    }
    m_pcResultados->tabBar()->setVisible(!cliente);
    m_pcResultados->setCurrentIndex(0);
    muestraPestanaResultados(true);
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        m_noGen->Carga();
    m_comandosInforme->AplicaPerfil(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfInfRecogidas::muestraPestanaResultados(bool general)
{
    for (QToolBar* barra : m_otros->bars())
        barra->setVisible(general && m_modelo->Informe());
}

void TfInfRecogidas::FormClose()
{
    TfInfBase::FormClose();
}

void TfInfRecogidas::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    if (m_comandosInforme)
        m_comandosInforme->AplicaPerfil(TienePerfil() && DerechoPerfil() == u"LE");
}

FiltroInfRecogidas TfInfRecogidas::Filtro() const
{
    FiltroInfRecogidas f;
    m_fechas->Lee(f);
    for (PaginaFiltroRecogidas* p : m_paginas)
        p->Lee(f);
    f.recogidas = m_modelo->Recogidas();
    return f;
}

SesionInfRecogidas TfInfRecogidas::Sesion() const
{
    return {SesionActiva.TipoUsuario, SesionActiva.CodAgencia, FiltroVisibilidadRecogidas(u"R"_s), m_modelo->BusquedaTralvo()};
}

void TfInfRecogidas::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    if (m_pcResultados->currentIndex() != 0)
        m_noGen->setFocus();
    const FiltroInfRecogidas filtro = Filtro();
    const QueryFragment consulta = ConsultaInfRecogidas(filtro, Sesion());
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable* tabla = m_modelo->Tabla();
    if (!tabla)
        return;
    const QString texto = consulta.text();
    m_modelo->setConsultaEnviada(texto, filtro);
    tabla->close();
    tabla->setParam(u"AddSQL"_s, texto);
    tabla->open();
    AvisaMaxRegistros(*tabla);
    m_comandosInforme->HabilitaBotones();
}

void TfInfRecogidas::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    m_comandosInforme->Imprime();
}

void TfInfRecogidas::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    const QString inicio = kIrRecogidaAyuda + u", "_s + kIrEnvioAyuda;
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, inicio + u", "_s + kTeclasAyuda);
    for (QCheckBox* caja : pnFiltro()->findChildren<QCheckBox*>())
        setAyudaTeclado(caja, inicio + u", "_s + kMarcarAyuda + u", "_s + kTeclasAyuda);
    for (widgets::CheckList* l : pnFiltro()->findChildren<widgets::CheckList*>())
        setAyudaTeclado(l, inicio + u", "_s + kMarcarAyuda + u", [Esc] Cerrar"_s);
    for (widgets::DateEdit* d : {&m_fechas->Desde(), &m_fechas->Hasta()})
        setAyudaTeclado(d, inicio + u", [F3] Buscar fecha, "_s + kTeclasAyuda);
    setAyudaTeclado(grInfBase(), kIrEnvioAyuda + u", "_s + kIrRecogidaAyuda
                                     + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}
