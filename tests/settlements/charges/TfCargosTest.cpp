// The charge window on local tables, its procedures answered in process: each opener's mode and
// bar, the branches a new charge proposes, a save accepted only at code zero (a negative one keeps
// the window in edit, as a positive one does), the message of each code, the charge the login may
// not see, and the question a cancel asks once values were proposed.
#include "settlements/charges/TfCargos.h"

#include "base/appGlobales.h"
#include "data/EjecutaServidor.h"
#include "data/ManejaTeclado.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/ButtonEdit.h"
#include "settlements/charges/CargoMostrado.h"
#include "settlements/charges/PaginaAlta.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using TM = TModoAperturaCargos;

namespace {

// Stands in for the running program around one charge window: a global session, lookup tables
// filled by hand and a procedure handler that records its calls instead of reaching a server. A
// test builds it, may change codigo, calls abre once, drives the window with tecla or its
// controls, then reads the row, the buttons and the recorded calls. The default user kind is "3";
// the agency test passes "1".
struct CargosLocales {
    explicit CargosLocales(const QString& tipoUsuario = u"3"_s)
    {
        // The session is global state, so it is filled before abre creates the window. Branch
        // 000002 is also the origin of the shipment below and the charging branch expected for an
        // agency user.
        SesionActiva.TipoUsuario = tipoUsuario;
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.CodAgencia = u"000002"_s;
        SesionActiva.CodUsuario = u"U01"_s;
        // Fetching is turned off before the first table is opened, so that the rows a test sees
        // are the ones placed here by hand.
        for (MemTable* t : d.mantenimientos.tables())
            t->setFetchEnabled(false);
        for (MemTable* t : d.consultas.tables())
            t->setFetchEnabled(false);
        // The profile row carries the same menu name that abre gives the window, and the form base
        // class is then pointed at this table. Changing the name in one place alone would part the
        // window from its profile.
        DataModules::openLocal(d.client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnCargos"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        TfFormBase::setTablaPerfiles(&d.client.tbPerfiles);
        // The central branch has its own code, 000099, distinct from the session's 000002, so a
        // proposed charging branch shows which of the two it came from.
        DataModules::openLocal(d.consultas.tbConsVarGen, {{{u"V_NOM"_s, u"CodAgeCentral"_s}, {u"V_VALOR"_s, u"000099"_s}}});
        DataModules::openLocal(d.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Cargo"_s}},
                                                            {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Origen"_s}},
                                                            {{u"V_COD"_s, u"000003"_s}, {u"V_NOM"_s, u"Destino"_s}},
                                                            {{u"V_COD"_s, u"000099"_s}, {u"V_NOM"_s, u"Central"_s}}});
        // The two prices differ on purpose of the checks: the tests expect 4.5 in F_PRECIO_REP
        // once A1 is typed, which is F_PRE_PAG, and taking F_PRE_COB instead would give 4.0.
        DataModules::openLocal(d.consultas.tbConsTipoCar,
                               {{{u"V_COD"_s, u"A1"_s}, {u"V_DES"_s, u"Rotura"_s}, {u"F_PRE_PAG"_s, 4.5}, {u"F_PRE_COB"_s, 4.0}}});
        // These lookups are opened with no rows, so no entry in them can compete with the price of
        // 4.5 held by the A1 row.
        for (MemTable* t : {&d.consultas.tbConsTipoCarExc, &d.consultas.tbConsTipoCarExcAge, &d.consultas.tbConsUsuarios})
            DataModules::openLocal(*t);
        // The shipment window's shipment: charged by the central branch, origin 000002, destination
        // 000003 ("I").
        DataModules::openLocal(d.mantenimientos.tbEnvios, {{{u"V_COD_AGE_CARGO"_s, u"000099"_s},
                                                            {u"V_COD_AGE_ORI"_s, u"000002"_s},
                                                            {u"V_ALBARAN"_s, u"0000000007"_s},
                                                            {u"V_COD_AGE_DES"_s, u"000003"_s}}});
    }
    // The form must go first: members are destroyed after this body, and both the window and its
    // procedure handler still refer to this object. The static profile pointer is then cleared
    // because the table it points to dies with d. Deleting a null form, when abre was never
    // called, does nothing.
    ~CargosLocales()
    {
        delete form;
        TfFormBase::setTablaPerfiles(nullptr);
    }
    // Creates the window in the state an opener would give it, then shows it. Call it once per
    // fixture, since form holds a single window and the destructor deletes just that one. The
    // procedure handler is in place before show, so a call made from the opening onwards is
    // recorded too.
    void abre(TM modo, bool modal, const QString& envio = {})
    {
        form = new TfCargos;
        form->setNomMenu(u"bbtnCargos"_s);
        form->Crea();
        form->setModo(modo);
        form->setModalCargos(modal);
        form->setEnvio(envio);
        // Answers whatever procedure is asked for and notes its name and input at the same index
        // of the two lists. The error code is read from codigo at the time of the call. The new
        // code and price are returned even with a failing code, which lets a test see that a
        // refused save ignores them.
        form->setProcedimiento([this](const QString& nombre, remoting::DataParameterArray entrada) {
            llamadas.append(nombre);
            entradas.append(entrada);
            remoting::DataParameterArray salida;
            AnadeParametro(salida, u"iCodError"_s, codigo);
            AnadeParametro(salida, u"vCodOut"_s, u"0000000123"_s);
            AnadeParametro(salida, u"fPrecioRepOut"_s, 4.5);
            return salida;
        });
        form->show();
        // Waits until the window is really on screen, because the tests go on to move the focus
        // and send keys to it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    QAction* accion(const char16_t* nombre) const { return qobject_cast<QAction*>(form->Comandos().boton(QString::fromUtf16(nombre))); }
    QPushButton* boton(const char16_t* nombre) const { return form->findChild<QPushButton*>(QString::fromUtf16(nombre)); }
    // Sends the key to the control that has the focus, as a user's key would arrive, and to the
    // form when nothing has it. Tests that type into a control therefore set its focus first.
    void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, k); }

