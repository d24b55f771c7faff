// Every button of the pickup form's follow-up tabs ("&Estados", "&Asignación", "&Cargos",
// "&Seguimiento", "&Mensajes", "&Incidencias", "Intervenciones AC") and of the dialogs they open
// does its work on the demo: each press opens a window or a dialog, shows a message, reaches the
// server or changes a table or a control. Whatever opens is closed (Esc, No, Cancel), so nothing is
// stored but by the press that is the command itself.
#include "pickups/form/TfRecogidas.h"

#include "data/ListFormInterface.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "masterdata/RegistraMaestros.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/PaginaIncidencias.h"
#include "pickups/form/PaginaIntervenciones.h"
#include "pickups/form/TfCambiaFechaRec.h"
#include "pickups/form/TfRecMarcaActuInciError.h"
#include "platform/dataset/TableStream.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/ILoginService.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PulsaBotones.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList pestanasSeguimiento{u"tsEstados"_s,  u"tsAsignacion"_s, u"tsCargos"_s,          u"tsSeguimiento"_s,
                                      u"tsMensajes"_s, u"tsIncidencias"_s, u"tsIntervencionesAC"_s};

// Who meets the form: the clerk DEMO (a customer-service manager), the administrator ADM01 (the
// charges' tab is an advanced administrator's) or the demo customer 00001.
enum class Quien { Sucursal, Administrador, Cliente };

// A dialog of the follow-up, shown on a demo pickup by a button of a tab (the boxes before it
// answered Yes), or by its opener alone where no tab of the form opens it.
struct CasoDialogo {
    const char* nombre = nullptr;
    const char* clase = nullptr;
    Quien quien = Quien::Sucursal;
    QString codigo = {};
    QString pestana = {};
    QString boton = {};
    qsizetype mas = 0;
    // What the user does before the press; returns false when the pickup is not as expected.
    std::function<bool(TfRecogidas&)> antes = {};
    // Opens the dialog without the form's button.
    std::function<void(TfRecogidas&)> abre = {};
};

// The demo form as after the login of one of them: the master-data look-ups registered, the
// general variables open and the advanced profile the login brings; what the server was asked and
// every table of both modules watched.
struct SeguimientoEnDemo : RecogidasEnDemo {
    explicit SeguimientoEnDemo(Quien quien = Quien::Sucursal)
    {
        registros += RegistraMaestros();
        if (quien != Quien::Sucursal)
            entra(quien);
        SesionActiva.GestSolicitudAC = quien == Quien::Sucursal;
        fcdmConsultas->tbConsVarGen.open();
    }
    QList<dataset::MemTable*> tablas() const { return fcdmMantenimientos->tables() + fcdmConsultas->tables(); }
    std::unique_ptr<testsupport::HuellaPulsacion> huella(QWidget& ventana) const
    {
        testsupport::VeldaServer* servidor = s.server.get();
        return std::make_unique<testsupport::HuellaPulsacion>([servidor] { return servidor->callLog().size(); }, tablas(), &ventana);
    }

    // The form afresh on the case's pickup and tab (shown, as a customer's profile shows the
    // interventions, which no branch login sees), then the dialog the case opens, dentro run on it.
    bool abreDialogo(const CasoDialogo& c, const std::function<void(QDialog&)>& dentro)
    {
        TfRecogidas* form = abre(c.codigo, false);
        if (!form || !form->Recogida().Cargado()) {
            ADD_FAILURE() << "the pickup did not show";
            return false;
        }
        QTabWidget& pestanas = form->Pestanas();
        QWidget* pagina = form->Pestana(c.pestana);
        pestanas.setTabVisible(pestanas.indexOf(pagina), true);
        pestanas.setCurrentWidget(pagina);
        if (c.antes && !c.antes(*form)) {
            ADD_FAILURE() << "the pickup is not as the case wants it";
            return false;
        }
        return testsupport::AbreYHaz(c.clase,
                                     [form, &c] {
                                         if (c.abre)
                                             c.abre(*form);
                                         else
                                             EXPECT_TRUE(form->Comandos().pulsa(c.boton)) << c.boton.toStdString() << " runs";
                                     },
                                     dentro);
    }

