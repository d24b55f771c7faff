/*
 * Runs the window where a service, a header row with its lines on three tab pages, is looked up by
 * number, created, edited, deleted, printed and saved. ServicioMostrado holds the tables and the
 * editing state that header, pages and toolbar share. FormCreate registers the commands that
 * buttons and keys run, so it has to come before FormShow, which may press one. HabilitaEdicion
 * switches between browsing and editing, and this form's saves and deletions both go through
 * GrabaCambios. The text kept by setStrContenido is the number whose service is on screen, and
 * meServicioExit relies on it.
 */
#include "invoicing/services/TfServicios.h"

#include "base/AppCom.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/appReports.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PaginaRegistro.h"
#include "framework/forms/PropiedadesApertura.h"
#include "invoicing/services/RasgosModoAperturaServ.h"
#include "framework/forms/VentanaAbierta.h"
#include "invoicing/routines/appServicios.h"
#include "invoicing/services/AyudasTecladoServicios.h"
#include "invoicing/services/CabeceraServicio.h"
#include "invoicing/services/PaginaLocales.h"
#include "invoicing/services/PaginaNacionales.h"
#include "invoicing/services/PaginaUnidades.h"
#include "invoicing/services/RasgosModoAperturaServ.h"
#include "invoicing/services/ServicioMostrado.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "service/ISincFactuService.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::ServicioMostrado;

