#include "distribution/monitor/TfInfControlRep.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/monitor/LiquidacionControlRep.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/PaginaEnviosControlRep.h"
#include "distribution/monitor/PaginaMensajesRep.h"
#include "distribution/monitor/PaginaRecogidasControlRep.h"
#include "distribution/monitor/RefrescoControlRep.h"
#include "distribution/monitor/TfMapaRepartidor.h"
#include "distribution/monitor/TfRepIngresos.h"
#include "distribution/monitor/TfSeguimientoRepartidor.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "base/appUtilidades.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/TfgorbAviso.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/RegularMask.h"
#include "service/IMantenimientosService.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using widgets::ColumnTag::FechaHora;
using widgets::ColumnTag::Hora;

namespace {

const QString kInformeControlRep = u"InfControlRep"_s;
const QString kTeclasControlRep = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

struct ColumnaControlRep {
    const char* campo;
    const char* titulo;
    int tag;
};

constexpr ColumnaControlRep kColumnasControlRep[] = {
    {"V_COD", "Cód. repartidor", 0},
    {"V_NOM", "Nombre", 0},
    {"D_HORA_CONEXION", "Hora conexión", Hora},
    {"D_HORA_DESCONEXION", "Hora desconexión", Hora},
    {"D_HORA_ULT_SINC", "Hora últ. sinc.", Hora},
    {"I_NIVEL_BATERIA", "Nivel batería", 0},
    {"V_ESTADO_REP", "Estado rep.", 0},
    {"V_ESTADO_GPS", "Estado GPS", 0},
    {"I_ENV_REP", "Env. en reparto", 0},
    {"I_ENV_REA", "Env. realizados", 0},
    {"I_ENV_INC", "Env. en incidencias", 0},
    {"I_TOTAL_ENV", "Total envíos", 0},
    {"I_REC_REA", "Rec. realizadas", 0},
    {"I_REC_INC", "Rec. en incidencias", 0},
    {"I_REC_LEI", "Rec. leídas", 0},
    {"I_REC_NO_LEI", "Rec. no leídas", 0},
    {"I_TOTAL_REC", "Total recogidas", 0},
    {"B_REPARTO_CERRADO", "Reparto cerrado", 0},
    {"D_FEC_HORA_CIERRE", "Fecha/hora cierre reparto", FechaHora},
    {"B_LIQUIDADO", "Liquidado", 0},
    {"D_FEC_HORA_LIQ", "Fecha/hora liquidación", FechaHora},
};

// The state columns' two values, each with its icon of the column's pair.
QList<widgets::GridColumn::ImageItem> estadosControlRep(int primerIcono)
{
    return {{u"Conectado"_s, u"Conectado"_s, primerIcono}, {u"Desconectado"_s, u"Desconectado"_s, primerIcono + 1}};
}

QIcon iconoEstadoControlRep(const QColor& color)
{
    QPixmap p(12, 12);
    p.fill(color);
    return QIcon(p);
}

} // namespace