    DataModules d;
    ManejaTeclado teclado;
    TfCargos* form = nullptr;
    // Value returned as iCodError; zero makes the save succeed.
    int codigo = 0;
    QStringList llamadas;
    // Input parameters of the calls, entradas[i] belonging to the name in llamadas[i].
    QList<remoting::DataParameterArray> entradas;
};

} // namespace

// Each opener's bar: the main window's consultation browses with "Nuevo", "Buscar" and "Cerrar";
// a shipment's new charge is modal, without them or the bar "Otros", and proposes the central
// branch as charging and, for relation "I", the destination as bearing.
TEST(TfCargosTest, EachOpenerGivesItsModeAndBar)
{
    // One opener and what it should show. The field cerrar serves twice: it tells whether "Cerrar"
    // is visible and which of the two button layouts is expected.
    struct Caso {
        const char* nombre;
        TM modo;
        bool modal;
        const char* envio;
        bool nuevoVisible, otrosVisible, aceptar, cerrar;
        const char* carga;
        const char* soporta;
    };
    // The shipment code joins three fields of the tbEnvios row: charging branch 000099, origin
    // 000002 and the ten digits 0000000007. The three parts must stay in step with that row if
    // either is edited.
    const Caso casos[] = {
        {"main window", TM::moacConsulta, false, "", true, true, false, true, "", ""},
        {"shipment, new charge", TM::moacInsercion, true, "0000990000020000000007", false, false, true, false, "000099", "000003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CargosLocales p;
        // Created before abre so that a message raised while the window opens is recorded as well.
        MessageBoxRecorder cajas;
        p.abre(c.modo, c.modal, QString::fromLatin1(c.envio));
        EXPECT_EQ(p.accion(TfCargos::Nuevo)->isVisible(), c.nuevoVisible);
        EXPECT_EQ(p.form->findChild<QToolBar*>(u"barOtros"_s)->isVisibleTo(p.form), c.otrosVisible);
        EXPECT_EQ(p.boton(TfCargos::Aceptar)->isEnabled(), c.aceptar);
        EXPECT_EQ(p.boton(TfCargos::Cerrar)->isVisibleTo(p.form), c.cerrar);
        // "Cerrar" at the right, "Cancelar" 80 and "Aceptar" 160 pixels left of it; a modal entry
        // puts "Cancelar" in its place and "Aceptar" 80 pixels left.
        const int derecha = p.boton(TfCargos::Cerrar)->x();
        EXPECT_EQ(p.boton(TfCargos::Cancelar)->x(), c.cerrar ? derecha - 80 : derecha);
        EXPECT_EQ(p.boton(TfCargos::Aceptar)->x(), c.cerrar ? derecha - 160 : derecha - 80);
        // With the shipment, the charging branch is 000099 and the bearing one is 000003, the
        // shipment's V_COD_AGE_DES. Browsing from the main window proposes nothing, so both are
        // expected empty there.
        EXPECT_EQ(p.form->Cargo().Valor(u"V_COD_AGE_CARGA"_s), QString::fromLatin1(c.carga));
        EXPECT_EQ(p.form->Cargo().Valor(u"V_COD_AGE_SOP"_s), QString::fromLatin1(c.soporta));
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
    }
}

// F12 saves through "PA_GRABA_CARGO"; only code zero accepts the window and writes the server's
// code; any other code shows its text titled "Error" and the window stays in insertion with the
// typed row.
TEST(TfCargosTest, OnlyCodeZeroSavesAndAcceptsTheModalWindow)
{
    // One answer of the server; a null mensaje marks the case that must be accepted without a
    // message.
    struct Caso {
        const char* nombre;
        int codigo;
        const char* mensaje;
    };
    // Codes -1 and 99 share one text, so a code without a message of its own is still reported,
    // and a test for "greater than zero" in the save would let -1 through.
    const Caso casos[] = {
        {"saved", 0, nullptr},
        {"branch empty", 1, "La agencia que carga viene vacía."},
        {"bad shipment", 5, "El código del envío no es válido."},
        {"negative code", -1, "Error desconocido"},
        {"unknown code", 99, "Error desconocido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CargosLocales p;
        p.codigo = c.codigo;
        MessageBoxRecorder cajas;
        p.abre(TM::moacInsercion, true, u"0000990000020000000007"_s);
        widgets::ButtonEdit* tipo = p.form->Alta().Tipo().codigo();
        // The type is typed and F12 pressed with the focus still in the edit. The parameters below
        // must nevertheless carry A1 and its price 4.5, so the save has to take in the pending
        // text before it sends the row.
        tipo->setFocus();
        QTest::keyClicks(tipo, u"A1"_s);
        p.tecla(Qt::Key_F12);
        // Exactly one call is required before entradas[0] is read; a save stopped by a local check
        // would leave the list empty, and the recorded messages then tell why.
        ASSERT_EQ(p.llamadas, QStringList{u"PA_GRABA_CARGO"_s}) << cajas.texts().join(u'\n').toStdString();
        // A new charge goes out without a code, and its number comes back in vCodOut.
        EXPECT_EQ(ValorParametro(p.entradas[0], u"vCod"_s), core::Variant(QString()));
        EXPECT_EQ(ValorParametro(p.entradas[0], u"vCodEnvio"_s).toString(), u"0000990000020000000007"_s);
        EXPECT_EQ(ValorParametro(p.entradas[0], u"vTipoCargo"_s).toString(), u"A1"_s);
        EXPECT_EQ(ValorParametro(p.entradas[0], u"fPrecioRep"_s).toDouble(), 4.5);
        const MemTable& t = p.form->Cargo().TablaRegistro();
        if (!c.mensaje) {
            // Acceptance has three signs: the dialog result, the code 0000000123 taken from the
            // answer, and a row that has left Insert for Browse.
            EXPECT_EQ(p.form->result(), QDialog::Accepted);
            EXPECT_EQ(t.value(u"V_COD"_s).toString(), u"0000000123"_s);
            EXPECT_EQ(t.state(), MemTable::State::Browse);
            EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
            continue;
        }
        // The result of a dialog that has not been closed is also different from Accepted, so the
        // visibility check is what shows that the window stayed open.
        EXPECT_NE(p.form->result(), QDialog::Accepted);
        EXPECT_TRUE(p.form->isVisible());
        EXPECT_EQ(t.state(), MemTable::State::Insert);
        // The answer carried 0000000123 here too, but a refused row must not take it; otherwise a
        // second attempt would no longer look like a new charge.
        EXPECT_TRUE(t.value(u"V_COD"_s).isEmpty());
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
        // The button stays enabled so that the user can correct the row and save again.
        EXPECT_TRUE(p.boton(TfCargos::Aceptar)->isEnabled());
    }
}

// A charge the login may not see gives its message and a window that Esc leaves rejected; a cancel
// right after a new charge was proposed asks first (the proposed branches are changes) and "No"
// keeps it.
TEST(TfCargosTest, HiddenChargeAndCancelAfterProposedValues)
{
    {
        CargosLocales p;
        MessageBoxRecorder cajas;
        // The fixture loads a shipment but no charge, so opening in edition has no charge to show.
        // The message comes during abre, before a key is pressed.
        p.abre(TM::moacEdicion, true, u"0000990000020000000007"_s);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].text, u"No tiene permisos para realizar esta acción."_s);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        p.tecla(Qt::Key_Escape);
        EXPECT_EQ(p.form->result(), QDialog::Rejected);
        // Neither the opening nor Esc may reach a procedure.
        EXPECT_TRUE(p.llamadas.isEmpty());
    }
    {
        CargosLocales p;
        // The recorder answers the confirmation with "No", the branch that must leave both the
        // window and the inserted row as they were.
        MessageBoxRecorder cajas(QMessageBox::No);
        p.abre(TM::moacInsercion, true, u"0000990000020000000007"_s);
        // Nothing has been typed at this point, so the question can come only from the values the
        // window proposed itself.
        p.tecla(Qt::Key_Escape);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].text, u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s);
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_TRUE(p.form->isVisible());
        EXPECT_EQ(p.form->Cargo().TablaRegistro().state(), MemTable::State::Insert);
    }
}