namespace {

QString nombreServicios(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// The list is positional: its order has to match the fields of TablasServicio, and two tables
// swapped here would still compile. The fields refer to the module's own tables, so the module has
// to outlive the window.
facturacion::TablasServicio tablasServicios(TfcdmSincFactu& m)
{
    return {m.tbServicios,     m.tbServUrb,          m.tbServPuente,       m.tbServArtiConformeCli, m.tbConsClientes,
            m.tbConsCliDep,    m.tbConsRepartidores, m.tbConsPrioridades,  m.tbConsVehiculos,       m.tbConsVarGen};
}

bool preguntaServicios(const QString& titulo, const QString& texto)
{
    return MuestraMensaje(titulo, texto, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

// The title also picks the icon: exactly "Error" shows the error icon, and other titles show the
// information one.
void informaServicios(const QString& titulo, const QString& texto)
{
    MuestraMensaje(titulo, texto, titulo == u"Error"_s ? MB_ICONERROR : MB_ICONINFORMATION, MB_OK);
}

} // namespace

TfServicios::TfServicios(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fServicios"_s);
    setWindowTitle(nombreServicios(Titulo));
    // The service model below is bound to these modules by reference, so they have to exist before
    // the window is built.
    Q_ASSERT(fcdmMantenimientos && fcdmConsultas && fcdmSincFactu);
    m_comandos = new ComandosFormulario(this);
    m_servicio = new ServicioMostrado(*fcdmMantenimientos, *fcdmConsultas, tablasServicios(*fcdmSincFactu), this);
    m_fuente = new widgets::DataSource(this);
    m_fuente->setObjectName(u"dsServicios"_s);
    m_fuente->setTable(&m_servicio->Tablas().servicios);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(4, 4, 4, 0);
    auto* numero = new QWidget(contenido);
    numero->setObjectName(u"pnServicio"_s);
    auto* filaNumero = new QHBoxLayout(numero);
    filaNumero->setContentsMargins(0, 0, 0, 0);
    meServicio = new widgets::TextEdit(numero);
    meServicio->setObjectName(nombreServicios(Numero));
    meServicio->setMaxLength(ServicioMostrado::AnchoNumero);
    meServicio->setAlignment(Qt::AlignRight);
    // Accepts up to seven digits, which matches 9999999, the largest service number named in
    // NuevoServicio. The empty text is valid too, and meServicioIntro gives it a meaning of its
    // own.
    meServicio->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,7}"_s), meServicio));
    bBuscarServicio = new QPushButton(u"Buscar servicio"_s, numero);
    bBuscarServicio->setObjectName(nombreServicios(BuscarServicio));
    bRefrescarTodo = new QPushButton(u"Refrescar todo"_s, numero);
    bRefrescarTodo->setObjectName(nombreServicios(RefrescarTodo));
    filaNumero->addWidget(meServicio);
    filaNumero->addWidget(bBuscarServicio);
    filaNumero->addWidget(bRefrescarTodo);
    filaNumero->addStretch(1);
    columna->addWidget(numero);
    m_barra = construyeBarra(contenido);
    columna->addWidget(m_barra);
    // The header on a page, as the other record forms show their own.
    auto* pagina = new PaginaRegistro(contenido);
    pagina->setObjectName(u"pnRegistro"_s);
    auto* registro = new QVBoxLayout(pagina);
    registro->setContentsMargins(6, 6, 6, 6);
    m_cabecera = new facturacion::CabeceraServicio(*this, *m_servicio, *m_fuente, pagina);
    registro->addWidget(m_cabecera);
    columna->addWidget(pagina);

    pcServicios = new QTabWidget(contenido);
    pcServicios->setObjectName(u"pcServicios"_s);
    columna->addWidget(pcServicios, 1);
    m_cargador = std::make_unique<CargadorPestanas>(CargadorPestanas::Contexto{
        [this] { return m_servicio->Cargado(); }, [](MemTable&) {}, {}, [](const QList<TMaestroDetalle>&) {}});
    // Built before the pages because each of them receives it in its constructor.
    m_contexto = std::make_unique<ContextoPagina<ServicioMostrado>>(
        ContextoPagina<ServicioMostrado>{*this, *m_servicio, m_comandos, m_cargador.get(), bBuscarServicio});
    const facturacion::PaginaLineasServicio::Contexto lineas{preguntaServicios, informaServicios};
    m_locales = new facturacion::PaginaLocales(*m_contexto, lineas, pcServicios);
    m_nacionales = new facturacion::PaginaNacionales(*m_contexto, lineas, [this] { m_cabecera->cdeFecha->setFocus(); }, pcServicios);
    m_unidades = new facturacion::PaginaUnidades(*m_contexto, pcServicios);
    m_locales->AnadeA(*pcServicios);
    m_nacionales->AnadeA(*pcServicios);
    m_unidades->AnadeA(*pcServicios);
    setContenido(contenido);
    resize(QSize(1000, 700));

    // The two server calls are kept as functions in m_servidor: NuevoServicio asks the first for a
    // number and GrabaCambios sends the service through the second. Each makes sure the remote
    // service exists on the main channel before using it.
    m_servidor.proxContador = [] {
        fClientDataModule->CreaServicioSincFactu(false, CanalPrincipal());
        qint64 valor = 0;
        fClientDataModule->ServicioSincFactu()->ProxContador(u"ALBARANES"_s, valor);
        return valor;
    };
    m_servidor.graba = [](const ServicioMostrado& s) {
        fClientDataModule->CreaServicioSincFactu(false, CanalPrincipal());
        // Sent once: after a failure that may have come when the request had left, the server may
        // hold the service; sent again, the same rows on its number store nothing twice.
        const TfClientDataModule::SinReenvio sinReenvio(*fClientDataModule);
        try {
            return facturacion::grabacionservicio::EnviaServicio(*fClientDataModule->ServicioSincFactu(), s);
        } catch (const std::exception& e) {
            // An error raised before the request could have reached the server is passed on, since
            // nothing can have been stored. Otherwise the outcome is unknown, so the user is asked
            // to save again and GrabaCambios receives a default result.
            if (!TfClientDataModule::PeticionPudoLlegar(e))
                throw;
        }
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle el servicio: no se sabe si se ha grabado.\n"
                       u"Vuelva a grabarlo; los datos tecleados se conservan."_s,
                       MB_ICONWARNING, MB_OK);
        return facturacion::SalidaGrabaServicio{};
    };
}

// The pages are child widgets, destroyed by the base class after this body, so they can still be
// used here. closeEvent calls Restaura as well, so a window closed and then destroyed calls it
// twice on each page.
TfServicios::~TfServicios()
{
    m_locales->Restaura();
    m_nacionales->Restaura();
}

QToolBar* TfServicios::construyeBarra(QWidget* padre)
{
    auto* barra = new QToolBar(padre);
    barra->setObjectName(u"barServicios"_s);
    const std::pair<const char16_t*, QString> botones[]{
        {Nuevo, u"Nuevo"_s},         {Editar, u"Editar"_s},     {Borrar, u"Borrar"_s},     {Refrescar, u"Refrescar"_s},
        {Grabar, u"Grabar"_s},       {Cancelar, u"Cancelar"_s}, {Imprimir, u"Imprimir"_s},   {DatosEntrega, u"Ver datos de entrega"_s},
    };
    for (const auto& [nombre, caption] : botones) {
        QAction* a = barra->addAction(caption);
        // The object name is the key by which FormCreate finds the action and reglasBarra enables
        // or disables it. The caption can change freely, the name cannot.
        a->setObjectName(nombreServicios(nombre));
        a->setToolTip(caption);
    }
    return barra;
}

void TfServicios::FormCreate()
{
    m_locales->Crea(*m_comandos);
    m_nacionales->Crea(*m_comandos);
    m_unidades->Crea(*m_comandos);
    TfFormBase::FormCreate();
    m_cabecera->Crea();
    const std::pair<const char16_t*, void (TfServicios::*)()> ordenes[]{
        {Nuevo, &TfServicios::NuevoServicio},       {Editar, &TfServicios::EditarServicio},
        {Borrar, &TfServicios::BorrarServicio},     {Refrescar, &TfServicios::RefrescarServicio},
        {Grabar, &TfServicios::GrabarServicio},     {Cancelar, &TfServicios::CancelarServicio},
        {Imprimir, &TfServicios::ImprimirServicio}, {DatosEntrega, &TfServicios::VerDatosEntrega}};
    // Pairs each toolbar action with its method by object name. The method pointer is copied into
    // the lambda because this array is gone by the time a button is pressed.
    for (const auto& [nombre, orden] : ordenes)
        for (QAction* a : m_barra->actions())
            if (a->objectName() == QStringView(nombre))
                m_comandos->registra(a, [this, o = orden] { (this->*o)(); });
    m_comandos->registra(bBuscarServicio, [this] { BuscaServicio(); });
    m_comandos->registra(bRefrescarTodo, [this] { RefrescaTodo(); });
    m_comandos->abreVentana(nombreServicios(BuscarServicio), nombreServicios(Busqueda));
    m_comandos->abreVentana(nombreServicios(DatosEntrega), u"TfServDatosEntr"_s);
    connect(m_servicio, &ServicioMostrado::edicionCambiada, this, [this] { reglasBarra(); });
    // Sets the starting state by hand, as no change of editing has been signalled yet. It has to
    // follow the registrations above, because reglasBarra looks the buttons up in m_comandos.
    reglasBarra();
    connect(meServicio, &widgets::TextEdit::exited, this, [this] { EjecutaComando([this] { meServicioExit(); }); });
}

void TfServicios::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    ReglasAyudasTeclado::Aplica(*this, AyudasTecladoServicios::Reglas());
}