TfInfControlRep::TfInfControlRep(QWidget* parent)
    : TfInfBase(parent),
      m_modelo(new ModeloInfControlRep(fcdmConsultas->tbConsControlRep, fcdmConsultas->tbConsRepMensajes, this)),
      m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fInfControlRep"_s);
    setWindowTitle(u"Seguimiento repartidores movilidad"_s);
    creaFiltro();
    creaRejilla();
    RefrescoControlRep::Contexto refresco;
    refresco.todosGrupos = [this] { return grupos.todos->isChecked(); };
    refresco.gruposMarcados = [this] { return grupos.lista->checkedCodes(); };
    refresco.abreRepartidores = [this](const QString& addSql) {
        dataset::MemTable& t = m_modelo->Repartidores();
        if (t.state() != dataset::MemTable::State::Browse)
            t.close();
        t.setParam(u"AddSQL"_s, addSql);
        t.refresh();
    };
    refresco.traeMensajes = [this](const QDate& fecha) { traePaneles(fecha); };
    refresco.mensajesSeleccionados = [this] { return m_mensajes->MensajesSeleccionados(); };
    refresco.seleccionaMensajes = [this](const QList<core::Variant>& ids) { m_mensajes->SeleccionaMensajes(ids); };
    refresco.ocultaSinServicios = [this] { return chbOcultaRepSinServ->isChecked(); };
    refresco.avisaMensajesPendientes = [this] { AvisaMensajesPendientes(); };
    refresco.mensaje = [](const QString& texto, const QString& titulo) { MuestraMensaje(titulo, texto, MB_ICONINFORMATION, MB_OK); };
    refresco.ejecuta = [](const std::function<void()>& paso) { EjecutaComando(paso); };
    m_refresco = new RefrescoControlRep(*m_modelo, std::move(refresco), this);
    creaComandos();
    creaDetalles();
    // The couriers and the panes under them both show rows: larger than a report's least size,
    // within the screen.
    const QSize tamano(1020, 690);
    const QRect pantalla = screen() ? screen()->availableGeometry() : QRect();
    resize(pantalla.isValid() ? tamano.boundedTo(pantalla.size()).expandedTo(minimumSize()) : tamano);
}

TfInfControlRep::~TfInfControlRep()
{
    delete m_aviso.data();
}

void TfInfControlRep::creaFiltro()
{
    pnFiltro()->setFixedHeight(150);
    auto* fila = new QHBoxLayout(pnFiltro());
    auto* datos = new QGridLayout;
    auto* etiquetaFecha = new QLabel(u"Fecha"_s, pnFiltro());
    cdeFecha = new widgets::DateEdit(pnFiltro());
    cdeFecha->setObjectName(u"cdeFecha"_s);
    etiquetaFecha->setBuddy(cdeFecha);
    datos->addWidget(etiquetaFecha, 0, 0);
    datos->addWidget(cdeFecha, 0, 1, 1, 2);
    datos->addWidget(new QLabel(u"Refresco automático cada"_s, pnFiltro()), 1, 0);
    mkedRefresco = new QLineEdit(pnFiltro());
    mkedRefresco->setObjectName(u"mkedRefresco"_s);
    widgets::setRegularMask(*mkedRefresco, u"[0-9]+"_s);
    mkedRefresco->setMaximumWidth(70);
    datos->addWidget(mkedRefresco, 1, 1);
    datos->addWidget(new QLabel(u"segundos"_s, pnFiltro()), 1, 2);
    imInfRefresco = new QLabel(pnFiltro());
    imInfRefresco->setObjectName(u"imInfRefresco"_s);
    imInfRefresco->setProperty("Tag", 110);
    datos->addWidget(imInfRefresco, 1, 3);
    chbOcultaRepSinServ = new QCheckBox(u"Ocultar repartidores sin servicios"_s, pnFiltro());
    chbOcultaRepSinServ->setObjectName(u"chbOcultaRepSinServ"_s);
    connect(chbOcultaRepSinServ, &QCheckBox::clicked, this, [this] { m_refresco->OcultaRepSinServicios(); });
    datos->addWidget(chbOcultaRepSinServ, 2, 0, 1, 4);
    datos->setRowStretch(3, 1);
    fila->addLayout(datos);
    grupos = CreaListaConTodos(pnFiltro(), u"Grupos de ruta de distribución"_s, u"chlbGruposRutaDis"_s, u"chbGruposRutaDis"_s, u"Todos"_s);
    fila->addWidget(grupos.grupo, 1);
}

