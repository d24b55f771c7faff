/*
 * Checks which buttons and tabs of the shipment form are enabled for a given session, agency and
 * shipment state, and when its tabs ask the server for data. A fixture starts a demo server with
 * an extra shipment, registers the dialogs and rights involved and opens the form under a chosen
 * session. Tables of cases then compare the buttons with the list expected to be enabled, in both
 * directions. The session record and the data tables are global, so the loops over sessions build
 * a new fixture for each case, and its destructor deletes the form and resets the session.
 */
#include "shipments/form/TfEnvios.h"

#include "shipments/form/PaginaCargos.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/form/ImagenesEnvio.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/PaginaIncActuaciones.h"
#include "shipments/form/PaginaIncidencias.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaIntervencionesAC.h"
#include "shipments/form/PaginaPOD.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSeguimiento.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/RejillaSolicitud.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/CabeceraEnvio.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DialogoRegistrado.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Beside the demo's: a shipment of kind "N" whose last state is final but not a delivery, with a
// request of each kind in a state of its own, and that final state type.
const QString tfEnviosReglasSemilla = QStringLiteral(
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001004\tD_FECHA=2024-03-06T00:00:00"
    "\tV_COD_AGE_DES=000002\tV_COD_TIPO_SERV=24\tV_COD_CLI=00001\tV_NOM_DES=Destino\tI_BUL=1\tB_ANULADO=0\tV_TIPO_ENV=N"
    "\tV_COD_USU_ALTA=DEMO\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001004\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=0\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001004\tI_ID=2\tV_COD_TIPO_EST=DEV\tB_ULT=1\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=DEV\tV_DES=Devuelto\tB_ACTIVO=1\tB_FINAL=1\tV_APLICABLE=A\tB_AUTOMATICO=0\n"
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001004\tI_ID=1\tV_NOM_CAMPO=V_NOM_DES"
    "\tV_VALOR_NUEVO=Otro\tV_ESTADO=A\n"
    "row\tENV_ANULACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001004\tI_ID=1\tV_ESTADO=L\n"
    "row\tENV_INTERVENCIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001004\tI_ID=1\tV_COD_TIPO_MOTIVO=M1"
    "\tV_ESTADO=R\n"
    "row\tENV_INTERVENCIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001004\tI_ID=2\tV_COD_TIPO_MOTIVO=M1"
    "\tV_ESTADO=P\n"
    "row\tENV_GARANTIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001004\tI_ID=1\tV_ESTADO=R\n"
    "row\tENV_GARANTIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001004\tI_ID=2\tV_ESTADO=G\n");

// Who looks at the shipment: the session record as a login leaves it.
struct Sesion {
    // The defaults describe a plain branch user of agency 000001, so a case written as {} is that
    // user and the others name what differs.
    quint8 login = LoginKind::Branch;
    const char* tipo = "1";
    const char* agencia = "000001";
    // Independent of tipo: some cases give this flag to a user of type 1 in order to see the
    // charge commands.
    bool adminAvanzado = false;
    bool gestSolicitud = false;
};

// The demo server with the shipments folder, the write right, every dialog the commands open
// registered and the switches "GestSiniestros" and "PenaEnvio".
struct TfEnviosReglasFixture {
    TfEnviosReglasFixture()
    {
        // Registered before any form opens and kept in a member, so the form finds a title and a
        // main window for as long as the fixture lives. No menu entry is offered: the first
        // callback answers null for each name.
        acceso = core::registerOne(AccesoMenuPrincipal{[](const QString&) { return nullptr; },
                                                       [](const QString&) { return u"Envíos"_s; },
                                                       [this]() -> QWidget* { return &principal; }});
        // The form is looked up later through the window registry under its name, so the folder's
        // registrations have to be in place before abre.
        registros = RegistraEnvios();
        MemTable& p = s.d->client.tbPerfiles;
        DataModules::openLocal(p);
        // The write right is a row of the client's profile table. It has to be there before the
        // form opens and its rules run.
        p.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        MemTable& av = s.d->client.tbPerfilesAv;
        DataModules::openLocal(av);
        av.insertRows({{{u"V_NOM"_s, u"GestSiniestros"_s}, {u"V_VALOR"_s, u"True"_s}}, {{u"V_NOM"_s, u"PenaEnvio"_s}, {u"V_VALOR"_s, u"True"_s}}},
                      true);
        using T = RejillaSolicitud::Tipo;
        // The registrations are collected in a member, so the dialogs stay registered until the
        // fixture goes.
        for (const T t : {T::Modificacion, T::Anulacion, T::Intervencion, T::Resolucion, T::Garantia, T::ParteCobertura})
            dialogos += DialogoRegistrado::registra(RejillaSolicitud::Dialogo(t));
        for (const QString& c : {QString::fromUtf16(envios::PaginaImputaciones::Dialogo), ImagenesEnvio::Editor(ImagenesEnvio::Tipo::Imputacion),
                                 QString::fromUtf16(envios::PaginaIncActuaciones::Dialogo), u"TfCargos"_s,
                                 u"TfEnviosInc"_s, u"TfImprEtiquetas"_s})
            dialogos += DialogoRegistrado::registra(c);
        DialogoRegistrado::limpia();
        // The lookups the rules read: state types, general variables, action types.
        for (MemTable* t : {&fcdmConsultas->tbConsTipoEstados, &fcdmConsultas->tbConsVarGen, &fcdmConsultas->tbConsTipoActu}) {
            // Closing first makes open fetch again, so that the lookups hold this server's rows,
            // such as the seeded state DEV, whatever an earlier test left in them.
            t->close();
            t->open();
        }
    }
    ~TfEnviosReglasFixture()
    {
        // The form goes first, while the registrations, the server and the tables it works with
        // still exist. Without an open form this deletes null, which does nothing.
        delete formulario();
        registros = {};
        // The session outlives the fixture. abre does not set the login kind before it opens a
        // shipment, so the next test depends on Branch being put back here.
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.AdminAvanzado = false;
        SesionActiva.GestSolicitudAC = false;
    }