TModoAperturaServ TfServicios::ModoApertura() const
{
    return m_servicio->ModoApertura();
}

void TfServicios::setModoApertura(TModoAperturaServ modo)
{
    m_servicio->setModoApertura(modo);
}

// Only a profile with the right "LE" may edit. Without it reglasBarra keeps Nuevo, Editar and
// Borrar disabled, so those commands do not check the right themselves.
void TfServicios::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    m_servicio->setPuedeEditar(TienePerfil() && DerechoPerfil() == u"LE");
}

void TfServicios::FormShow()
{
    const facturacion::TablasServicio& t = m_servicio->Tablas();
    // Clients and departments are limited to the session's agency and customer, the queries in the
    // next loop to the agency alone. Each one is closed before its parameters change and then
    // opened, so a window shown again reads with the current session's values.
    for (MemTable* consulta : {&t.consClientes, &t.consCliDep}) {
        consulta->close();
        consulta->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        consulta->setParam(u"V_COD_CLI"_s, SesionActiva.CodCliente);
        consulta->open();
    }
    for (MemTable* consulta : {&t.consRepartidores, &t.consPrioridades, &t.consVarGen, &t.consVehiculos, &fcdmSincFactu->tbConsArticulos,
                               &fcdmSincFactu->tbConsRutas, &fcdmSincFactu->tbConsSalRuta}) {
        consulta->close();
        consulta->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        consulta->open();
    }
    TfFormBase::FormShow();
    m_locales->Engancha();
    m_nacionales->Engancha();
    HabilitaEdicion(false);
    // The opening mode may start a command at once. This comes last, when the queries are open,
    // the pages are hooked and the form is browsing, because the command switches the form to
    // editing and an earlier HabilitaEdicion(false) must not undo that.
    switch (Rasgos(ModoApertura()).pasoMuestra) {
    case RasgosModoAperturaServ::PasoMuestra::Nuevo:
        pcServicios->setCurrentWidget(m_nacionales);
        m_comandos->pulsa(nombreServicios(Nuevo));
        break;
    case RasgosModoAperturaServ::PasoMuestra::Editar:
        pcServicios->setCurrentWidget(m_nacionales);
        // EditarServicio returns at once when no service is loaded, so this mode has an effect
        // only if the service was loaded before the window is shown.
        m_comandos->pulsa(nombreServicios(Editar));
        break;
    case RasgosModoAperturaServ::PasoMuestra::Nada:
        break;
    }
}