void TfInfControlRep::creaRejilla()
{
    auto* capa = qobject_cast<QVBoxLayout*>(pnRejillas()->layout());
    if (capa)
        capa->insertWidget(0, PaginaFormulario::CajaTitulo(pnRejillas(), u"pbRepartidores"_s, u"Repartidores"_s));
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(&m_modelo->Repartidores());
    for (const ColumnaControlRep& c : kColumnasControlRep) {
        const QString campo = QString::fromUtf8(c.campo);
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf8(c.titulo), c.tag);
    }
    // The courier's state and the GPS state each with a pair of icons of its own.
    const std::pair<QString, QList<QIcon>> estados[] = {
        {u"V_ESTADO_REP"_s, {iconoEstadoControlRep(Qt::darkGreen), iconoEstadoControlRep(Qt::darkRed)}},
        {u"V_ESTADO_GPS"_s, {iconoEstadoControlRep(Qt::blue), iconoEstadoControlRep(Qt::gray)}}};
    for (const auto& [campo, iconos] : estados) {
        widgets::GridColumn* columna = vista->columnByField(campo);
        columna->setKind(widgets::GridColumn::Kind::ImageCombo);
        columna->setImages(iconos);
        columna->setImageItems(estadosControlRep(0));
    }
    vista->columnByField(u"I_NIVEL_BATERIA"_s)->setDisplayTextHandler([](const core::Variant& valor, const QString&) {
        return valor.isEmpty() ? QString() : QString::number(valor.toInt()) + u" %"_s;
    });
    vista->setFooterSummary(vista->columnByField(u"V_COD"_s), widgets::SummaryKind::Count, u"Total: 0 repartidor/es"_s);
}

void TfInfControlRep::creaComandos()
{
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{QString::fromLatin1(PosicionRep), u"Ver posición de repartidores"_s},
                              {QString::fromLatin1(SeguimientoRep), u"Seguimiento de repartidor"_s},
                              {QString::fromLatin1(TiempoEntrega), u"Tiempo de entrega por agencia"_s},
                              {QString::fromLatin1(MarcaRepLiquidado), u"M"_s},
                              {QString::fromLatin1(DesmarcaRepLiquidado), u"D"_s}});
    m_otros->action(QString::fromLatin1(MarcaRepLiquidado))->setToolTip(u"Marcar repartidor como liquidado"_s);
    m_otros->action(QString::fromLatin1(DesmarcaRepLiquidado))->setToolTip(u"Desmarcar repartidor como liquidado"_s);

    LiquidacionControlRep::Contexto liquidacion;
    liquidacion.seleccion = [this] {
        QList<LiquidacionControlRep::Seleccionado> out;
        const widgets::GridTableView* vista = grdInfBase();
        const widgets::GridColumn* codigo = vista->columnByField(u"V_COD"_s);
        const widgets::GridColumn* liquidado = vista->columnByField(u"B_LIQUIDADO"_s);
        if (!m_modelo->Repartidores().isActive())
            return out;
        for (const int fila : vista->selectedRows())
            if (fila >= 0 && fila < vista->rowCount())
                out.append({vista->cellValue(fila, codigo).toString(), vista->cellValue(fila, liquidado).toBool()});
        return out;
    };
    liquidacion.calculaIngresos = [this](const QStringList& codigos) {
        remoting::StringArray reps;
        for (const QString& c : codigos)
            reps.AddValue(c);
        std::optional<RepReembolsosStructArray> importes;
        fClientDataModule->ServicioMantenimientos()->CalculaRepIngresos(SesionActiva.CodAgencia,
                                                                      core::DateTime::fromDate(m_modelo->FechaMonitor()), reps, importes);
        return importes.value_or(RepReembolsosStructArray());
    };
    liquidacion.confirma = [](const QString& pregunta) {
        return MuestraMensaje(u"Confirmación"_s, pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES;
    };
    liquidacion.dialogoIngresos = [this](const QStringList& codigos, const RepReembolsosStructArray& importes) {
        return TfRepIngresos::EligeBanco(*this, codigos, importes);
    };
    liquidacion.marca = [this](const QStringList& codigos, bool liquida, const QString& usuario, int banco) {
        remoting::StringArray reps;
        for (const QString& c : codigos)
            reps.AddValue(c);
        int codigo = 0;
        fClientDataModule->ServicioMantenimientos()->MarcaRepartidorLiquidado(
            reps, core::DateTime::fromDate(m_modelo->FechaMonitor()), liquida, usuario, banco, codigo);
        return codigo;
    };
    liquidacion.mensaje = [](const QString& texto, const QString& titulo) { MuestraMensaje(titulo, texto, MB_ICONINFORMATION, MB_OK); };
    m_liquidacion = std::make_unique<LiquidacionControlRep>(*m_modelo, std::move(liquidacion));

    const auto registra = [this](const char* boton, std::function<void()> comando) {
        m_comandos->registra(m_otros->action(QString::fromLatin1(boton)), std::move(comando));
    };
    registra(PosicionRep, [this] { bbtnPosicionRepClick(); });
    registra(SeguimientoRep, [this] { bbtnSeguimientoRepClick(); });
    registra(TiempoEntrega, [this] { AbreModalRegistrada(u"TfConfVarGenInterEntr"_s, *this, {}); });
    registra(MarcaRepLiquidado, [this] { m_liquidacion->MarcaRepLiquidado(); });
    registra(DesmarcaRepLiquidado, [this] { m_liquidacion->DesmarcaRepLiquidado(); });
    m_comandos->abreVentana(QString::fromLatin1(PosicionRep), u"TfMapaRepartidor"_s);
    m_comandos->abreVentana(QString::fromLatin1(SeguimientoRep), u"TfSeguimientoRepartidor"_s);
    m_comandos->abreVentana(QString::fromLatin1(TiempoEntrega), u"TfConfVarGenInterEntr"_s);
    m_comandos->abreVentana(QString::fromLatin1(MarcaRepLiquidado), u"TfRepIngresos"_s);
}