    // Looks the form up at each call instead of keeping a pointer, and gives null when there is no
    // instance or it is of another type.
    TfEnvios* formulario() const { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); }

    // Opens the shipment as a branch user of that type and agency, then gives the session the
    // login kind: the rules read the session record at each run.
    TfEnvios& abre(const Sesion& sesion, const QString& albaran, const QString& origen = u"000001"_s)
    {
        // These fields are set before the shipment opens, since the rules already run while it
        // loads.
        SesionActiva.TipoUsuario = QString::fromLatin1(sesion.tipo);
        SesionActiva.CodAgencia = QString::fromLatin1(sesion.agencia);
        SesionActiva.AdminAvanzado = sesion.adminAvanzado;
        SesionActiva.GestSolicitudAC = sesion.gestSolicitud;
        AbreEnvio(u"000001"_s, origen, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
        TfEnvios* f = formulario();
        EXPECT_NE(f, nullptr);
        // Another login kind is set only after opening, so the rules have to be run again by hand.
        // Passing the cancelled flag its present value runs them without changing the mode, and
        // the second call does the same for the incident buttons.
        if (sesion.login != LoginKind::Branch) {
            SesionActiva.TipoLogin = sesion.login;
            f->MarcaEnvioAnulado(f->EnvioAnulado());
            f->HabilitaBotonesIncidencias();
        }
        return *f;
    }

    int lecturas() const
    {
        // Counts the server calls whose name begins with GetDataTablas, each match adding 1. The
        // callers compare two readings, so what the login and the opening fetched drops out.
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method.startsWith(u"GetDataTablas");
        return n;
    }

    // Members are destroyed from the last to the first, so the registrations go before the main
    // widget they refer to, and the server goes last.
    OnDemoServer s{tfEnviosReglasSemilla, true};
    QWidget principal;
    core::Registration acceso;
    core::Registrations registros;
    core::Registrations dialogos;
};

// Each of the buttons is enabled exactly when the list names it.
void tfEnviosReglasComprueba(const TfEnvios& form, const QStringList& botones, const QStringList& habilitados)
{
    // Checks both directions: a listed button must be on and an unlisted one off, so habilitados
    // has to be complete for the buttons in botones. A name that stands only in habilitados is not
    // looked at. A missing button ends this helper but not the test that called it.
    for (const QString& b : botones) {
        QAction* a = form.Boton(b);
        ASSERT_NE(a, nullptr) << b.toStdString();
        EXPECT_EQ(a->isEnabled(), habilitados.contains(b)) << b.toStdString();
    }
}

// A session on a demo shipment of charge and origin 000001 and the buttons it gets beyond the
// common ones.
struct CasoEnvio {
    const char* nombre;
    Sesion sesion;
    const char* albaran;
    // Added to the common list given to tfEnviosReglasCasos. That list cannot be narrowed for one
    // case, so a button that is off in any case has to be named here for the others.
    QStringList mas;
};

// Taking the array by reference lets the compiler work out its length, so a caller passes a plain
// table without a count.
template <std::size_t N>
void tfEnviosReglasCasos(const CasoEnvio (&casos)[N], const QStringList& botones, const QStringList& comunes)
{
    for (const CasoEnvio& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new fixture for each case, so neither the session nor the buttons of the previous one
        // carry over.
        TfEnviosReglasFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abre(c.sesion, QString::fromLatin1(c.albaran));
        // The common lists hold only for a shipment that is not cancelled. A failure here ends the
        // loop, so the later cases do not run.
        ASSERT_FALSE(form.EnvioAnulado());
        tfEnviosReglasComprueba(form, botones, comunes + c.mas);
    }
}

} // namespace