// Number panel and header are enabled in opposition: while a service is edited no other can be
// typed, searched or reloaded from the panel. The toolbar is not touched here, as reglasBarra
// answers the edicionCambiada signal.
void TfServicios::HabilitaEdicion(bool edicion)
{
    m_servicio->setEditando(edicion);
    meServicio->parentWidget()->setEnabled(!edicion);
    m_cabecera->setHabilitado(edicion);
    // The focus moves only in a visible window whose mode asks for it. It is set after the
    // enabling above, since a disabled widget cannot take it.
    if (!isVisible() || !Rasgos(ModoApertura()).enfocaCabecera)
        return;
    if (edicion)
        m_cabecera->cdeFecha->setFocus();
    else
        meServicio->setFocus();
}

// While browsing without the right to edit, for example, only Refrescar, Imprimir and DatosEntrega
// are enabled. While editing, only Grabar and Cancelar are.
void TfServicios::reglasBarra()
{
    const bool edicion = m_servicio->Editando();
    const bool puede = m_servicio->PuedeEditar();
    const std::pair<const char16_t*, bool> reglas[]{{Nuevo, !edicion && puede},  {Editar, !edicion && puede}, {Borrar, !edicion && puede},
                                                    {Refrescar, !edicion},       {Grabar, edicion},            {Cancelar, edicion},
                                                    {Imprimir, !edicion},        {DatosEntrega, !edicion}};
    for (const auto& [nombre, regla] : reglas)
        if (QAction* a = qobject_cast<QAction*>(m_comandos->boton(nombreServicios(nombre))))
            a->setEnabled(regla);
}

void TfServicios::muestraNumero()
{
    meServicio->setText(m_servicio->Numero());
    // Remembers the number just written. Without this, leaving the box would look like a change of
    // number to meServicioExit, which would close the service.
    setStrContenido(meServicio->text());
}