void TfInfControlRep::FormCreate()
{
    TfInfBase::FormCreate();
    ConfiguraRejilla(*grdInfBase(), true, false, true, false);
    widgets::GridTableView::Options opciones = grdInfBase()->options();
    opciones.cellSelect = true;
    grdInfBase()->setOptions(opciones);
    CargaGruposRutaDis();
    m_mensajes->Crea(*m_comandos);
}

void TfInfControlRep::CargaGruposRutaDis()
{
    dataset::MemTable& tabla = fcdmConsultas->tbConsGruposRutaDis;
    if (tabla.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString() != SesionActiva.CodAgencia || !tabla.isActive()) {
        tabla.close();
        tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        tabla.open();
    }
    grupos.lista->clearItems();
    m_modelo->CodigosGrupos().clear();
    CargaListaChequeo(tabla, *grupos.lista, u"V_COD"_s, u"V_DES"_s, m_modelo->CodigosGrupos(), QString(), QString(), QString(), true,
                      false, 0, false);
    grupos.todos->setChecked(true);
    // The groups the window's profile kept apply over the defaults; none kept leaves every group.
    grupos.todos->setChecked(false);
    MarcaListaChequeo(*grupos.lista, false);
    GuardaListaChequeo(*grupos.lista, QString(), DirectorioUsuario(u"ini"_s));
    if (grupos.lista->checkedCodes().isEmpty() || grupos.lista->allChecked())
        grupos.todos->setChecked(true);
}

void TfInfControlRep::RegistraPreferencias()
{
    TfInfBase::RegistraPreferencias();
    RegistraPropiedades(chbOcultaRepSinServ, {u"checked"_s});
    RegistraPropiedades(mkedRefresco, {u"text"_s});
}

void TfInfControlRep::FormShow()
{
    TfInfBase::FormShow();
    if (!cdeFecha->date())
        cdeFecha->setDate(core::DateTime::fromDate(QDate::currentDate()));
    m_modelo->setFechaMonitor(cdeFecha->date()->date());
    EjecutaComando([this] { m_refresco->RefrescaControl(); });
    // A stored interval applies; without one the timer runs every 60 seconds.
    const QString guardado = mkedRefresco->text().trimmed();
    mkedRefresco->setText(m_refresco->AplicaIntervalo(guardado.isEmpty() ? u"60"_s : guardado));
    cdeFecha->setFocus(Qt::OtherFocusReason);
}