TEST(TfEnviosReglas, TheShipmentsCommandsFollowTheSessionTheAgenciesTheLastStateAndTheCancelledMode)
{
    // Every button judged by this test. One left out of this list would not be checked, even if a
    // case expected it.
    const QStringList botones{
        u"tbtnEditarEnvio"_s,      u"tbtnBorrarEnvio"_s,        u"tbtnRefrescarEnvio"_s,     u"tbtnImprEtiqueta"_s,
        u"tbtnRefrescarEstados"_s, u"tbtnNuevoEstado"_s,        u"tbtnNuevoCargo"_s,         u"tbtnBorrarCargo"_s,
        u"tbtnPenalizarEnvio"_s,   u"tbtnRefrescarCargos"_s,    u"tbtnNuevoSeguimiento"_s,
        u"tbtnRefrescarSeguimiento"_s, u"tbtnEditarPOD"_s,      u"tbtnVerPOD"_s,             u"tbtnNuevaInc"_s,
        u"tbtnRefrescarInc"_s,     u"tbtnResolverInc"_s,        u"tbtnNuevaAct"_s,           u"tbtnLeidaAct"_s,
        u"tbtnNuevaActSinInci"_s,  u"tbtnNuevaEnvIncImg"_s,     u"tbtnEditarEnvIncImg"_s,    u"tbtnRefrescarTrazResLec"_s,
        u"tbtnLiqEnv"_s,           u"tbtnImprTrazRepResLec"_s,  u"tbtnGeneraMensaje"_s,      u"tbtnRefrescarMensajes"_s,
    };
    // What every user who may see the shipment gets while it is not cancelled.
    const QStringList abiertos{u"tbtnRefrescarEnvio"_s,       u"tbtnImprEtiqueta"_s,        u"tbtnRefrescarEstados"_s,
                               u"tbtnRefrescarSeguimiento"_s, u"tbtnVerPOD"_s,              u"tbtnRefrescarInc"_s,
                               u"tbtnEditarEnvIncImg"_s,      u"tbtnRefrescarTrazResLec"_s, u"tbtnImprTrazRepResLec"_s,
                               u"tbtnRefrescarMensajes"_s};
    // Joined to abiertos for each case below, the destination's users and the customer included.
    const QStringList edicion{u"tbtnEditarEnvio"_s, u"tbtnNuevoSeguimiento"_s, u"tbtnEditarPOD"_s, u"tbtnNuevaEnvIncImg"_s,
                              u"tbtnLiqEnv"_s};
    // The charge commands show for advanced administrators alone.
    const QStringList cargos{u"tbtnNuevoCargo"_s, u"tbtnBorrarCargo"_s, u"tbtnPenalizarEnvio"_s, u"tbtnRefrescarCargos"_s};
    // Compared with each other, the cases show what each rule looks at. The message button follows
    // the charge agency: no session of 000002 gets it, not even the administrator. A new state is
    // open to the destination on the way but, once delivered, only to the advanced administrator.
    // A final state that is no delivery takes the two action buttons from the charge agency.
    const CasoEnvio casos[] = {
        // 0000001003: charged and sent by 000001 to 000002, delivered (a final state), its
        // incidents resolved.
        {"a branch user of the charge agency", {}, "0000001003",
         {u"tbtnLeidaAct"_s, u"tbtnNuevaActSinInci"_s, u"tbtnGeneraMensaje"_s}},
        {"a branch user of the destination after the delivery", {LoginKind::Branch, "1", "000002"}, "0000001003",
         {u"tbtnNuevaInc"_s}},
        {"an advanced administrator of the destination", {LoginKind::Branch, "3", "000002", true}, "0000001003",
         QStringList{u"tbtnBorrarEnvio"_s, u"tbtnNuevoEstado"_s, u"tbtnNuevaInc"_s, u"tbtnResolverInc"_s, u"tbtnNuevaActSinInci"_s}
             + cargos},
        // 0000001004: its last state is final without being a delivery.
        {"a branch user of the charge agency after a final state", {}, "0000001004", {u"tbtnGeneraMensaje"_s}},
        {"a customer of the charge agency", {LoginKind::Customer, "4"}, "0000001003",
         {u"tbtnLeidaAct"_s, u"tbtnNuevaActSinInci"_s, u"tbtnGeneraMensaje"_s}},
        // 0000001002 of 000001 to itself, on its way.
        {"a branch user of the destination on the way", {}, "0000001002",
         {u"tbtnNuevoEstado"_s, u"tbtnNuevaInc"_s, u"tbtnNuevaAct"_s, u"tbtnLeidaAct"_s, u"tbtnNuevaActSinInci"_s,
          u"tbtnGeneraMensaje"_s}},
    };
    tfEnviosReglasCasos(casos, botones, abiertos + edicion);

    // A cancelled shipment keeps only the advanced administrator's "Borrar".
    TfEnviosReglasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Uses the strongest session of the table, so what is off here is off because of the cancelled
    // mode and not for want of rights; the refreshes are off as well.
    TfEnvios& form = f.abre({LoginKind::Branch, "3", "000001", true}, u"0000001009"_s);
    ASSERT_TRUE(form.EnvioAnulado());
    tfEnviosReglasComprueba(form, botones, {u"tbtnBorrarEnvio"_s});
    // The cancelled mode colours the shipment number; the next test shows that the style sheet is
    // emptied when the mode ends.
    EXPECT_EQ(form.findChild<QLineEdit*>(u"meAlbaran"_s)->styleSheet().contains(u"color"_s), true);
}