    testsupport::SesionActivaGuard sesion;

private:
    // The login under a session of its own, the session record as the login window sets it.
    void entra(Quien quien)
    {
        clienttest::renewClientId(s.d->client);
        ILoginService& l = *s.d->client.ServicioLogin();
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, version, url, error;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        if (quien == Quien::Administrador) {
            s.loggedIn = l.Login(u"ADM01"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false, QString(), perfil, cod, nom,
                                 age, cr, tipo, multi, version, url, dias, duracion, demo, error);
            SesionActiva.TipoUsuario = u"3"_s;
            SesionActiva.CodUsuario = u"ADM01"_s;
            SesionActiva.AdminAvanzado = true;
            s.d->client.tbPerfilesAv.setLogicalName(u"PERFILES_ADM_AV"_s);
        } else {
            s.loggedIn = l.LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, perfil, age, cod, nom, cr,
                                    version, url, dias, duracion, demo, error);
            SesionActiva.TipoLogin = LoginKind::Customer;
            SesionActiva.TipoUsuario = u"4"_s;
            SesionActiva.CodUsuario.clear();
            SesionActiva.CodCliente = u"00001"_s;
            s.d->client.tbPerfilesAv.setLogicalName(u"PERFILES_CLI_AV"_s);
        }
        s.d->client.tbPerfilesAv.close();
        dataset::TableStream(perfil.value_or(QByteArray())).loadOrOpenEmpty(s.d->client.tbPerfilesAv);
    }
};

} // namespace