void TfInfControlRep::FormClose()
{
    m_refresco->Timer().stop();
    TfInfBase::FormClose();
    EjecutaComando([this] { miGrabaPreferenciasClick(); });
    for (dataset::MemTable* t : {&fcdmConsultas->tbConsControlRep, &fcdmConsultas->tbConsRepMensajes, &fcdmConsultas->tbConsEnviosRep,
                                 &fcdmConsultas->tbConsRecogidasRep, &fcdmConsultas->tbConsEnviosRepNoAsig,
                                 &fcdmConsultas->tbConsRecogidasRepNoAsig})
        t->close();
}

void TfInfControlRep::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    for (QWidget* w : pnFiltro()->findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasControlRep);
    setAyudaTeclado(cdeFecha, u"[F3] Buscar fecha, "_s + kTeclasControlRep);
    for (QWidget* w : std::initializer_list<QWidget*>{chbOcultaRepSinServ, grupos.todos})
        setAyudaTeclado(w, u"[Espacio] Marcar/Desmarcar, "_s + kTeclasControlRep);
    setAyudaTeclado(grupos.lista, u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s);
    setAyudaTeclado(grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Esc] Cerrar"_s);
}

void TfInfControlRep::bbtnAplicarFiltroClick()
{
    QWidget* activo = QApplication::focusWidget();
    TfInfBase::bbtnAplicarFiltroClick();
    if (CompruebaValor(cdeFecha, u"Debe indicar una fecha correcta"_s, true)) {
        m_refresco->Timer().stop();
        m_modelo->setFechaMonitor(cdeFecha->date()->date());
        EjecutaComando([this] { m_refresco->RefrescaControl(); });
    }
    mkedRefresco->setText(m_refresco->AplicaIntervalo(mkedRefresco->text()));
    if (activo && activo->isVisible() && activo->isEnabled() && activo->window() == this)
        activo->setFocus(Qt::OtherFocusReason);
}

void TfInfControlRep::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    if (!m_modelo->Repartidores().isActive())
        return;
    // While the report moves the couriers' cursor the messages follow each courier; afterwards
    // the messages' filter and the handler are put back.
    dataset::MemTable& repartidores = m_modelo->Repartidores();
    dataset::MemTable& mensajes = m_modelo->Mensajes();
    const dataset::MemTable::TableHandler anterior = repartidores.afterScroll();
    const QString filtro = mensajes.filter();
    const bool filtrado = mensajes.isFiltered();
    repartidores.setAfterScroll([anterior, &mensajes](dataset::MemTable& t) {
        if (anterior)
            anterior(t);
        mensajes.setFilter(u"V_COD_REP = '"_s + t.value(u"V_COD"_s).toString().replace(u"'"_s, u"''"_s) + u"'"_s);
        mensajes.setFiltered(true);
    });
    const auto restaura = qScopeGuard([&] {
        repartidores.setAfterScroll(anterior);
        mensajes.setFilter(filtro);
        mensajes.setFiltered(filtrado);
        m_mensajes->CuentaMensajes();
    });
    CargaInforme(kInformeControlRep, 0, false);
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TextoFecha());
    ImprimeInforme(kInformeControlRep, grdInfBase(), 0, false, true, true, false);
}

void TfInfControlRep::AvisaMensajesPendientes()
{
    MuestraAvisoReutilizado(m_aviso, -1, u"Tiene mensajes de repartidores pendientes de lectura"_s);
}