// Closes the lines and the header, blanks the descriptions and only then announces it, so
// listeners find the tables already closed.
void TfServicios::cierraServicio()
{
    const facturacion::TablasServicio& t = m_servicio->Tablas();
    for (MemTable* tabla : {&t.servUrb, &t.servPuente, &t.artiConformeCli, &t.servicios})
        tabla->close();
    m_cabecera->MuestraDescripciones(true);
    m_servicio->AnunciaCerrado();
}

// The leading :: selects the free routine, which loads the service into this form. Whether it is
// announced as loaded or closed depends on what the load left in the tables, not on the number
// asked for.
void TfServicios::MuestraServicio(const QString& codigo, bool completo)
{
    ::MuestraServicio(*this, codigo, completo);
    if (m_servicio->Cargado())
        m_servicio->AnunciaCargado();
    else
        m_servicio->AnunciaCerrado();
}

void TfServicios::MuestraCodigoServicio(const QString& codigo)
{
    meServicio->setText(codigo);
    setStrContenido(codigo);
}

void TfServicios::RellenaNombres()
{
    m_cabecera->MuestraDescripciones(false);
}

void TfServicios::LimpiaNombres()
{
    m_cabecera->MuestraDescripciones(true);
}

void TfServicios::EstadoNavegacion()
{
    HabilitaEdicion(false);
}

// Presses the button instead of calling CancelarServicio, so the cancellation goes through
// m_comandos as a click does.
void TfServicios::CancelaServicio()
{
    m_comandos->pulsa(nombreServicios(Cancelar));
}

// Enter in the number box: an empty box starts a new service, anything else is rewritten by
// NumeroConCeros and loaded.
void TfServicios::meServicioIntro()
{
    const QString texto = meServicio->text().trimmed();
    if (texto.isEmpty()) {
        m_comandos->pulsa(nombreServicios(Nuevo));
        return;
    }
    meServicio->setText(ServicioMostrado::NumeroConCeros(texto));
    MuestraServicio(meServicio->text(), true);
    // The box may have been rewritten during the load, so its text is read again here. This is the
    // value meServicioExit will compare with.
    setStrContenido(meServicio->text());
}

void TfServicios::meServicioExit()
{
    // Rewritten in the same form as the remembered number before the comparison, so that the same
    // number typed differently does not count as a change.
    if (!meServicio->text().trimmed().isEmpty())
        meServicio->setText(ServicioMostrado::NumeroConCeros(meServicio->text()));
    // The rows on screen must not stay beside another number. An emptied box counts as a change
    // too: "" differs from the number remembered for a loaded service. During an edit nothing is
    // closed, as unsaved rows would be lost.
    if (meServicio->text() != strContenido() && !m_servicio->Editando())
        cierraServicio();
}

void TfServicios::NuevoServicio()
{
    // The focus leaves the number box before it is cleared. In the opposite order, leaving the box
    // would show meServicioExit an empty number and close the tables.
    bBuscarServicio->setFocus();
    meServicio->clear();
    const facturacion::TablasServicio& t = m_servicio->Tablas();
    // The append below needs open tables. If they are open they are just emptied, and if they are
    // closed, a load with an empty code opens them.
    if (t.servicios.isActive()) {
        for (MemTable* tabla : {&t.servicios, &t.servUrb, &t.servPuente, &t.artiConformeCli})
            VaciaTablaSinRegistrar(*tabla, {u"V_COD_SERV"_s});
    } else {
        CargaServicioCompleto(QString());
    }
    // Deletions noted for the service shown before must not be saved along with the new one.
    m_servicio->VaciaListasBorrado();
    t.servicios.append();
    m_servicio->setModoDatos(modServInsercion);
    // A new service has no lines yet, so the count starts at 0. EditarServicio calculates it from
    // the existing lines instead.
    m_servicio->setUltimoSubalbaran(0);
    t.servicios.setValue(u"D_FECHA"_s, core::DateTime::today());
    t.servicios.setValue(u"V_COD_PRIOR"_s, m_servicio->VariableFacturacion(u"PrioridadDef"_s));
    t.servicios.setValue(u"V_COD_VEH"_s, m_servicio->VariableFacturacion(u"VehiculoDef"_s));
    m_cabecera->MuestraDescripciones(false);
    std::optional<QString> numero;
    {
        // No number, or the server's refusal: the new header is dropped and the form browses again.
        auto sinNumero = qScopeGuard([this, &t] {
            t.servicios.cancel();
            HabilitaEdicion(false);
        });
        // The guard covers both a thrown error and an empty result. It acts at the end of this
        // block, so the header is already dropped and the form browsing when the message below
        // appears.
        numero = ServicioMostrado::NumeroDeContador(m_servidor.proxContador());
        if (numero)
            sinNumero.dismiss();
    }
    if (!numero) {
        informaServicios(u"Error"_s, u"El contador de albaranes ha superado el mayor número de servicio (9999999)"_s);
        return;
    }
    // The remembered number is not updated yet. That does no harm while editing, when
    // meServicioExit closes nothing, and muestraNumero sets it on saving or cancelling.
    meServicio->setText(*numero);
    t.servicios.setValue(u"V_COD"_s, *numero);
    HabilitaEdicion(true);
}