TEST(TfEnviosReglas, ACancelledShipmentLeavesTheOtherDataTabAndUnchecksTheFastProofSaving)
{
    TfEnviosReglasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre({LoginKind::Branch, "3", "000001", true}, u"0000001003"_s);
    QWidget* otros = form.Pestana(u"tsOtrosDatos"_s);
    // The tab is made visible and current first, because the switch away from it can only be seen
    // if it is the one showing.
    form.setPestanaVisible(u"tsOtrosDatos"_s, true);
    form.pcGeneral->setCurrentWidget(otros);
    ASSERT_EQ(form.pcGeneral->currentWidget(), otros);
    form.POD().GrabacionRapidaPOD().setChecked(true);

    // Sets the mode on an open shipment that is not a cancelled one, so what changes from here on
    // comes from this call and not from a load.
    form.MarcaEnvioAnulado(true);
    // The tab that was showing is among those disabled, so the form has to move to tsEnvio.
    EXPECT_EQ(form.pcGeneral->currentWidget(), form.Pestana(u"tsEnvio"_s));
    EXPECT_FALSE(form.pcGeneral->isTabEnabled(form.pcGeneral->indexOf(otros)));
    EXPECT_FALSE(form.POD().GrabacionRapidaPOD().isEnabled());
    // Disabling the box is not enough: a tick left in it would keep fast saving on for a shipment
    // that may not be changed.
    EXPECT_FALSE(form.POD().GrabacionRapidaPOD().isChecked());
    EXPECT_TRUE(form.Boton(u"tbtnBorrarEnvio"_s)->isEnabled());
    // Asks whether the label would show together with the form, so the check does not depend on
    // the form being on screen.
    EXPECT_TRUE(form.Cabecera().lbEstadoEnvio->isVisibleTo(&form));
    EXPECT_EQ(form.Cabecera().lbEstadoEnvio->text(), u"Anulado"_s);
    // The guard refuses what the rule disabled, whatever asks for it.
    EXPECT_FALSE(form.Comandos().pulsa(u"tbtnEditarEnvio"_s));

    // Leaving the mode enables the tab and the box again. The test does not ask for the tick to
    // come back.
    form.MarcaEnvioAnulado(false);
    EXPECT_TRUE(form.pcGeneral->isTabEnabled(form.pcGeneral->indexOf(otros)));
    EXPECT_TRUE(form.POD().GrabacionRapidaPOD().isEnabled());
    EXPECT_FALSE(form.Cabecera().lbEstadoEnvio->isVisibleTo(&form));
    EXPECT_TRUE(form.Cabecera().meAlbaran->styleSheet().isEmpty());

    // Without a shipment the refreshes follow the cancelled flag alone, the rest wants a shipment.
    form.CierraTablasEnvio(true);
    // The four refreshes and creations that need a shipment, such as tbtnRefrescarModificacion and
    // tbtnNuevoDoc, must be off, which the full list of names checks as well.
    tfEnviosReglasComprueba(form,
                                 {u"tbtnRefrescarEnvio"_s, u"tbtnRefrescarInc"_s, u"tbtnRefrescarMensajes"_s, u"tbtnNuevaInc"_s,
                                  u"tbtnNuevoEstado"_s, u"tbtnGeneraMensaje"_s, u"tbtnNuevaActSinInci"_s, u"tbtnNuevaModificacion"_s,
                                  u"tbtnRefrescarModificacion"_s, u"tbtnNuevaGarantia"_s, u"tbtnNuevoDoc"_s},
                                 {u"tbtnRefrescarEnvio"_s, u"tbtnRefrescarInc"_s, u"tbtnRefrescarMensajes"_s});
}