QStringList TfInfControlRep::seleccionados() const
{
    QStringList codigos;
    const widgets::GridTableView* vista = grdInfBase();
    if (!m_modelo->Repartidores().isActive())
        return codigos;
    const widgets::GridColumn* codigo = vista->columnByField(u"V_COD"_s);
    for (const int fila : vista->selectedRows())
        if (fila >= 0 && fila < vista->rowCount())
            codigos.append(vista->cellValue(fila, codigo).toString());
    return codigos;
}

void TfInfControlRep::bbtnPosicionRepClick()
{
    const QList<int> filas = grdInfBase()->selectedRows();
    // The couriers' table gives the window their GPS states.
    TfMapaRepartidor::Muestra(*this, seleccionados(), m_modelo->Repartidores());
    grdInfBase()->selectRows(filas);
}

void TfInfControlRep::bbtnSeguimientoRepClick()
{
    const QStringList codigos = seleccionados();
    dataset::MemTable& t = m_modelo->Repartidores();
    const QString nombre = codigos.size() == 1 && t.locate(u"V_COD"_s, codigos.first()) ? t.value(u"V_NOM"_s).toString() : QString();
    TfSeguimientoRepartidor::Muestra(*this, int(codigos.size()), codigos.value(0), nombre);
}

// --- the panes under the couriers ---

void TfInfControlRep::creaDetalles()
{
    m_detalles = new QTabWidget(pnRejillas());
    m_detalles->setObjectName(u"pcDetalles"_s);
    // The couriers and the panes share the height.
    if (auto* capa = qobject_cast<QVBoxLayout*>(pnRejillas()->layout())) {
        if (auto* repartidores = pnRejillas()->findChild<widgets::Grid*>(u"grInfBase"_s, Qt::FindDirectChildrenOnly))
            capa->setStretchFactor(repartidores, 1);
        capa->addWidget(m_detalles, 1);
    }
    // The couriers query again, keeping the focused courier.
    const auto recarga = [this] {
        const QueryFragment consulta = ConsultaInfControlRep(m_modelo->Filtro(grupos.todos->isChecked(), grupos.lista->checkedCodes()));
        if (!consulta.isValid())
            return;
        dataset::MemTable& t = m_modelo->Repartidores();
        const QString repartidor = m_modelo->RepartidorActual();
        t.close();
        t.setParam(u"AddSQL"_s, consulta.text());
        t.open();
        if (repartidor.isEmpty() || !t.locate(u"V_COD"_s, repartidor))
            t.first();
        m_refresco->OcultaRepSinServicios();
    };
    const ContextoPanelControlRep c = ContextoPanelesMonitor(*this, *m_modelo, [this] { return seleccionados(); }, recarga);
    m_envios = new distribucion::PaginaEnviosControlRep(c, m_detalles);
    m_recogidas = new distribucion::PaginaRecogidasControlRep(c, m_detalles);
    m_envios->AnadeA(*m_detalles);
    m_recogidas->AnadeA(*m_detalles);
    distribucion::PaginaMensajesRep::Contexto contexto;
    contexto.ventana = this;
    contexto.enviados = &fcdmMantenimientos->tbRepMensajesEnviados;
    contexto.repartidoresSeleccionados = [this] { return seleccionados(); };
    contexto.puedeMarcarLeidos = [this] { return TienePerfil() && DerechoPerfil() == u"LE"; };
    contexto.grabaTabla = [](dataset::MemTable& t) {
        bool grabado = false;
        EjecutaComando([&] { grabado = GrabaTabla(t); });
        return grabado;
    };
    contexto.refresca = [this] { EjecutaComando([this] { m_refresco->RefrescaControl(); }); };
    contexto.mensaje = [](const QString& texto, const QString& titulo) { MuestraMensaje(titulo, texto, MB_ICONINFORMATION, MB_OK); };
    contexto.imprime = [this] {
        if (!m_modelo->Mensajes().isActive())
            return;
        CargaInforme(u"ConsMensajes"_s, 0, false);
        AsignaTextoInforme(u"mMemoFecha"_s, m_modelo->TextoFecha());
        ImprimeInforme(u"ConsMensajes"_s, nullptr, 0, false, true, true, false);
    };
    m_mensajes = new distribucion::PaginaMensajesRep(*m_modelo, std::move(contexto), m_detalles);
    m_mensajes->AnadeA(*m_detalles);
    m_detalles->setCurrentIndex(0);
    m_envios->Crea(*m_comandos);
    m_recogidas->Crea(*m_comandos);
    connect(m_detalles, &QTabWidget::currentChanged, this, [this] {
        if (auto* pagina = qobject_cast<PaginaFormulario*>(m_detalles->currentWidget()))
            pagina->Muestra();
    });
    // A double click or Enter on a counter, the couriers grid not in multiple selection.
    grdInfBase()->setCellDoubleClickHandler([this] {
        const widgets::GridColumn* columna = grdInfBase()->focusedColumn();
        if (!columna || grdInfBase()->multiSelect() || !m_modelo->Repartidores().isActive())
            return;
        EjecutaComando([this, campo = columna->fieldName()] {
            m_envios->CargaEnviosRep(campo);
            m_recogidas->CargaRecogidasRep(campo);
        });
    });
    connect(m_modelo, &ModeloInfControlRep::refrescado, this, [this] { m_recogidas->VuelveARecogidasRep(); });
    // The messages follow the focused courier, and the selection in multiple selection.
    connect(grdInfBase(), &widgets::GridTableView::focusedRowChanged, m_mensajes, [this] { m_mensajes->FiltraMensajes(); });
    connect(grdInfBase(), &widgets::GridTableView::selectionChanged, m_mensajes, [this] { m_mensajes->FiltraMensajes(); });
    connect(m_modelo, &ModeloInfControlRep::refrescado, m_mensajes, [this] { m_mensajes->FiltraMensajes(); });
}