void TfServicios::EditarServicio()
{
    if (!m_servicio->Cargado())
        return;
    m_cabecera->cdeFecha->setFocus();
    m_servicio->Tablas().servicios.edit();
    // GrabaCambios reads this mode to choose between saving and deleting, so a value left by an
    // earlier command has to be replaced.
    m_servicio->setModoDatos(modServEdicion);
    m_servicio->CalculaUltimoSubalbaran();
    HabilitaEdicion(true);
}

// After the confirmation there are three outcomes. A header still being inserted is just
// cancelled, without the server; a service with an invoiced line is refused and left untouched;
// any other is deleted and sent.
void TfServicios::BorrarServicio()
{
    if (!m_servicio->ConFila())
        return;
    bBuscarServicio->setFocus();
    if (!preguntaServicios(u"Confirmación"_s, facturacion::PaginaLineasServicio::PreguntaBorrar()))
        return;
    MemTable& cabecera = m_servicio->Tablas().servicios;
    if (cabecera.state() == MemTable::State::Insert) {
        cabecera.cancel();
    } else if (m_servicio->ConLineaFacturada()) {
        informaServicios(u"Información"_s, u"No se puede borrar este servicio porque contiene al menos un servicio envío facturado"_s);
        return;
    } else {
        // Has to be set before GrabaCambios, which otherwise would send the service as a normal
        // save.
        m_servicio->setModoDatos(modServBorrado);
        cabecera.deleteRecord();
        if (GrabaCambios())
            cierraServicio();
    }
    // Number and descriptions are taken from what is left in the tables: after a successful
    // deletion there is no row, so the descriptions are blanked.
    muestraNumero();
    m_cabecera->MuestraDescripciones(!m_servicio->ConFila());
    HabilitaEdicion(false);
}

void TfServicios::RefrescarServicio()
{
    bBuscarServicio->setFocus();
    MuestraServicio(meServicio->text(), false);
}

void TfServicios::GrabarServicio()
{
    // Takes the focus off the box being typed in, so that whatever it does on losing the focus
    // happens before the header is posted.
    m_barra->setFocus();
    // After a failure nothing else runs: the form stays in edit with the typed data and the noted
    // deletions, so Grabar can be pressed again.
    if (!GrabaCambios())
        return;
    muestraNumero();
    HabilitaEdicion(false);
    m_servicio->VaciaListasBorrado();
    terminaModal(QDialog::Accepted);
}