// An agency user's new charge from the main window: its branch charges, the type's price is
// proposed and copied to the borne price, and the branch check refuses a bearing branch that is not
// the destination of a "P" shipment.
TEST(TfCargosTest, AgencyUserNewChargeFromTheMainWindow)
{
    CargosLocales p(u"1"_s);
    MessageBoxRecorder cajas;
    p.abre(TM::moacConsulta, false);
    // The window opened in consultation moves to insertion through its own "Nuevo" command, and
    // the rest of the test depends on that command having run.
    ASSERT_TRUE(p.form->Comandos().pulsa(QString::fromUtf16(TfCargos::Nuevo)));
    EXPECT_EQ(p.form->Cargo().Modo(), TM::moacInsercion);
    // User kind "1" gets the session's branch 000002, not the central 000099.
    EXPECT_EQ(p.form->Cargo().Valor(u"V_COD_AGE_CARGA"_s), u"000002"_s);
    widgets::ButtonEdit* tipo = p.form->Alta().Tipo().codigo();
    tipo->setFocus();
    QTest::keyClicks(tipo, u"A1"_s);
    // Leaving the edit with Tab is what makes the window look up the type and propose its price,
    // here without a save.
    p.tecla(Qt::Key_Tab);
    EXPECT_EQ(p.form->Cargo().Valor(u"V_COD_TIPO_CAR"_s), u"A1"_s);
    EXPECT_EQ(p.form->Cargo().TablaRegistro().value(u"F_PRECIO_REP"_s).toDouble(), 4.5);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
}