TEST(TfEnviosReglas, TheRequestCommandsFollowTheLoginTheAgenciesTheManagerAndTheRequestsState)
{
    const QStringList botones{
        u"tbtnNuevaModificacion"_s,   u"tbtnBorrarModificacion"_s,    u"tbtnRefrescarModificacion"_s, u"tbtnRealizadaModificacion"_s,
        u"tbtnNuevaAnulacion"_s,      u"tbtnBorrarAnulacion"_s,       u"tbtnRefrescarAnulacion"_s,    u"tbtnRealizadaAnulacion"_s,
        u"tbtnNuevaIntervencion"_s,   u"tbtnBorrarIntervencion"_s,    u"tbtnRefrescarIntervencion"_s, u"tbtnRealizadaIntervencion"_s,
        u"tbtnSeguimientoIntervencion"_s, u"tbtnNuevaResolucion"_s,   u"tbtnBorrarResolucion"_s,      u"tbtnNuevaGarantia"_s,
        u"tbtnBorrarGarantia"_s,      u"tbtnRefrescarGarantia"_s,
    };
    // These are on in each case, the customer's included. The rows of 0000001004 also explain what
    // is absent from the cases: its existing cancellation and interventions keep both buttons for
    // a new one off in every session, while on 0000001003, which has neither, the same charge
    // agency gets them.
    const QStringList refrescos{u"tbtnRefrescarModificacion"_s, u"tbtnRefrescarAnulacion"_s, u"tbtnRefrescarIntervencion"_s,
                                u"tbtnRefrescarGarantia"_s};
    // 0000001004's current rows: a modification "A", a cancellation "L", the intervention "R"
    // with another one "P", a guarantee "R".
    const CasoEnvio casos[] = {
        {"the charge agency", {}, "0000001004",
         {u"tbtnNuevaModificacion"_s, u"tbtnBorrarModificacion"_s, u"tbtnRealizadaModificacion"_s, u"tbtnRealizadaAnulacion"_s,
          u"tbtnNuevaGarantia"_s, u"tbtnBorrarGarantia"_s}},
        {"a manager of the destination", {LoginKind::Branch, "1", "000002", false, true}, "0000001004",
         {u"tbtnNuevaModificacion"_s, u"tbtnBorrarModificacion"_s, u"tbtnRealizadaModificacion"_s, u"tbtnBorrarAnulacion"_s,
          u"tbtnRealizadaAnulacion"_s, u"tbtnBorrarIntervencion"_s}},
        {"an administrator of the destination", {LoginKind::Branch, "3", "000002"}, "0000001004",
         {u"tbtnNuevaModificacion"_s, u"tbtnNuevaGarantia"_s, u"tbtnBorrarGarantia"_s}},
        {"a customer of the charge agency", {LoginKind::Customer, "4"}, "0000001004", {u"tbtnNuevaGarantia"_s}},
        // 0000001003 has no request at all: an empty state is not "R".
        {"the charge agency without requests", {}, "0000001003",
         {u"tbtnNuevaModificacion"_s, u"tbtnRealizadaModificacion"_s, u"tbtnNuevaAnulacion"_s, u"tbtnRealizadaAnulacion"_s,
          u"tbtnNuevaIntervencion"_s, u"tbtnRealizadaIntervencion"_s, u"tbtnNuevaGarantia"_s}},
    };
    // The manager and the administrator both belong to 000002 yet differ: the first may delete the
    // cancellation and the intervention, the second neither, so that right comes with
    // gestSolicitud and not with the user type.
    tfEnviosReglasCasos(casos, botones, refrescos);

    // On the intervention in management a manager resolves and follows it; a new one waits for it.
    TfEnviosReglasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre({LoginKind::Branch, "1", "000002", false, true}, u"0000001004"_s);
    // Makes intervention 2, in state P, the current row. The buttons follow the current row, so
    // the rule is run again right after; on row 1, in state R, the same manager did not get
    // tbtnRealizadaIntervencion.
    ASSERT_TRUE(form.IntervencionesAC().LocalizaIntervencion({u"000001"_s, u"000001"_s, u"0000001004"_s}, 2));
    form.IntervencionesAC().HabilitaRealizadaIntervencion();
    tfEnviosReglasComprueba(form, {u"tbtnNuevaIntervencion"_s, u"tbtnRealizadaIntervencion"_s, u"tbtnSeguimientoIntervencion"_s,
                                        u"tbtnNuevaResolucion"_s, u"tbtnBorrarResolucion"_s},
                                 {u"tbtnRealizadaIntervencion"_s, u"tbtnSeguimientoIntervencion"_s, u"tbtnNuevaResolucion"_s,
                                  u"tbtnBorrarResolucion"_s});
    // There is no intervention 9, and the locator must say so instead of staying silently on
    // another row.
    EXPECT_FALSE(form.IntervencionesAC().LocalizaIntervencion({u"000001"_s, u"000001"_s, u"0000001004"_s}, 9));
    // The guarantee under management stays for the charge agency's user; the locator refreshes it.
    SesionActiva.CodAgencia = u"000001"_s;
    // The seed gives guarantee 2 the state G and guarantee 1 the state R. Deleting is off on the
    // first and on again on the second, without any call from the test to run the rule.
    ASSERT_TRUE(form.Garantias().LocalizaGarantia({u"000001"_s, u"000001"_s, u"0000001004"_s}, 2));
    EXPECT_FALSE(form.Boton(u"tbtnBorrarGarantia"_s)->isEnabled());
    ASSERT_TRUE(form.Garantias().LocalizaGarantia({u"000001"_s, u"000001"_s, u"0000001004"_s}, 1));
    EXPECT_TRUE(form.Boton(u"tbtnBorrarGarantia"_s)->isEnabled());
}