// Each case a pickup of the demo as one login meets it, browsing: its follow-up tabs walked. The
// interventions' tab, which no branch login sees, is shown for the manager DEMO as a customer's
// profile shows it, so that its buttons of a branch login are pressed too.
TEST(TfRecogidasSeguimiento, EveryEnabledButtonOfTheFollowUpTabsDoesSomething)
{
    const struct {
        const char* what;
        Quien quien;
        QString codigo;
        qsizetype mas;
        QStringList pulsados;
    } cases[] = {
        {"tracking entries and messages", Quien::Sucursal, u"0000000802"_s, 8,
         {u"tbtnNuevoEstado"_s, u"tbtnRefrescarEstados"_s, u"tbtnNuevoSeguimiento"_s, u"tbtnRefrescarMensajes"_s,
          u"tbtnRefrescarAsignacion"_s, u"tbtnNuevaActSobreInc"_s}},
        {"incidents with their actions", Quien::Sucursal, u"0000000806"_s, 12,
         {u"tbtnNuevaInc"_s, u"tbtnEditarInc"_s, u"tbtnResolverInc"_s, u"tbtnSolucionado"_s, u"tbtnNuevaAct"_s, u"tbtnEditarAct"_s,
          u"tbtnLeidaAct"_s, u"tbtnImprimirInc"_s, u"tbtnImprimirHojaFaxInc"_s}},
        {"an action addressed to the branch", Quien::Sucursal, u"0000000721"_s, 5, {u"tbtnLeidaAct"_s, u"tbtnEditarAct"_s}},
        {"an intervention under follow-up, for its manager", Quien::Sucursal, u"0000000954"_s, 10,
         {u"tbtnEditarIntervencion"_s, u"tbtnBorrarIntervencion"_s, u"tbtnRealizadaIntervencion"_s, u"tbtnNuevaResolucion"_s,
          u"tbtnEditarResolucion"_s, u"tbtnBorrarResolucion"_s, u"tbtnRefrescarIntervencion"_s}},
        {"charges, for an advanced administrator", Quien::Administrador, u"0000000802"_s, 8,
         {u"tbtnBorrarCargo"_s, u"tbtnBorrarTodosCargo"_s, u"tbtnRefrescarCargos"_s}},
        {"an intervention, for the customer", Quien::Cliente, u"0000000954"_s, 3,
         {u"tbtnEditarIntervencion"_s, u"tbtnEditarResolucion"_s, u"tbtnRefrescarIntervencion"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SeguimientoEnDemo f(c.quien);
        ASSERT_TRUE(f.s.loggedIn);
        const bool forzada = c.quien == Quien::Sucursal && c.codigo == u"0000000954";
        testsupport::PulsacionesFormulario<TfRecogidas> p;
        p.abre = [&f, &c, forzada]() -> TfRecogidas* {
            TfRecogidas* form = f.abre(c.codigo, false);
            EXPECT_TRUE(form && form->Recogida().Cargado());
            if (form && forzada) {
                QTabWidget& pestanas = form->Pestanas();
                pestanas.setTabVisible(pestanas.indexOf(&form->Intervenciones()), true);
            }
            return form;
        };
        p.mas = c.mas;
        p.pestanas = pestanasSeguimiento;
        p.cabecera = false;
        p.huella = [&f](TfRecogidas& form) { return f.huella(form); };
        const QStringList pulsados = testsupport::PulsaCadaBoton(p);
        for (const QString& b : c.pulsados)
            EXPECT_TRUE(pulsados.contains(b)) << b.toStdString() << " in " << pulsados.join(u' ').toStdString();
    }
}

// No button of the follow-up tabs stays disabled for want of a command (the form disables those
// at its create step).
TEST(TfRecogidasSeguimiento, EveryButtonOfTheFollowUpTabsHasItsCommand)
{
    SeguimientoEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abre(u"0000000806"_s, false);
    ASSERT_TRUE(form);
    QStringList sinComando;
    qsizetype botones = 0;
    for (const recogidas::PaginaFormularioRecogida* pagina : form->Paginas()) {
        if (!pestanasSeguimiento.contains(pagina->objectName()))
            continue;
        for (auto i = pagina->BotonesPagina().cbegin(); i != pagina->BotonesPagina().cend(); ++i)
            if (!i.value()->isSeparator()) {
                ++botones;
                if (!form->Comandos().existe(i.key()))
                    sinComando.append(pagina->objectName() + u' ' + i.key());
            }
    }
    EXPECT_GT(botones, 30);
    EXPECT_TRUE(sinComando.isEmpty()) << sinComando.join(u", ").toStdString();
}

namespace {

void PrintTo(const CasoDialogo& c, std::ostream* os)
{
    *os << c.nombre;
}

class DialogosSeguimiento : public testing::TestWithParam<CasoDialogo> {};

// The incidents of the shown pickup all selected, as the user selects them.
bool seleccionaIncidencias(TfRecogidas& form)
{
    auto* vista = form.Incidencias().RejillaIncidencias()->activeTableView();
    const int n = form.Recogida().Tabla(FuenteRecogida::Incidencias)->recordCount();
    if (!vista || n == 0)
        return false;
    QList<int> filas;
    for (int i = 0; i < n; ++i)
        filas.append(i);
    vista->selectRows(filas);
    return vista->selectedRows().size() == n;
}

// The selected incidents' actions marked solved once (their answer seen), so that the next mark
// lists them all refused; the incidents selected again.
bool solucionadasUnaVez(TfRecogidas& form)
{
    if (!seleccionaIncidencias(form))
        return false;
    {
        testsupport::TestigoPulsacion testigo([](const QWidget*) { return true; });
        form.Comandos().pulsa(QString::fromUtf16(recogidas::PaginaIncidencias::Solucionado));
    }
    return seleccionaIncidencias(form);
}

void abreActuacionMasiva(TfRecogidas& form)
{
    AbreModalRegistrada(u"TfRecogidasActMasiva"_s, form, [](const VentanaAbierta& v) {
        v.asigna(props::DataSource, &fcdmMantenimientos->tbRecIncActuaciones);
        v.asigna(props::Modo, TModoDatos::moEdicion);
        v.asigna(props::XMLRecogidas, u"<Recogidas><Recogida><V_COD>0000000806</V_COD></Recogida></Recogidas>"_s);
        v.asigna(props::NumeroRecogidas, 1);
    });
}

void abreCambioFecha(TfRecogidas& form)
{
    AbreModalRegistrada(u"TfCambiaFechaRec"_s, form, [&form](const VentanaAbierta& v) {
        v.asigna(TfCambiaFechaRec::CodRecApertura, form.Recogida().Clave());
        v.asigna(TfCambiaFechaRec::CodAgeOriApertura, form.Recogida().Valor(u"V_COD_AGE_ORI"_s));
        v.asigna(TfCambiaFechaRec::GrabaDatosServidorApertura, false);
    });
}

} // namespace

// Every button the dialog shows does its work. Each case runs on a demo of its own, the dialog
// opened afresh for each button; its acceptance, pressed last, may store.
TEST_P(DialogosSeguimiento, EveryEnabledButtonOfTheDialogDoesSomething)
{
    const CasoDialogo& c = GetParam();
    SeguimientoEnDemo f(c.quien);
    ASSERT_TRUE(f.s.loggedIn);
    const auto abre = [&f, &c](const std::function<void(QDialog&)>& dentro) { return f.abreDialogo(c, dentro); };
    testsupport::PulsaCadaBotonDelDialogo(abre, [&f](QDialog& d) { return f.huella(d); }, c.mas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DialogosSeguimiento,
    testing::Values(
        CasoDialogo{"NuevoEstado", "TfManConsTipoEstados", Quien::Sucursal, u"0000000802"_s, u"tsEstados"_s, u"tbtnNuevoEstado"_s, 1},
        CasoDialogo{"AsignaRepartidor", "TfManConsRepartidores", Quien::Sucursal, u"0000000802"_s, u"tsRecogida"_s, u"tbtnAsignarRep"_s, 1},
        CasoDialogo{"DatosCargoTralvo", "TfDatosCargoAutoTralvo", Quien::Sucursal, u"0000000852"_s, u"tsRecogida"_s,
                    u"tbtnMarcarRealizada"_s, 1},
        CasoDialogo{"NuevaIncidencia", "TfRecogidasInc", Quien::Sucursal, u"0000000805"_s, u"tsIncidencias"_s, u"tbtnNuevaInc"_s, 1},
        CasoDialogo{"DetalleIncidencia", "TfRecogidasInc", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s, u"tbtnEditarInc"_s, 0},
        CasoDialogo{"ResolucionIncidencia", "TfRecogidasResolvInc", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s,
                    u"tbtnResolverInc"_s, 1},
        CasoDialogo{"NuevaActuacion", "TfRecogidasAct", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s, u"tbtnNuevaAct"_s, 1},
        CasoDialogo{"DetalleActuacion", "TfRecogidasAct", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s, u"tbtnEditarAct"_s, 1},
        CasoDialogo{"ActuacionSobreNuevaIncidencia", "TfRecogidasAct", Quien::Sucursal, u"0000000805"_s, u"tsIncidencias"_s,
                    u"tbtnNuevaActSobreInc"_s, 1},
        CasoDialogo{"ActuacionMasiva", "TfRecogidasActMasiva", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s, {}, 1, {},
                    abreActuacionMasiva},
        CasoDialogo{"CambioFecha", "TfCambiaFechaRec", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s, {}, 1, {}, abreCambioFecha},
        CasoDialogo{"ErroresSolucionadas", "TfRecMarcaActuInciError", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s,
                    u"tbtnSolucionado"_s, 0, solucionadasUnaVez},
        CasoDialogo{"NuevaIntervencion", "TfRecogidasIntervenciones", Quien::Sucursal, u"0000000802"_s, u"tsIntervencionesAC"_s,
                    u"tbtnNuevaIntervencion"_s, 1},
        CasoDialogo{"Intervencion", "TfRecogidasIntervenciones", Quien::Sucursal, u"0000000954"_s, u"tsIntervencionesAC"_s,
                    u"tbtnEditarIntervencion"_s, 0},
        CasoDialogo{"NuevaResolucionIntervencion", "TfRecogidasResoluciones", Quien::Sucursal, u"0000000954"_s, u"tsIntervencionesAC"_s,
                    u"tbtnNuevaResolucion"_s, 1},
        CasoDialogo{"ResolucionIntervencion", "TfRecogidasResoluciones", Quien::Sucursal, u"0000000954"_s, u"tsIntervencionesAC"_s,
                    u"tbtnEditarResolucion"_s, 0},
        CasoDialogo{"HorarioOriginal", "TfHorarioModificado", Quien::Sucursal, u"0000000954"_s, u"tsRecogida"_s, u"bHorarioMod"_s, 0},
        CasoDialogo{"ModificacionesRecogida", "TfRecogidasModifDest", Quien::Sucursal, u"0000000954"_s, u"tsRecogida"_s,
                    u"tbtnModifDest"_s, 0}),
    [](const testing::TestParamInfo<CasoDialogo>& i) { return std::string(i.param.nombre); });

namespace {

// A text the program shows: a control's (a label's, a button's, a group's title, an action's), the
// window's title, a control's key help or a grid column's caption ("grid/FIELD").
enum class Muestra { Texto, Titulo, Ayuda, Columna };

struct TextoMostrado {
    Muestra muestra;
    QString nombre;
    QString esperado;
};

QString mostrado(QWidget& ventana, const TextoMostrado& t)
{
    if (t.muestra == Muestra::Titulo)
        return ventana.windowTitle();
    if (t.muestra == Muestra::Columna) {
        const QStringList partes = t.nombre.split(u'/');
        auto* rejilla = ventana.findChild<widgets::Grid*>(partes.value(0));
        widgets::GridTableView* vista = rejilla ? rejilla->activeTableView() : nullptr;
        widgets::GridColumn* columna = vista ? vista->columnByField(partes.value(1)) : nullptr;
        return columna ? columna->caption() : u"(no column)"_s;
    }
    QObject* control = ventana.findChild<QObject*>(t.nombre);
    if (!control)
        return u"(no control)"_s;
    if (t.muestra == Muestra::Ayuda) {
        auto* form = qobject_cast<TfFormBase*>(&ventana);
        return form ? form->AyudaTeclado(control) : u"(no form)"_s;
    }
    if (auto* etiqueta = qobject_cast<QLabel*>(control))
        return etiqueta->text();
    if (auto* boton = qobject_cast<QAbstractButton*>(control))
        return boton->text();
    if (auto* grupo = qobject_cast<QGroupBox*>(control))
        return grupo->title();
    if (auto* accion = qobject_cast<QAction*>(control))
        return accion->text();
    return u"(no text)"_s;
}

const QString kNavega = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

// The texts the follow-up's tabs and dialogs quote that no other test reads: the grids' column
// captions, the detail buttons, the look-up fields' key help, the addressee's caption, the
// previous steps' group, the date change's controls; each on the window that shows it, the tabs on
// the form, each dialog opened by its button.
TEST(TfRecogidasSeguimiento, TheQuotedTextsAreWhatTheProgramShows)
{
    const struct {
        CasoDialogo apertura;
        QList<TextoMostrado> textos;
    } casos[] = {
        {{"Pestanas", nullptr, Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s},
         {{Muestra::Columna, u"grdRecEstados/V_COD_TIPO_EST"_s, u"Cód. Estado"_s},
          {Muestra::Columna, u"grdAsignacion/D_FEC_HORA_ASIG_REC"_s, u"Fecha/hora asignación"_s},
          {Muestra::Columna, u"grdRecIncActuaciones/B_LEIDA"_s, u"Leída"_s},
          {Muestra::Texto, u"tbtnEditarInc"_s, u"Ver Detalle"_s},
          {Muestra::Texto, u"tbtnEditarAct"_s, u"Ver detalle"_s},
          {Muestra::Columna, u"grdRecIntervenciones/V_DES_TIPO_MOTIVO"_s, u"Motivo incidencia"_s},
          {Muestra::Columna, u"grdRecIntervenciones/V_NOM_USU_PENDIENTE"_s, u"Usuario gestión"_s}}},
        {{"NuevaIncidencia", "TfRecogidasInc", Quien::Sucursal, u"0000000805"_s, u"tsIncidencias"_s, u"tbtnNuevaInc"_s},
         {{Muestra::Ayuda, u"bedCodTipoInc"_s, u"[F3] Buscar tipo incidencia, "_s + kNavega}}},
        {{"NuevaActuacion", "TfRecogidasAct", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s, u"tbtnNuevaAct"_s},
         {{Muestra::Texto, u"lbCodAge"_s, u"Destinatario de la actuación"_s},
          {Muestra::Ayuda, u"bebdCodTipoActu"_s, u"[F3] Buscar tipo actuación, "_s + kNavega}}},
        {{"ActuacionMasiva", "TfRecogidasActMasiva", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s, {}, 0, {}, abreActuacionMasiva},
         {{Muestra::Ayuda, u"bebdCodTipoActu"_s, u"[F3] Buscar tipo actuación, "_s + kNavega}}},
        {{"Intervencion", "TfRecogidasIntervenciones", Quien::Sucursal, u"0000000954"_s, u"tsIntervencionesAC"_s,
          u"tbtnEditarIntervencion"_s},
         {{Muestra::Texto, u"gbGestiones"_s, u" Gestiones previas "_s}}},
        {{"CambioFecha", "TfCambiaFechaRec", Quien::Sucursal, u"0000000806"_s, u"tsIncidencias"_s, {}, 0, {}, abreCambioFecha},
         {{Muestra::Titulo, {}, u"Cambio de fecha de recogida"_s},
          {Muestra::Texto, u"lbFechaRecogida"_s, u"Nueva fecha"_s},
          {Muestra::Texto, u"chbBorraRep"_s, u"Borrar repartidor"_s}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.apertura.nombre);
        SeguimientoEnDemo f(c.apertura.quien);
        ASSERT_TRUE(f.s.loggedIn);
        const auto comprueba = [&c](QWidget& ventana) {
            for (const TextoMostrado& t : c.textos)
                EXPECT_EQ(mostrado(ventana, t), t.esperado) << t.nombre.toStdString();
        };
        if (!c.apertura.clase) {
            TfRecogidas* form = f.abre(c.apertura.codigo, false);
            ASSERT_TRUE(form);
            comprueba(*form);
            continue;
        }
        EXPECT_TRUE(f.abreDialogo(c.apertura, comprueba));
    }
    // The types' list the resolution's type field looks up.
    SeguimientoEnDemo f;
    const std::unique_ptr<ListFormInterface> lista = FabricaFormularioLista(u"TfManConsTipoResoluciones"_s)();
    auto* ventana = dynamic_cast<QWidget*>(lista.get());
    ASSERT_TRUE(ventana);
    EXPECT_EQ(ventana->windowTitle(), u"Consulta de tipos de resoluciones"_s);
}

// The kinds of an action read in the actions grid as the system names them.
TEST(TfRecogidasSeguimiento, TheActionsGridShowsTheKindsOfAnActionAsTheirTexts)
{
    const testsupport::SesionActivaGuard sesion;
    ContextoRecogidaSinHost p;
    auto* pagina = new recogidas::PaginaIncidencias(p.contexto, &p.paginas);
    pagina->AnadeA(p.paginas);
    pagina->Crea(p.comandos);
    const QStringList esperados{u"INT Interno"_s, u"AGE Agencia"_s, u"CLI Cliente"_s, u"REP Repartidor"_s, u"RUT Ruta"_s};
    QStringList textos;
    QList<dataset::FieldValues> filas;
    for (const auto& [codigo, texto] : recogidas::PaginaIncidencias::TiposActuacion()) {
        textos.append(codigo + u' ' + texto);
        filas.append({{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID_REC_INC"_s, 1}, {u"I_ID"_s, int(filas.size()) + 1}, {u"V_TIPO"_s, codigo}});
    }
    EXPECT_EQ(textos, esperados);
    p.muestra({{u"V_COD"_s, u"0000000001"_s}});
    DataModules::openLocal(p.dm.mantenimientos.tbRecIncidencias, {{{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 1}}});
    DataModules::openLocal(p.dm.mantenimientos.tbRecIncActuaciones, filas);
    pagina->filtraActuaciones();
    auto* vista = pagina->findChild<widgets::Grid*>(u"grdRecIncActuaciones"_s)->activeTableView();
    ASSERT_EQ(vista->rowCount(), 5);
    for (int i = 0; i < vista->rowCount(); ++i)
        EXPECT_EQ(vista->cellValue(i, vista->columnByField(u"V_TIPO"_s)).toString() + u' '
                      + vista->cellText(i, vista->columnByField(u"V_TIPO"_s)),
                  esperados[i]);
}

// "Marcar como solucionadas" on incidents whose actions are all solved says so and lists them.
TEST(TfRecogidasSeguimiento, TheRefusedSolvedMarksAreSaidAndListed)
{
    SeguimientoEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abre(u"0000000806"_s, false);
    ASSERT_TRUE(form);
    form->Pestanas().setCurrentWidget(&form->Incidencias());
    ASSERT_TRUE(solucionadasUnaVez(*form));
    MessageBoxRecorder cajas;
    QString titulo;
    // The list comes after the box.
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, &reloj, [&titulo] {
        if (auto* lista = qobject_cast<TfRecMarcaActuInciError*>(QApplication::activeModalWidget())) {
            titulo = lista->windowTitle();
            lista->reject();
        }
    });
    reloj.start(0);
    ASSERT_TRUE(form->Comandos().pulsa(QString::fromUtf16(recogidas::PaginaIncidencias::Solucionado)));
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"Algunas actuaciones no han podido ser marcadas como solucionadas, se muestran a continuación"_s);
    EXPECT_EQ(titulo, u"Listado de errores al solucionar actuaciones"_s);
}