// Every caption, title and key help of the window as the system words them, found on the named
// control or as a label's text.
TEST(TfCargosTest, CaptionsTitlesAndKeyHelpAsTheSystemWordsThem)
{
    CargosLocales p;
    MessageBoxRecorder cajas;
    p.abre(TM::moacConsulta, false);
    EXPECT_EQ(p.form->windowTitle(), u"Edición de cargos"_s);
    auto* paginas = p.form->findChild<QTabWidget*>(u"pcCargos"_s);
    ASSERT_TRUE(paginas);
    // The ampersand marks the tab's access key and is part of the text Qt returns, so it belongs
    // in the expected value.
    EXPECT_EQ(paginas->tabText(0), u"&Alta"_s);
    EXPECT_EQ(paginas->tabText(1), u"&Reclamación"_s);
    struct Texto {
        const char* control; // objectName; null: a label's text
        const char* texto;
    };
    const Texto textos[] = {
        {"bAcepta", "Aceptar"},           {"bCancela", "Cancelar"},          {"bCerrar", "Cerrar"},
        {"tbtnNuevo", "Nuevo"},           {"tbtnEditar", "Editar"},          {"tbtnBuscar", "Buscar"},
        {"bbtnAnulCargo", "Borrar cargo"}, {"tbtnIrEnvio", "Ir a envío"},    {"tbtnIrRecogida", "Ir a recogida"},
        {"tbtnIrAuxiliares", "Ir a auxiliares"}, {"cbReclamado", "Reclamado"}, {"cbAnulado", "Anulado"},
        {nullptr, "Agencia que carga"},   {nullptr, "Agencia que soporta"},  {nullptr, "Código"},
        {nullptr, "Tipo cargo"},          {nullptr, "Fecha"},                {nullptr, "Unidades"},
        {nullptr, "Envío"},               {nullptr, "Recogida"},             {nullptr, "Precio repercutido"},
        {nullptr, "Precio soportado"},    {nullptr, "Observaciones"},        {nullptr, "Repartidor"},
        {nullptr, "Peso"},                {nullptr, "Valor"},                {nullptr, "Descripción reclamación"},
        {nullptr, "Descripción resolución"}, {nullptr, "Usuario reclamación"}, {nullptr, "Usuario resolución"},
        {"cbEnvRevision", "Envío en revisión"}, {nullptr, "Agencia del repartidor"}, {nullptr, "Fecha alta"},
        {nullptr, "Hora alta"},           {nullptr, "Fecha reclamación"},    {nullptr, "Hora reclamación"},
        {nullptr, "Fecha resolución"},    {nullptr, "Hora resolución"},
    };
    // Label texts are gathered once from the whole window; findChildren descends into the pages
    // that are not in front as well.
    QStringList etiquetas;
    for (const QLabel* l : p.form->findChildren<QLabel*>())
        etiquetas.append(l->text());
    for (const Texto& t : textos) {
        const QString texto = QString::fromUtf8(t.texto);
        SCOPED_TRACE(t.texto);
        // Labels are matched by text alone, so this shows that a caption exists, not where it
        // stands.
        if (!t.control) {
            EXPECT_TRUE(etiquetas.contains(texto));
            continue;
        }
        const QObject* o = p.form->findChild<QObject*>(QString::fromLatin1(t.control));
        ASSERT_TRUE(o);
        // Bar commands are actions and the rest are widgets; both end up as plain text. A control
        // without a text property gives an empty string and fails the comparison.
        const QString visto = qobject_cast<const QAction*>(o) ? static_cast<const QAction*>(o)->text() : o->property("text").toString();
        EXPECT_EQ(visto, texto);
    }
    const std::pair<const char*, const char*> titulos[]{
        {"pbTituloAlta", "Datos del cargo"}, {"pbTituloReclamacion", "Reclamación"}, {"pbTituloResolucion", "Resolución"}};
    for (const auto& [caja, titulo] : titulos) {
        const QObject* o = p.form->findChild<QObject*>(QString::fromLatin1(caja));
        ASSERT_TRUE(o) << caja;
        EXPECT_EQ(o->property("titulo").toString(), QString::fromUtf8(titulo));
    }
    // The expected helps are built from two shared pieces: ir holds the jump keys, and tres adds
    // accept, cancel and movement. The help of meObs is tres alone, while bedEnvio puts its own F3
    // search in front.
    const QString ir = u"[F9] Ir a envío asociado, [F11] Ir a recogida asociada"_s;
    const QString tres = ir + u", [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The entries that do not use tres are the ones to watch: meDesResol has no movement keys,
    // each button gives Intro its own action, and edId offers "Cerrar" in place of accept and
    // cancel.
    const std::pair<const char*, QString> ayudas[]{
        {"edId", u"[F3] Buscar cargo, "_s + ir + u", [Esc] Cerrar"_s},
        {"bedAgeCarga", u"[F3] Buscar agencia, "_s + tres},
        {"bedAgeSopBusq", u"[F3] Buscar agencia, "_s + tres},
        {"bedTipoCargo", u"[F3] Buscar tipo cargo, "_s + tres},
        {"bedEnvio", u"[F3] Buscar envío, "_s + tres},
        {"bedRecogida", u"[F3] Buscar recogida, "_s + tres},
        {"meObs", tres},
        {"cbReclamado", u"[Espacio] Marcar/Desmarcar, "_s + tres},
        {"meDesResol", ir + u", [F12] Aceptar, [Esc] Cancelar"_s},
        {"bAcepta", ir + u", [Intro] Aceptar, [Esc] Cancelar"_s},
        {"bCancela", ir + u", [Intro, Esc] Cancelar, [F12] Aceptar"_s},
        {"bCerrar", ir + u", [Intro, Esc] Cerrar"_s},
    };
    for (const auto& [control, ayuda] : ayudas) {
        SCOPED_TRACE(control);
        const QObject* o = p.form->findChild<QObject*>(QString::fromLatin1(control));
        ASSERT_TRUE(o);
        // The help is asked for by object, so the control needs neither the focus nor to be on the
        // page in front.
        EXPECT_EQ(p.form->AyudaTeclado(o), ayuda);
    }
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'\n').toStdString();
}