// Posts the header and sends the change: a deletion through GrabaTabla, an insertion or edit
// through m_servidor.graba. False means not saved, with the reasons the server gave already shown.
// Exceptions other than the one caught below reach the caller.
bool TfServicios::GrabaCambios()
{
    MemTable& cabecera = m_servicio->Tablas().servicios;
    try {
        if (cabecera.state() == MemTable::State::Edit || cabecera.state() == MemTable::State::Insert)
            cabecera.post();
        if (m_servicio->ModoDatos() == modServBorrado)
            return GrabaTabla(cabecera);
        const facturacion::SalidaGrabaServicio salida = m_servidor.graba(*m_servicio);
        if (salida.resultado) {
            // The server's result is applied to the local rows first, and the descriptions are
            // refreshed from them afterwards.
            facturacion::grabacionservicio::AplicaResultadoGrabaServicio(*m_servicio, salida, SesionActiva.CodAgencia,
                                                                         SesionActiva.CodUsuario);
            m_cabecera->MuestraDescripciones(false);
            return true;
        }
        for (const QString& mensaje : facturacion::grabacionservicio::MensajesErrorGrabaServicio(salida))
            informaServicios(u"Error"_s, mensaje);
        // The post above took the header out of edit while the form is still editing. Reopening it
        // lets the user correct the data and save again; an empty table has no row to reopen.
        if (cabecera.state() == MemTable::State::Browse && !cabecera.isEmpty())
            cabecera.edit();
        return false;
    } catch (const EgoDeleteNoExiste& e) {
        informaServicios(u"Error"_s, e.message());
        // Reloads the service so that the screen matches the server. The result is still false, so
        // BorrarServicio does not close what has just been reloaded.
        RefrescaTodo();
        return false;
    }
}

void TfServicios::CancelarServicio()
{
    m_cabecera->chkCompleto->setFocus();
    const facturacion::TablasServicio& t = m_servicio->Tablas();
    // The rows are put back first, because number and descriptions below are read from them.
    // Cancelling a new service leaves no header row, so its descriptions are blanked.
    for (MemTable* tabla : {&t.servicios, &t.servUrb, &t.servPuente})
        CancelaTabla(*tabla);
    HabilitaEdicion(false);
    muestraNumero();
    m_cabecera->MuestraDescripciones(!m_servicio->ConFila());
    m_servicio->VaciaListasBorrado();
    terminaModal(QDialog::Rejected);
}

// Ends the window only in the modes that close after saving or cancelling. During closeEvent,
// which presses Cancelar itself, it does nothing, as done() would start a second closing inside
// the first.
void TfServicios::terminaModal(int resultado)
{
    if (Rasgos(ModoApertura()).cierraTrasGrabarOCancelar && !m_cerrando)
        done(resultado);
}

// The header's name boxes go into its row's calculated name columns, which the report prints
// beside the urban lines; the table's handlers and names are put back after printing.
void TfServicios::ImprimirServicio()
{
    MemTable& servicios = m_servicio->Tablas().servicios;
    if (!TablaConFila(servicios))
        return;
    const std::pair<const char16_t*, QString> nombres[]{{u"CV_NOM_CLI", m_cabecera->NombreCliente()},
                                                        {u"CV_NOM_CLI_DEP", m_cabecera->NombreDepartamento()},
                                                        {u"CV_DES_VEH", m_cabecera->DescripcionVehiculo()},
                                                        {u"CV_NOM_REP", m_cabecera->NombreRepartidor()}};
    const MemTable::Handlers anteriores = servicios.handlers();
    MemTable::Handlers conNombres = anteriores;
    // The earlier handler runs first, so the names written here prevail over what it sets in these
    // columns. The names are captured by reference, which holds because the guard below removes
    // this handler before they go out of scope.
    conNombres.calcFields = [previo = anteriores.calcFields, &nombres](MemTable& tabla) {
        if (previo)
            previo(tabla);
        for (const auto& [campo, texto] : nombres)
            tabla.setValue(QString::fromUtf16(campo), texto);
    };
    // Runs even if printing throws. The second recalculation takes the names out of the columns
    // again.
    const auto restaura = qScopeGuard([&servicios, &anteriores] {
        servicios.setHandlers(anteriores);
        servicios.recalculate();
    });
    servicios.setHandlers(conNombres);
    // Setting the handler does not by itself fill the columns, so the row is recalculated before
    // the report reads it.
    servicios.recalculate();
    ReabreInformesSincFactu();
    ImprimeInformeSincFactu(u"Servicios"_s, nullptr, 0, false, false, true);
}