// Ctrl+Tab and Ctrl+Shift+Tab within the panes walk them rather than the open windows; the tab bar
// keeps the focus, so that the next press walks on.
bool TfInfControlRep::TeclaPrevia(const QKeyEvent& key)
{
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (tab && (key.modifiers() & Qt::ControlModifier) && m_detalles && m_detalles->isAncestorOf(QApplication::focusWidget())) {
        const int n = m_detalles->count();
        const bool atras = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
        m_detalles->setCurrentIndex((m_detalles->currentIndex() + (atras ? n - 1 : 1)) % n);
        m_detalles->tabBar()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return TfInfBase::TeclaPrevia(key);
}

void TfInfControlRep::traePaneles(const QDate& fecha)
{
    dataset::MemTable& mensajes = m_modelo->Mensajes();
    mensajes.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    mensajes.setParam(u"D_FECHA"_s, core::DateTime::fromDate(fecha));
    // The open tables take the rows in place: a grid whose rows did not change is not rebuilt.
    QList<TMaestroDetalle> tablas{TMaestroDetalle{&mensajes, nullptr, QString(), true}};
    // The panes of another day closed; the tables behind the two grids, when open, fetched again
    // with their parameters in the same call.
    const QList<dataset::MemTable*> abiertas =
        PanelesAbiertosControlRep({&fcdmConsultas->tbConsEnviosRep, &fcdmConsultas->tbConsEnviosRepNoAsig,
                                   &fcdmConsultas->tbConsRecogidasRep, &fcdmConsultas->tbConsRecogidasRepNoAsig},
                                  fecha);
    if (!fcdmConsultas->tbConsEnviosRep.isActive())
        m_envios->OlvidaRepartidor();
    if (!fcdmConsultas->tbConsRecogidasRep.isActive())
        m_recogidas->OlvidaRepartidor();
    for (dataset::MemTable* t : {m_envios->Vista()->table(), m_recogidas->Vista()->table()})
        if (abiertas.contains(t))
            tablas.append(TMaestroDetalle{t, nullptr, QString(), true});
    fClientDataModule->TraeMaestroDetalle(tablas, ServiceKind::ConsultasService);
}