TEST(TfEnviosReglas, ACoverReportStillOpenBlocksNewDeleteAndRefreshAndAnUnknownStateCountsAsClosed)
{
    const QStringList botones{u"tbtnNuevoParteCobertura"_s, u"tbtnEditarParteCobertura"_s, u"tbtnBorrarParteCobertura"_s,
                              u"tbtnRefrescarParteCobertura"_s};
    struct Caso {
        const char* nombre;
        Sesion sesion;
        const char* origen;
        const char* albaran;
        QStringList habilitados;
    };
    // One open report is enough to switch off New, Delete and Refresh and leave Edit. With no
    // report open these three come back, and Edit then depends on the agency: 000001 keeps it and
    // 000002 does not. Without any report there is nothing to edit or delete, so both are off.
    const Caso casos[] = {
        // 0000001002: one final and one open report.
        {"one final, one open", {LoginKind::Branch, "3", "000001", true}, "000001", "0000001002", {u"tbtnEditarParteCobertura"_s}},
        // 000002's 0000001001: one final and one in a state no longer known.
        {"one final, one unknown", {LoginKind::Branch, "3", "000001", true}, "000002", "0000001001", botones},
        {"closed, outside the central agency", {LoginKind::Branch, "3", "000002", true}, "000002", "0000001001",
         {u"tbtnNuevoParteCobertura"_s, u"tbtnBorrarParteCobertura"_s, u"tbtnRefrescarParteCobertura"_s}},
        {"no report", {}, "000001", "0000001003", {u"tbtnNuevoParteCobertura"_s, u"tbtnRefrescarParteCobertura"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TfEnviosReglasFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abre(c.sesion, QString::fromLatin1(c.albaran), QString::fromLatin1(c.origen));
        // The report the opener put in place stays current through the scan.
        ASSERT_EQ(form.PartesCobertura().LocalizaParteCobertura({u"000001"_s, QString::fromLatin1(c.origen), QString::fromLatin1(c.albaran)}, 2),
                  QByteArray(c.albaran) != "0000001003");
        const int fila = fcdmMantenimientos->tbEnvPartesCobertura.recNo();
        tfEnviosReglasComprueba(form, botones, c.habilitados);
        form.PartesCobertura().HabilitaBotonesPartesCobertura();
        // The rule walks through the reports to find an open one and has to come back to the row
        // where it began; otherwise the user's current report would change whenever the buttons
        // are refreshed.
        EXPECT_EQ(fcdmMantenimientos->tbEnvPartesCobertura.recNo(), fila);
    }
}

TEST(TfEnviosReglas, AnActionMayBeAddedByTheChargeAgencyOrAsTheActionTypesAllowTheOriginAndTheDestination)
{
    // permisos holds the permission of each action type to be loaded; an empty list means that
    // there are no types at all.
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* agencia;
        const char* origen; // of the demo shipment 0000001001 charged by 000001 for 000001
        QStringList permisos;
        bool puede;
    };
    // The administrator and the charge agency pass with no type loaded. The origin needs a type
    // marked A or O, and D does not help it. Agency 000009 has no part in the shipment and is
    // refused even with an A.
    const Caso casos[] = {
        {"an administrator anywhere", "3", "000009", "000001", {}, true},
        {"the charge agency", "1", "000001", "000001", {}, true},
        {"no agency of the shipment, whatever the types", "1", "000009", "000001", {u"A"_s}, false},
        {"the origin with a type for any agency", "1", "000002", "000002", {u"A"_s}, true},
        {"the origin with a type for the origin", "1", "000002", "000002", {u"O"_s}, true},
        {"the origin with a type for the destination", "1", "000002", "000002", {u"D"_s}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TfEnviosReglasFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abre({LoginKind::Branch, c.tipo, c.agencia}, u"0000001001"_s, QString::fromLatin1(c.origen));
        // The types are replaced after the form has opened, so the answer has to come from the
        // table at the time of the call.
        MemTable& tipos = fcdmConsultas->tbConsTipoActu;
        tipos.close();
        DataModules::openLocal(tipos);
        QList<dataset::FieldValues> filas;
        // Codes run T0, T1 and so on, one row for each permission, which keeps them distinct.
        for (int i = 0; i < c.permisos.size(); ++i)
            filas.append({{u"V_COD"_s, u"T%1"_s.arg(i)}, {u"V_PERM_MET_ACTU"_s, c.permisos[i]}});
        // The lookup is read-only, so it is unlocked just for the insertion and locked again
        // afterwards.
        tipos.setReadOnly(false);
        tipos.insertRows(filas, true);
        tipos.setReadOnly(true);
        EXPECT_EQ(form.Incidencias().Actuaciones().PuedeMeterActuacion(), c.puede);
    }
    // The destination of 0000001003 with types for the destination only, then for the origin only.
    TfEnviosReglasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre({LoginKind::Branch, "1", "000002"}, u"0000001003"_s);
    MemTable& tipos = fcdmConsultas->tbConsTipoActu;
    // The same form is asked twice with the types changed beneath it. The destination passes with
    // D and is refused with O, the reverse of the origin, and a remembered answer would fail the
    // second round.
    for (const auto& [permiso, puede] : {std::pair{u"D"_s, true}, std::pair{u"O"_s, false}}) {
        tipos.close();
        DataModules::openLocal(tipos);
        tipos.setReadOnly(false);
        tipos.insertRows({{{u"V_COD"_s, u"T1"_s}, {u"V_PERM_MET_ACTU"_s, permiso}}}, true);
        tipos.setReadOnly(true);
        EXPECT_EQ(form.Incidencias().Actuaciones().PuedeMeterActuacion(), puede) << permiso.toStdString();
        // PermiteActuacion is read after the page has been shown again, so that it reflects the
        // types just loaded.
        form.Incidencias().Muestra();
        EXPECT_EQ(form.Incidencias().Actuaciones().PermiteActuacion(), puede);
    }
}

TEST(TfEnviosReglas, DocumentsAndPenaltiesFollowTheLastStateAndTheShipmentKind)
{
    struct Caso {
        const char* nombre;
        Sesion sesion;
        const char* albaran;
        // Expected for the buttons to add and to delete a document alike.
        bool documentos;
        bool penaliza;
    };
    // Documents want the charge agency and a shipment not yet delivered: the last state of
    // 0000001004 is final but no delivery, so they remain open there. The penalty goes by other
    // rules, which is why the user of 000002 still gets it on that shipment. Each session is an
    // advanced administrator, because a hidden button would read as disabled whatever its rule
    // says.
    const Caso casos[] = {
        // "Penalizar envío" shows for advanced administrators alone.
        {"the charge agency before the delivery", {LoginKind::Branch, "1", "000001", true}, "0000001004", true, true},
        {"the charge agency after the delivery", {LoginKind::Branch, "1", "000001", true}, "0000001003", false, false},
        {"another agency's user", {LoginKind::Branch, "1", "000002", true}, "0000001004", false, true},
        {"a cancelled shipment", {LoginKind::Branch, "3", "000001", true}, "0000001009", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TfEnviosReglasFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abre(c.sesion, QString::fromLatin1(c.albaran));
        // The page's rule is run directly, so the document buttons are judged without its tab
        // being shown.
        form.Documentos().HabilitaBotones();
        EXPECT_EQ(form.Boton(u"tbtnNuevoDoc"_s)->isEnabled(), c.documentos);
        EXPECT_EQ(form.Boton(u"tbtnBorrarDoc"_s)->isEnabled(), c.documentos);
        form.Cargos().Muestra();
        EXPECT_EQ(form.Boton(u"tbtnPenalizarEnvio"_s)->isEnabled(), c.penaliza) << "kinds N and R only";
    }
}

TEST(TfEnviosReglas, ATabFetchesItsTablesOnlyWhileTheyAreClosed)
{
    TfEnviosReglasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre({}, u"0000001003"_s);
    MemTable& resumen = fcdmMantenimientos->tbEnvTrazResLec;
    QWidget* traza = form.Pestana(u"tsTrazabilidad"_s);
    // Goes through tsEnvio first, because choosing the tab that is already current changes nothing
    // and would not show it again.
    const auto muestra = [&] {
        form.pcGeneral->setCurrentWidget(form.Pestana(u"tsEnvio"_s));
        form.pcGeneral->setCurrentWidget(traza);
    };
    // Readings are compared from this point on, so the calls made by the opening do not count.
    const int cargado = f.lecturas();
    muestra();
    EXPECT_EQ(f.lecturas(), cargado) << "the shipment's load fetched the tab";
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        // With false the tab tables close and the shipment stays, so showing the tab has something
        // to fetch for; the value true is used where the form is to be left without a shipment.
        form.CierraTablasEnvio(false);
        ASSERT_FALSE(resumen.isActive());
        const int antes = f.lecturas();
        muestra();
        // One call reloads the tab. Two rounds of closing and showing make sure that this works
        // each time and not just after the first closing.
        EXPECT_EQ(f.lecturas(), antes + 1);
        EXPECT_TRUE(resumen.isActive());
        EXPECT_FALSE(resumen.isEmpty());
        muestra();
        EXPECT_EQ(f.lecturas(), antes + 1) << "shown again, nothing is fetched";
    }
}

TEST(TfEnviosReglas, EveryTabsShowFetchesOncePerLoaderWhileItsTablesAreClosed)
{
    struct Caso {
        const char* pestana;
        // A table that must be open once the page has been shown; null for a page where there is
        // none to check.
        MemTable* tabla;
        // The number of server reads that the first show costs. tsSolicitudAC needs two, for its
        // two loaders, and tsOtrosDatos none.
        int lecturas;
    };
    TfEnviosReglasFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // The cases below take the addresses of tables inside this module, so the fixture is built
    // before them and one fixture serves the whole loop.
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const Caso casos[] = {
        {"tsEstados", &m.tbEnvEstados, 1},
        {"tsCargos", &m.tbCargosEnvio, 1},
        {"tsSeguimiento", &m.tbEnvSeguimiento, 1},
        {"tsPOD", &m.tbEnvDig, 1},
        {"tsIncidencias", &m.tbEnvIncActuaciones, 1},
        {"tsIntervencionesAC", &m.tbEnvIntervResoluciones, 1},
        {"tsTrazRep", &m.tbEnvTrazRepDetBul, 1},
        {"tsMensajes", &m.tbMensajesEnvio, 1},
        {"tsSolicitudAC", &m.tbEnvAnulaciones, 2},
        {"tsPartesCobertura", &m.tbEnvPartesCobertura, 1},
        {"tsImputaciones", &m.tbEnvImputaciones, 1},
        {"tsGarantias", &m.tbEnvGarantias, 1},
        {"tsOtrosDatos", nullptr, 0},
    };
    TfEnvios& form = f.abre({}, u"0000001003"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pestana);
        // All the tab tables are closed again for each case, so a table opened by the previous
        // page cannot spare this one its read.
        form.CierraTablasEnvio(false);
        const int antes = f.lecturas();
        auto* pagina = qobject_cast<PaginaFormulario*>(form.Pestana(QString::fromLatin1(c.pestana)));
        ASSERT_NE(pagina, nullptr);
        // The page is shown directly and not through the tab widget, so the count does not depend
        // on the tab being visible to this login or already current.
        pagina->Muestra();
        EXPECT_EQ(f.lecturas(), antes + c.lecturas);
        if (c.tabla) {
            EXPECT_TRUE(c.tabla->isActive());
        }
        pagina->Muestra();
        EXPECT_EQ(f.lecturas(), antes + c.lecturas) << "shown again, nothing is fetched";
    }
}

TEST(TfEnviosReglas, TheRefreshAfterALoadEditsTheProofWhenItsTabShowsWithFastSaving)
{
    for (const bool rapida : {false, true}) {
        SCOPED_TRACE(rapida);
        TfEnviosReglasFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abre({LoginKind::Branch, "3", "000002"}, u"0000001003"_s);
        // Both conditions are set before the refresh: the proof tab is the current one, and the
        // fast saving box takes the value of this round.
        form.pcGeneral->setCurrentWidget(form.Pestana(u"tsPOD"_s));
        ASSERT_EQ(form.pcGeneral->currentWidget(), form.Pestana(u"tsPOD"_s));
        form.POD().GrabacionRapidaPOD().setChecked(rapida);
        // Save is off while the proof is only being read. If it were on already, the check after
        // the refresh would prove nothing.
        ASSERT_FALSE(form.Boton(u"tbtnGrabarPOD"_s)->isEnabled());
        form.HabilitaBotonesIncidencias();
        EXPECT_EQ(form.Boton(u"tbtnGrabarPOD"_s)->isEnabled(), rapida) << "the proof is being edited";
        // Leaves the proof's edit before the fixture deletes the form. The answer is not checked,
        // since without fast saving there is no edit to cancel.
        form.Comandos().pulsa(u"tbtnCancelarPOD"_s);
    }
}

TEST(TfEnviosReglas, AnEditButtonFollowsTheCurrentRowOfItsGridAsTheTableLoadsAndCloses)
{
    struct Caso {
        const char* boton;
        std::function<void(TfEnvios&)> carga; // the tab's load while its tables are closed
        // A pointer to member and not an address, because the cases are built before any fixture
        // exists; the table is picked from fcdmMantenimientos once a fixture is there.
        MemTable TfcdmMantenimientos::*tabla;
        const char* conFilas; // a shipment with rows in that grid
        const char* sinFilas; // one without
        bool enLinea;         // its rows are edited in place, with their own Grabar
    };
    // 0000001004 holds a request of each kind; 0000001003 holds charges and tracking.
    const Caso casos[] = {
        {"tbtnEditarModificacion", [](TfEnvios& f) { f.SolicitudAC().Muestra(); }, &TfcdmMantenimientos::tbEnvModificaciones, "0000001004", "0000001003", false},
        {"tbtnEditarAnulacion", [](TfEnvios& f) { f.SolicitudAC().Muestra(); }, &TfcdmMantenimientos::tbEnvAnulaciones, "0000001004", "0000001003", false},
        {"tbtnEditarGarantia", [](TfEnvios& f) { f.Garantias().Muestra(); }, &TfcdmMantenimientos::tbEnvGarantias, "0000001004", "0000001003", false},
        {"tbtnEditarCargo", [](TfEnvios& f) { f.Cargos().CargaSiCerrada(); }, &TfcdmMantenimientos::tbCargosEnvio, "0000001003", "0000001004", false},
        {"tbtnEditarSeguimiento", [](TfEnvios& f) { f.Seguimiento().CargaSiCerrada(); }, &TfcdmMantenimientos::tbEnvSeguimiento, "0000001003", "0000001004", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        const QString boton = QString::fromLatin1(c.boton);
        {
            // Kept in a block of its own so that this fixture is gone before the next one is built
            // below: both use the same session record, tables and window registry.
            TfEnviosReglasFixture f;
            ASSERT_TRUE(f.s.loggedIn);
            TfEnvios& form = f.abre({}, QString::fromLatin1(c.conFilas));
            MemTable& tabla = (*fcdmMantenimientos).*c.tabla;
            // A hidden action reads as disabled: the buttons this login does not see are shown
            // to read their rule, which runs again as the table loads.
            form.Boton(boton)->setVisible(true);
            // The opening may have loaded the table already. Closing it makes the load below
            // really happen and run the button's rule.
            tabla.close();
            c.carga(form);
            ASSERT_FALSE(tabla.isEmpty());
            EXPECT_TRUE(form.Boton(boton)->isEnabled());
            // Applies to tracking alone among the cases. Edit must go off while its row is being
            // changed and come back when the change is cancelled.
            if (c.enLinea) {
                tabla.edit();
                EXPECT_FALSE(form.Boton(boton)->isEnabled()) << "its row is being edited";
                tabla.cancel();
                EXPECT_TRUE(form.Boton(boton)->isEnabled());
            }
            // A closed table has no current row, so the button goes off. Loading once more shows
            // that the button still follows the table after a closing.
            tabla.close();
            EXPECT_FALSE(form.Boton(boton)->isEnabled());
            c.carga(form);
            ASSERT_FALSE(tabla.isEmpty());
            EXPECT_TRUE(form.Boton(boton)->isEnabled());
        }
        TfEnviosReglasFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abre({}, QString::fromLatin1(c.sinFilas));
        // Shown here as well, so that the disabled reading at the end comes from the rule and not
        // from the button being hidden.
        form.Boton(boton)->setVisible(true);
        c.carga(form);
        // The table has been loaded and holds no rows, so this is the case of an empty grid and
        // not that of a closed table again.
        ASSERT_TRUE(((*fcdmMantenimientos).*c.tabla).isEmpty());
        EXPECT_FALSE(form.Boton(boton)->isEnabled());
    }
}