void TfServicios::VerDatosEntrega()
{
    if (!m_servicio->Cargado())
        return;
    // The window reads the header row when it is shown, so it is given the table here. The modal
    // call keeps the row from being changed from this form meanwhile.
    AbreModalRegistrada(u"TfServDatosEntr"_s, *this, [this](const VentanaAbierta& v) {
        v.asigna(props::DataSource, &m_servicio->Tablas().servicios);
    });
}

void TfServicios::BuscaServicio()
{
    MemTable& cons = fcdmSincFactu->tbConsServicios;
    const std::optional<int> r = AbreModalRegistrada(nombreServicios(Busqueda), *this, [](const VentanaAbierta&) {});
    // The service chosen is the current row of the query table shared with the search window.
    // Accepting an empty list loads nothing.
    if (r == QDialog::Accepted && TablaConFila(cons))
        MuestraServicio(cons.value(u"V_COD"_s).toString(), true);
}

void TfServicios::RefrescaTodo()
{
    MuestraServicio(meServicio->text(), true);
    meServicio->setFocus();
}

// Returns true when the key has been dealt with here. Enter and F3 act only from the number box;
// elsewhere false lets the focused widget have them.
bool TfServicios::TeclaPrevia(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() != meServicio)
            return false;
        EjecutaComando([this] { meServicioIntro(); });
        return true;
    case Qt::Key_F3:
        if (focusWidget() != meServicio)
            return false;
        m_comandos->pulsa(nombreServicios(BuscarServicio));
        return true;
    case Qt::Key_Escape:
        // One key for two steps: Escape cancels if Cancelar could be pressed, and closes the
        // window otherwise.
        if (!m_comandos->pulsa(nombreServicios(Cancelar)))
            close();
        return true;
    case Qt::Key_F6:
        EjecutaComando([this] { m_locales->AnadeServUrbCliente(); });
        return true;
    case Qt::Key_F8:
    case Qt::Key_F9: {
        // F8 leads to the local lines and F9 to the national ones. The cast gives both branches
        // the common base type, since pointers to two sibling classes have no common type of their
        // own.
        facturacion::PaginaLineasServicio* p = key.key() == Qt::Key_F8 ? static_cast<facturacion::PaginaLineasServicio*>(m_locales)
                                                                        : m_nacionales;
        pcServicios->setCurrentWidget(p);
        p->Vista()->setFocus();
        return true;
    }
    case Qt::Key_F12:
        m_comandos->pulsa(nombreServicios(Grabar));
        return true;
    default:
        return false;
    }
}

void TfServicios::closeEvent(QCloseEvent* event)
{
    // m_cerrando marks the closing for terminaModal and stops a nested close from repeating this
    // block. The rollback clears it on leaving the block, so a window shown again can be closed
    // the same way.
    if (!m_cerrando) {
        const QScopedValueRollback cerrando(m_cerrando, true);
        // A pending edit is cancelled before the tables are closed, and through the button, so it
        // has no effect when nothing is being edited.
        m_comandos->pulsa(nombreServicios(Cancelar));
        cierraServicio();
        meServicio->clear();
        m_locales->Restaura();
        m_nacionales->Restaura();
        // Keeps the main menu's check mark in step with the window. Done while m_cerrando is still
        // set, so if unchecking leads back to close(), the second pass goes straight to the base
        // class.
        if (QAction* accion = AccionPrincipal(u"acServicios"_s); accion && accion->isChecked())
            accion->setChecked(false);
    }
    TfFormBase::closeEvent(event);
}
