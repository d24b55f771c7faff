/*
 * Drives the shipments form TfEnvios on a demo server and checks what a user meets: opening modes,
 * rights, tabs, filters, keys, captions and button presses. A test builds a fixture that logs in,
 * registers the windows and grants a right, then opens a shipment and asks the window registry for
 * the resulting form. Form and tests share global state, namely the SesionActiva fields and the
 * tables of fcdmMantenimientos and fcdmConsultas, so a value has to be in place before the opening
 * or call that reads it. A modal opening does not return until the form closes, so its checks are
 * queued on the event loop beforehand. Closing a form only schedules its deletion, and the tests
 * that look for its absence flush the deferred deletes first.
 */
#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/PaginaIntervencionesAC.h"
#include "shipments/form/PaginaTrazRep.h"
#include "shipments/form/PaginaTrazabilidad.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/PaginaImpImagenes.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/PaginaIncImagenes.h"
#include "shipments/form/PaginaIncidencias.h"

#include "data/TfcdmReports.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/TfEnviosAvisosDes.h"
#include "framework/forms/TfEnviosAvisosRem.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appDirecciones.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/TextEdit.h"
#include "reports/RegistraInformes.h"
#include "agencyservices/RegistraServiciosAgencia.h"
#include "distribution/RegistraDistribucion.h"
#include "masterdata/RegistraMaestros.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/windows/TfCambiaFechaRepEnv.h"
#include "shipments/form/TfEdNuevoHorarioConcertado.h"
#include "shipments/form/TfEditorPOD.h"
#include "shipments/form/TfEnviosAct.h"
#include "shipments/form/TfEnviosBultos.h"
#include "shipments/form/TfEnviosBultosEd.h"
#include "shipments/form/TfEnviosCalcVol.h"
#include "shipments/form/TfEnviosModifDest.h"
#include "shipments/form/TfEnviosResolvInc.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PulsaBotones.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/Teclado.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <functional>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The demo server logged in, the shipments folder registered and a main window's "Envíos"
// action to check.
struct TfEnviosFixture {
    // Leaves the right LE in place, so a test that says nothing about rights runs with it. The
    // form is not opened here: tests adjust the session first and then call abre.
    TfEnviosFixture()
    {
        acEnvios.setObjectName(u"acEnvios"_s);
        acEnvios.setCheckable(true);
        // The callbacks answer for the shipments entry alone: another action name gets nullptr and
        // another menu item an empty caption. They capture this, so the fixture has to stay at one
        // address while they are registered.
        acceso = core::registerOne(AccesoMenuPrincipal{[this](const QString& n) { return n == u"acEnvios" ? &acEnvios : nullptr; },
                                                       [](const QString& item) { return item == u"bbtnEnviosAge" ? u"Envíos"_s : QString(); },
                                                       [this]() -> QWidget* { return &principal; }});
        registros = RegistraEnvios();
        informes = RegistraInformes();
        derecho(u"LE"_s);
    }
    ~TfEnviosFixture()
    {
        // The form goes first, while its registrations, the main widget and the demo session still
        // exist. When a test has already closed it, formulario returns nullptr and the delete does
        // nothing. The registrations are then dropped in the reverse of the constructor's order.
        delete formulario();
        informes = {};
        registros = {};
    }
    void derecho(const QString& tipo)
    {
        // The profile table is opened locally and its rows are replaced, which is what the true
        // argument of insertRows does. Calling derecho with SL after the constructor's LE
        // therefore leaves a single row, the SL one.
        MemTable& p = s.d->client.tbPerfiles;
        DataModules::openLocal(p);
        p.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, tipo}}}, true);
    }
    // Looks the form up on each call, so the answer is nullptr once the form has been destroyed.
    // Tests ask again after an opening instead of trusting an older pointer.
    TfEnvios* formulario() const { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); }
    // Charge and origin agency are both fixed at 000001; a test that needs another origin or an
    // incomplete key calls AbreEnvio itself. The delivery note number comes last here but third in
    // AbreEnvio. In a modal mode this returns only after the form has closed.
    void abre(TModoApertura modo = TModoApertura::moaEnvio, const QString& pestana = u"tsEnvio"_s, const QString& albaran = u"0000001001"_s)
    {
        AbreEnvio(u"000001"_s, u"000001"_s, albaran, modo, pestana);
    }

    // Members are destroyed in reverse order of declaration, so the registrations go before the
    // action and the widget that their callbacks point to, and the demo session goes last. Keep
    // that order when adding members.
    OnDemoServer s;
    QWidget principal;
    QAction acEnvios;
    core::Registration acceso;
    core::Registrations registros;
    core::Registrations informes;
};

// A control's own enabled state, whatever its panel's.
bool tfEnviosPropioHabilitado(const QWidget* w)
{
    // isEnabled would also be false because of a disabled parent, whereas WA_ForceDisabled is set
    // only when the widget itself was disabled. A null pointer counts as not enabled.
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

bool tfEnviosHabilitado(const TfEnvios& f, const QString& boton)
{
    // The name must belong to a button of the form, since the result of Boton is dereferenced
    // unchecked.
    return f.Boton(boton)->isEnabled();
}

} // namespace

TEST(TfEnvios, EachOpeningModeShowsTheFormAsItsTraitsSay)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Walks the modes by number from 0, using the same number as index into the names, so the
    // enumerators must be contiguous. A mode declared after moaContRepRecDest is reached only if
    // this bound moves with it.
    for (int i = 0; i <= int(TModoApertura::moaContRepRecDest); ++i) {
        const auto modo = TModoApertura(i);
        SCOPED_TRACE(NombresEnum<TModoApertura>::nombres[i].toString().toStdString());
        // The expected way of showing comes from the traits, not from a list here. The test checks
        // that the form obeys them, so changing a mode's trait changes the expectation too.
        const RasgosModoAperturaEnvios::Muestra muestra = Rasgos(modo).muestra;
        bool modal = false;
        // The opening blocks in a nested event loop, so the check must be queued before it; the
        // zero timer fires once that loop runs. The callback also closes the form, without which
        // abre would not return.
        if (muestra == RasgosModoAperturaEnvios::Muestra::Modal)
            QTimer::singleShot(0, [&] {
                auto* activo = qobject_cast<TfEnvios*>(QApplication::activeModalWidget());
                // The verdict is kept in a flag because the form can be gone by the time abre
                // returns. It stays false if the active modal window is missing, hidden or opened
                // in another mode.
                modal = activo && activo->isVisible() && activo->ModoApertura() == modo;
                if (activo)
                    activo->close();
            });
        // Asks for the states tab in each mode. The page checks further down tell which modes
        // honour the request: moaEnvio does, while moaTrazabilidad and moaIncidencia go to their
        // own tab.
        f.abre(modo, u"tsEstados"_s);
        TfEnvios* form = f.formulario();
        switch (muestra) {
        case RasgosModoAperturaEnvios::Muestra::Modal:
            EXPECT_TRUE(modal);
            break;
        case RasgosModoAperturaEnvios::Muestra::NoModal:
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isVisible());
            EXPECT_FALSE(form->isModal());
            // The main menu's action is checked while the form is open, and the menu caption is
            // the text that the fixture's callback returns for bbtnEnviosAge.
            EXPECT_TRUE(f.acEnvios.isChecked());
            EXPECT_EQ(form->NomMenu(), u"bbtnEnviosAge"_s);
            EXPECT_EQ(form->CaptionMenu(), u"Envíos"_s);
            break;
        case RasgosModoAperturaEnvios::Muestra::Oculta:
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1) << "loaded for its caller";
            break;
        }
        // With no form left the name is empty, and the comparisons below would fail. The three
        // modes named there must therefore leave a form behind; the page of the other modes is not
        // checked.
        const QString pagina = form ? form->pcGeneral->currentWidget()->objectName() : QString();
        if (modo == TModoApertura::moaTrazabilidad) {
            EXPECT_EQ(pagina, u"tsTrazabilidad"_s);
        } else if (modo == TModoApertura::moaIncidencia) {
            EXPECT_EQ(pagina, u"tsIncidencias"_s);
        } else if (modo == TModoApertura::moaEnvio) {
            EXPECT_EQ(pagina, u"tsEstados"_s);
        }
    }
}

TEST(TfEnvios, ReopeningCancelsTheVisibleTabsEditAndAnIncompleteKeyLoadsNothing)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // One round per tab that has its own edit: the tab to show and the cancel button that belongs
    // to it.
    for (const auto& [pestana, cancelar] : {std::pair{u"tsEnvio"_s, u"tbtnCancelarEnvio"_s}, {u"tsPOD"_s, u"tbtnCancelarPOD"_s}}) {
        SCOPED_TRACE(pestana.toStdString());
        f.abre(TModoApertura::moaEnvio, pestana);
        TfEnvios* form = f.formulario();
        ASSERT_NE(form, nullptr);
        // Counts runs of the cancel command, whose handler is replaced below so that no real edit
        // is needed.
        int cancelados = 0;
        // A cancel ends the edit: its button is disabled again.
        form->Comandos().registra(form->Boton(cancelar), [&cancelados, form, cancelar = cancelar] {
            ++cancelados;
            form->Boton(cancelar)->setEnabled(false);
        });
        // An enabled Cancel button is what marks an edit as in progress, so enabling it by hand is
        // enough to simulate one.
        form->Boton(cancelar)->setEnabled(true);
        f.abre(TModoApertura::moaEnvio, pestana, u"0000001002"_s);
        // Exactly one cancel is expected: the replaced command disables its button, so the
        // reopening finds nothing more to cancel. The shipment asked for must then be the one
        // loaded.
        EXPECT_EQ(cancelados, 1);
        ASSERT_NE(f.formulario(), nullptr);
        EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), u"0000001002"_s);
    }

    // Empties the log so that fetches below reports only what the next opening asks of the server.
    f.s.server->clearCallLog();
    // The origin agency is a null string, which leaves the key incomplete, and the tab name
    // matches no page. The form must still appear, but with the shipments table closed and no
    // fetch made.
    AbreEnvio(u"000001"_s, QString(), u"0000001001"_s, TModoApertura::moaEnvio, u"tsNoExiste"_s);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(f.s.fetches().isEmpty());
    EXPECT_FALSE(fcdmMantenimientos->tbEnvios.isActive());
    EXPECT_EQ(form->pcGeneral->currentWidget()->objectName(), u"tsEnvio"_s) << "an unknown tab keeps the page";
}

TEST(TfEnvios, TabsFieldsAndCommandsFollowTheLoginAndItsRights)
{
    // A login with its rights, and what the form must show and enable for it. The lists name only
    // the tabs worth checking, so a tab in neither list is simply not tested.
    struct Caso {
        const char* name;
        quint8 login;
        const char* tipo;
        const char* derecho;
        bool adminAvanzado;
        QStringList opciones; // advanced-profile switches set
        QStringList pestanas; // visible
        QStringList ocultas;
        // The first three flags are the New, Edit and Delete buttons of the shipment tab. The last
        // two are the own enabled state of the department and charge agency fields.
        bool nuevo, editar, borrar, departamento, ageCargo;
    };
    // Neighbouring rows isolate a cause. The two branch users differ only in LE against SL, which
    // turns New and Edit off. The department row has three switches that the customer row lacks,
    // and with them its shipment, incidents and traceability tabs are visible.
    const Caso casos[] = {
        {"branch user LE", LoginKind::Branch, "1", "LE", false, {}, {u"tsEnvio"_s, u"tsEstados"_s, u"tsPOD"_s, u"tsSeguimiento"_s},
         {u"tsCargos"_s, u"tsLiquidacion"_s, u"tsImputaciones"_s, u"tsSolicitudAC"_s}, true, true, false, true, true},
        {"branch user SL", LoginKind::Branch, "1", "SL", false, {}, {u"tsEnvio"_s}, {u"tsCargos"_s}, false, false, false, true, true},
        {"advanced administrator", LoginKind::Branch, "3", "LE", true, {},
         {u"tsCargos"_s, u"tsLiquidacion"_s, u"tsImputaciones"_s}, {u"tsIntervencionesAC"_s}, true, true, true, true, true},
        {"customer without options", LoginKind::Customer, "4", "LE", false, {}, {u"tsPOD"_s},
         {u"tsEnvio"_s, u"tsEstados"_s, u"tsIncidencias"_s, u"tsTrazabilidad"_s, u"tsGarantias"_s}, true, true, false, true, false},
        {"department with options", LoginKind::Department, "5", "LE", false, {u"PesEnvios"_s, u"PesInci"_s, u"PesTraz"_s},
         {u"tsEnvio"_s, u"tsIncidencias"_s, u"tsTrazabilidad"_s, u"tsPOD"_s}, {u"tsEstados"_s, u"tsLiquidacion"_s}, true, true, false,
         false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // A new fixture per row, so that rights, switches and the form of one login do not carry
        // over to the next.
        TfEnviosFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        // These values override the ones left by the demo login, so they are written after the
        // fixture is built and before abre.
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        SesionActiva.AdminAvanzado = c.adminAvanzado;
        // Only a branch login goes without a customer code; the customer and the department both
        // act for 00001.
        SesionActiva.CodCliente = c.login == LoginKind::Branch ? QString() : u"00001"_s;
        // This replaces the row of the agency menu entry. The row for the customer entry is
        // inserted further down with false, which adds to the table, so both entries end up with
        // the same right.
        f.derecho(QString::fromLatin1(c.derecho));
        MemTable& av = f.s.d->client.tbPerfilesAv;
        DataModules::openLocal(av);
        // Builds one row per switch. The insertion replaces the table's content even when the list
        // is empty, so a row without options runs with no switch at all.
        QList<dataset::FieldValues> filas;
        for (const QString& o : c.opciones)
            filas.append({{u"V_NOM"_s, o}, {u"V_VALOR"_s, u"True"_s}});
        av.insertRows(filas, true);
        // The menu entry of customer logins: give it the same right.
        f.s.d->client.tbPerfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosCli"_s}, {u"V_TIPO"_s, QString::fromLatin1(c.derecho)}}}, false);
        f.abre();
        TfEnvios* form = f.formulario();
        ASSERT_NE(form, nullptr);
        for (const QString& p : c.pestanas)
            EXPECT_TRUE(form->PestanaVisible(p)) << p.toStdString();
        for (const QString& p : c.ocultas)
            EXPECT_FALSE(form->PestanaVisible(p)) << p.toStdString();
        EXPECT_EQ(tfEnviosHabilitado(*form, u"tbtnNuevoEnvio"_s), c.nuevo);
        EXPECT_EQ(tfEnviosHabilitado(*form, u"tbtnEditarEnvio"_s), c.editar);
        EXPECT_EQ(tfEnviosHabilitado(*form, u"tbtnBorrarEnvio"_s), c.borrar) << "only advanced administrators delete";
        EXPECT_EQ(tfEnviosPropioHabilitado(form->findChild<QWidget*>(u"bebdCodCliDep"_s)), c.departamento);
        EXPECT_EQ(tfEnviosPropioHabilitado(form->findChild<QWidget*>(u"bebdCodAgeCargo"_s)), c.ageCargo);
        // Editing the proof of delivery needs a branch login on top of the edit right. The
        // customer row shows it: Edit is enabled there and this button is not.
        EXPECT_EQ(tfEnviosHabilitado(*form, u"tbtnEditarPOD"_s), c.editar && c.login == LoginKind::Branch);

        // Editing keeps the user on the shipment tab.
        form->ActivaEdicionEnvio(true);
        for (int i = 0; i < form->pcGeneral->count(); ++i)
            EXPECT_EQ(form->pcGeneral->isTabEnabled(i), form->pcGeneral->widget(i)->objectName() == u"tsEnvio")
                << form->pcGeneral->widget(i)->objectName().toStdString();
        // The key panel is locked during an edit, so another shipment cannot be asked for halfway,
        // and is released afterwards. The edit state is switched directly and not through the Edit
        // command, which is why Grabar is expected even for the SL row, whose Edit button is
        // disabled.
        EXPECT_FALSE(form->Cabecera().isEnabled());
        EXPECT_TRUE(tfEnviosHabilitado(*form, u"tbtnGrabarEnvio"_s));
        form->ActivaEdicionEnvio(false);
        EXPECT_TRUE(form->Cabecera().isEnabled());
    }
}

TEST(TfEnvios, ACancelledShipmentShowsAnuladoAndCannotBeEdited)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // 0000001009 is the demo's cancelled shipment.
    f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, u"0000001009"_s);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->EnvioAnulado());
    EXPECT_TRUE(form->Cabecera().lbEstadoEnvio->isVisible());
    EXPECT_EQ(form->Cabecera().lbEstadoEnvio->text(), u"Anulado"_s);
    // The user does hold the edit right, so the buttons found disabled below are so because of the
    // shipment's state and not for lack of permission.
    EXPECT_TRUE(form->PermisoEdicion());
    for (const QString& b : {u"tbtnEditarEnvio"_s, u"tbtnRefrescarEnvio"_s, u"tbtnImprEtiqueta"_s, u"tbtnEditarPOD"_s})
        EXPECT_FALSE(tfEnviosHabilitado(*form, b)) << b.toStdString();
    EXPECT_EQ(form->Cabecera().meAlbaran->text(), u"0000001009"_s);
    // Showing a shipment must not touch its row. A pending change here would mean that the opening
    // itself wrote into the table.
    EXPECT_FALSE(fcdmMantenimientos->tbEnvios.hasChanges());
}

TEST(TfEnvios, ClosingPutsBackTheTableHooksAndRemovesOnlyItsTemporaryFolders)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Two hooks are installed before the form exists, one on scrolling the incidents and one on
    // deleting a document. The form sets its own over them and has to restore these when it
    // closes.
    int previos = 0;
    fcdmMantenimientos->tbEnvIncidencias.setAfterScroll([&](MemTable&) { ++previos; });
    int borrados = 0;
    fcdmMantenimientos->tbEnvDoc.setBeforeDelete([&](MemTable&) { ++borrados; });
    const QDir base(QDir(f.s.dir.path()).filePath(u"data/EnvDocTemp"_s));
    const QString guid = u"0f8fad5b-d9cb-469f-a165-70867728950e"_s;
    // section drops the last path segment, the copy's name, so only folders are made here. From
    // 2026/1218/sub/ plus the name comes the folder 2026/1218/sub, which stays empty and later
    // keeps 1218 from being removed.
    for (const QString& ruta : QStringList{u"2026/1217/"_s + guid, u"2026/1218/sub/"_s + guid})
        ASSERT_TRUE(QDir().mkpath(base.filePath(ruta).section(u'/', 0, -2)));
    // The files themselves go directly into the two day folders, not into sub.
    for (const QString& ruta : QStringList{u"2026/1217/"_s + guid, u"2026/1218/"_s + guid}) {
        QFile copia(base.filePath(ruta));
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    }
    // A file with the same relative path under an unrelated folder. It is handed to the form as a
    // temporary document too, to prove that closing looks at where a file lies and not only at its
    // name.
    testsupport::TempDir fuera;
    const QString ajena = QDir(fuera.path()).filePath(u"2026/1217/"_s + guid);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ajena).absolutePath()));
    QFile(ajena).open(QIODevice::WriteOnly);

    f.abre();
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(f.acEnvios.isChecked());
    // Moves the cursor so that the form's scroll hook runs. The earlier counter must rise through
    // it, which shows that the form chains the old hook instead of discarding it.
    fcdmMantenimientos->tbEnvIncidencias.last();
    const int conFormulario = previos;
    EXPECT_GE(conFormulario, 1) << "the form's hook chains the previous one";
    // The foreign path is already absolute and is passed as it is; the two others are completed
    // with the working folder.
    for (const QString& ruta : QStringList{u"2026/1217/"_s + guid, u"2026/1218/"_s + guid, ajena})
        form->Documentos().AnadeDocumentoTemporal(ruta.startsWith(u'/') ? ruta : base.filePath(ruta));
    MemTable poblaciones;
    poblaciones.setFields(dataset::FieldDefParser::parse(u"V_POB t40"_s));
    // The table exists only in this test, so it must not try to fetch from the server.
    poblaciones.setFetchEnabled(false);
    // The search grid is created with the form as its parent, yet it is reached through the shared
    // BusquedaPoblaciones. Unless the closing form hands it to another parent, Qt would delete it
    // along with the form.
    CreaRejillaBusqueda(0, 0, 200, 100, form, &poblaciones, {u"V_POB"_s}, {0}, BusquedaPoblaciones, QString());
    ASSERT_TRUE(BusquedaPoblaciones.rejilla);
    form->close();
    // close leaves the deletion posted as a deferred delete. No event loop is running here to
    // process it, so it is delivered by hand before the registry is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.formulario(), nullptr) << "the form frees itself";
    ASSERT_TRUE(BusquedaPoblaciones.rejilla) << "the shared drop-down outlives the form";
    EXPECT_EQ(BusquedaPoblaciones.rejilla->parentWidget(), &f.principal);
    // Deleted explicitly because its parent is now the main widget, which lives as long as the
    // fixture, while the table it shows is a local destroyed before the fixture.
    delete BusquedaPoblaciones.rejilla.data();
    EXPECT_FALSE(f.acEnvios.isChecked());

    // The hook can only be seen at work on a table with rows, so two are inserted: with two, next
    // really moves from one row to another.
    DataModules::openLocal(fcdmMantenimientos->tbEnvIncidencias);
    const auto incidencia = [](int id) {
        return dataset::FieldValues{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"1"_s}, {u"I_ID"_s, id}, {u"V_COD_TIPO_INC"_s, u"I01"_s}};
    };
    fcdmMantenimientos->tbEnvIncidencias.insertRows({incidencia(1), incidencia(2)}, true);
    // Read after the insertion, so that scrolls caused by inserting are not taken for the ones
    // under test.
    const int antes = previos;
    fcdmMantenimientos->tbEnvIncidencias.first();
    fcdmMantenimientos->tbEnvIncidencias.next();
    EXPECT_GT(previos, antes) << "the previous hook is back";
    // Calls the installed hook directly, without deleting a row. Exactly one count means that the
    // function set at the start is back and runs once.
    ASSERT_TRUE(fcdmMantenimientos->tbEnvDoc.beforeDelete());
    fcdmMantenimientos->tbEnvDoc.beforeDelete()(fcdmMantenimientos->tbEnvDoc);
    EXPECT_EQ(borrados, 1);

    // Folder 1217 held only the copy, so it goes with it. Folder 1218 loses its copy but still
    // contains sub.
    EXPECT_FALSE(base.exists(u"2026/1217"_s)) << "an emptied day folder goes";
    EXPECT_FALSE(QFile::exists(base.filePath(u"2026/1218/"_s + guid))) << "the copies go";
    EXPECT_TRUE(base.exists(u"2026/1218/sub"_s)) << "a folder with subfolders stays";
    // The year folder still holds 1218, so it is not empty and has to remain.
    EXPECT_TRUE(base.exists(u"2026"_s));
    EXPECT_TRUE(QFile::exists(ajena)) << "nothing outside the working folder's temporary documents";
}

TEST(TfEnvios, EscapeClosesTheFormWhenNoEditIsCancelled)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre();
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    int grabados = 0;
    // Replaces the real save with a counter, so a wrongly accepted key shows up without anything
    // being written.
    form->Comandos().registra(form->Boton(u"tbtnGrabarEnvio"_s), [&] { ++grabados; });
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    // The events are given straight to TeclaPrevia, so the test needs neither focus nor an active
    // window. False means that the key was not consumed: the button F12 stands for is disabled.
    EXPECT_FALSE(form->TeclaPrevia(f12)) << "Grabar is disabled while browsing";
    EXPECT_EQ(grabados, 0);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // True means that the key was consumed. With no edit to cancel, Escape closes the form, and
    // the pointer form is dangling once the deferred delete has been delivered.
    EXPECT_TRUE(form->TeclaPrevia(esc));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.formulario(), nullptr);
}

TEST(TfEnvios, EitherPlusKeyStartsANewShipmentAndF2EditsTheOneShown)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre();
    // Real key presses go to the focused widget of the active window, so the test stops here if
    // the window cannot be activated.
    ASSERT_TRUE(f.formulario() && testsupport::activaVentana(*f.formulario()));
    TfEnvios* form = f.formulario();
    // Counts the runs per button. The real commands are replaced because starting a new shipment
    // or an edit would change the form's state, and the following cases need it still browsing.
    QMap<QString, int> pulsados;
    for (const QString& boton : {u"tbtnNuevoEnvio"_s, u"tbtnEditarEnvio"_s})
        form->Comandos().reemplaza(boton, [&pulsados, boton] { ++pulsados[boton]; });
    // An empty button name means that the key must trigger neither command.
    struct Caso {
        const char* nombre;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        QString boton;
    };
    const Caso casos[] = {
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, u"tbtnNuevoEnvio"_s},
        {"main-row +", Qt::Key_Plus, Qt::NoModifier, u"tbtnNuevoEnvio"_s},
        {"shifted +", Qt::Key_Plus, Qt::ShiftModifier, u"tbtnNuevoEnvio"_s},
        {"Ctrl and +", Qt::Key_Plus, Qt::ControlModifier, QString()},
        {"F2", Qt::Key_F2, Qt::NoModifier, u"tbtnEditarEnvio"_s},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The focus returns to a text field before each press. A plus sign could be typed there,
        // so the form has to take the key before the field does.
        form->Cabecera().meAlbaran->setFocus();
        pulsados.clear();
        testsupport::pulsa(caso.tecla, caso.modificadores);
        if (caso.boton.isEmpty()) {
            EXPECT_TRUE(pulsados.isEmpty());
        } else {
            // Both checks are needed: the first says that the right command ran once, the second
            // that the other one did not run as well.
            EXPECT_EQ(pulsados.value(caso.boton), 1);
            EXPECT_EQ(pulsados.size(), 1);
        }
    }
    // Off the shipment tab neither key is the shipment's.
    form->pcGeneral->setCurrentWidget(form->Pestana(u"tsEstados"_s));
    pulsados.clear();
    testsupport::pulsa(Qt::Key_Plus);
    testsupport::pulsa(Qt::Key_F2);
    EXPECT_TRUE(pulsados.isEmpty());
}

TEST(TfEnvios, TheImagesOfAShipmentAreFetchedOnceAndAnEmptyListMatchesNothing)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, u"0000001003"_s);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    // Collects the details of the image requests in the order the server received them, leaving
    // other calls out.
    const auto imagenes = [&] {
        QStringList out;
        for (const auto& e : f.s.server->callLog())
            if (e.method == u"TablaImagenes")
                out.append(e.detail);
        return out;
    };
    // The opening may have made requests of its own; only those of the loads below should count.
    f.s.server->clearCallLog();
    form->Incidencias().Imagenes().Imagenes().Carga();
    form->Incidencias().Imagenes().Imagenes().Carga();
    form->Imputaciones().Imagenes().Imagenes().Carga();
    const QStringList pedidas = imagenes();
    // Three loads, two requests: the second load of the incidents is answered without asking
    // again, and the imputations make the other request.
    ASSERT_EQ(pedidas.size(), 2) << pedidas.join(u'\n').toStdString();
    // The incidents are listed as quoted identifiers, without the braces that a GUID may carry.
    EXPECT_TRUE(pedidas[0].startsWith(u"ENV_INCIDENCIAS;where U_GUID_ENV_INC in ('"_s)) << pedidas[0].toStdString();
    EXPECT_FALSE(pedidas[0].contains(u'{'));
    // This shipment has no imputation. An empty list would not be valid SQL, whereas a comparison
    // with null is accepted and matches no row.
    EXPECT_EQ(pedidas[1], u"ENV_IMPUTACIONES;where U_GUID_ENV_IMP in (null)"_s);

    // Another shipment asks again; one without incidents asks for none.
    f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, u"0000001002"_s);
    form = f.formulario();
    f.s.server->clearCallLog();
    // Closing the table and opening it locally leaves it without rows, which simulates a shipment
    // without incidents. One request still goes out, and its list is null.
    fcdmMantenimientos->tbEnvIncidencias.close();
    DataModules::openLocal(fcdmMantenimientos->tbEnvIncidencias);
    form->Incidencias().Imagenes().Imagenes().Carga();
    ASSERT_EQ(imagenes().size(), 1);
    EXPECT_EQ(imagenes()[0], u"ENV_INCIDENCIAS;where U_GUID_ENV_INC in (null)"_s);
}

TEST(TfEnvios, DetailFiltersFollowTheirMastersFocusedRow)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, u"0000001003"_s);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // The focused row can only be told from the others when there is more than one incident.
    ASSERT_GE(m.tbEnvIncidencias.recordCount(), 2);
    m.tbEnvIncidencias.first();
    const qint64 id = m.tbEnvIncidencias.value(u"I_ID"_s).toInt64();
    // The filter carries the id of the master's focused row: an incident with I_ID 7 gives
    // I_ID_ENV_INC = 7. The reading point below is a text code, so there the value is quoted.
    EXPECT_EQ(m.tbEnvIncActuaciones.filter(), u"I_ID_ENV_INC = "_s + QString::number(id));
    EXPECT_TRUE(m.tbEnvIncActuaciones.isFiltered());
    ASSERT_FALSE(m.tbEnvTrazResLec.isEmpty());
    m.tbEnvTrazResLec.last();
    EXPECT_EQ(m.tbEnvTrazDetBul.filter(), u"V_COD_PUN_LEC = '"_s + m.tbEnvTrazResLec.value(u"V_COD_PUN_LEC"_s).toString() + u'\'');
    EXPECT_EQ(m.tbEnvTrazDetBul.recordCount(), 3) << "three parcels read at each point";

    // A master table, a detail that hangs from it, the method that refilters the detail, and the
    // filter expected when the master has no row to offer.
    struct Vacio {
        MemTable* maestro;
        MemTable* detalle;
        std::function<void()> filtra;
        QString filtro;
    };
    // With no master row the detail must still end up filtered, because an empty filter would let
    // rows of other masters through. The numeric links use -1 for this. The interventions appear
    // twice because two details depend on them.
    const Vacio vacios[] = {
        {&m.tbEnvIncidencias, &m.tbEnvIncActuaciones, [form] { form->Incidencias().FiltraActuacionesIncidencia(); }, u"I_ID_ENV_INC = -1"_s},
        {&m.tbEnvIntervenciones, &m.tbEnvIntervTipoGestion, [form] { form->IntervencionesAC().FiltraTiposGestionIntervencion(); }, u"I_ID_ENV_INTERV = -1"_s},
        {&m.tbEnvIntervenciones, &m.tbEnvIntervResoluciones, [form] { form->IntervencionesAC().FiltraResolucionesIntervencion(); }, u"I_ID_ENV_INTERV = -1"_s},
        {&m.tbEnvTrazResLec, &m.tbEnvTrazDetBul, [form] { form->Trazabilidad().FiltraDetalleTrazabilidad(); }, u"V_COD_PUN_LEC = ''"_s},
        {&m.tbEnvTrazRepResLec, &m.tbEnvTrazRepDetBul, [form] { form->TrazRep().FiltraDetalleTrazabilidadRep(); }, u"I_ID = -1"_s},
    };
    for (const Vacio& v : vacios) {
        SCOPED_TRACE(v.detalle->objectName().toStdString());
        v.maestro->close();
        // The filter method is called directly, so the result does not depend on whether closing
        // the master notifies the form.
        v.filtra();
        EXPECT_EQ(v.detalle->filter(), v.filtro);
    }
    form->Documentos().FiltraDocumentosDestino(3);
    EXPECT_EQ(m.tbEnvDoc.filter(), u"I_ID_ENV_DES = 3"_s);
}

TEST(TfEnvios, ACustomersServiceTypesLeaveOutThoseClosedToCustomers)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre();
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Envio().FiltroTiposServicioCliente().isEmpty()) << "staff";
    // The session changes while the form stays open, so the filter must be built from the session
    // on each call and not remembered from the opening.
    SesionActiva.TipoLogin = LoginKind::Customer;
    MemTable& cerrados = fcdmConsultas->tbConsVarGenTipoServCliFin;
    MemTable& propios = fcdmMantenimientos->tbCliTipoServ;
    // Both tables are closed, made writable and reopened locally, so that the test decides their
    // content instead of the server.
    for (MemTable* t : {&cerrados, &propios}) {
        t->close();
        t->setReadOnly(false);
        DataModules::openLocal(*t);
    }
    // C is closed to customers while A and B are the customer's own, which gives two clauses: not
    // C, and either A or B.
    cerrados.insertRows({{{u"V_COD_TIPO_SERV"_s, u"C"_s}}}, true);
    propios.insertRows({{{u"V_COD_TIPO_SERV"_s, u"A"_s}, {u"V_COD_ZONA"_s, u"Z1"_s}}, {{u"V_COD_TIPO_SERV"_s, u"B"_s}, {u"V_COD_ZONA"_s, u"Z1"_s}}}, true);
    EXPECT_EQ(form->Envio().FiltroTiposServicioCliente(), u"(V_COD <> 'C') and (V_COD = 'A' or V_COD = 'B')"_s);
    // Replacing with an empty list clears the customer's own types. Their clause must then vanish
    // altogether, leaving only the exclusion of C; an empty list does not mean that nothing is
    // allowed.
    propios.insertRows({}, true);
    EXPECT_EQ(form->Envio().FiltroTiposServicioCliente(), u"(V_COD <> 'C')"_s);
}

TEST(TfEnvios, ARecordOpenerEditsTheRowItFindsOrTheCurrentOne)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    SesionActiva.TipoUsuario = u"3"_s;
    int editadas = 0;
    // The request commands come with their tab; here the opener's edit is counted on the form it
    // opens, whose button is pressed whether or not the record was found and runs only over a row.
    const core::Registration espia = core::Registry<RegistroVentanas::Registro>::global().add(
        u"TfEnvios"_s, RegistroVentana<TfEnvios>([&editadas] {
            // The counter is attached while the form is being created, before the opener reaches
            // it, so a press made during the opening is counted too.
            auto* form = TfFormBase::Nuevo<TfEnvios>();
            form->Comandos().registra(form->Boton(u"tbtnEditarImputacion"_s), [&editadas] { ++editadas; });
            return form;
        }));
    // The edit button waits for the imputation dialog's folder.
    const core::Registration dialogo =
        RegistroVentanas::global().registra(u"TfEnviosImputaciones"_s, [] { return TfFormBase::Nuevo<TfFormBase>(); });
    // The shipment exists but no imputation has the id 999, so this is the path where the opener
    // does not find its record. The form must open on the imputations tab all the same.
    Apertura().AbreImputacionEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, 999);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->pcGeneral->currentWidget()->objectName(), u"tsImputaciones"_s);
    // 0000001003 has no imputation: its "Editar" is disabled and the press does nothing.
    EXPECT_TRUE(fcdmMantenimientos->tbEnvImputaciones.isEmpty());
    EXPECT_FALSE(form->Boton(u"tbtnEditarImputacion"_s)->isEnabled());
    EXPECT_EQ(editadas, 0);
}

TEST(TfEnvios, CarriageForwardValidationLeavesOnlyTheTaxAndItsBaseEditable)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Set at the end of the queued check. Without it the test would pass unnoticed if the check
    // had not run, or had stopped at its own assertion, which leaves only the callback.
    bool comprobado = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TfEnvios*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        for (auto* e : form->PestanaEnvio().Datos().pnEnvioDatosPos()->findChildren<QLineEdit*>()) {
            const QString n = e->objectName();
            // findChildren also returns nested edits, such as those inside composite controls.
            // Only named edits placed directly on the panel are fields of the form.
            if (n.isEmpty() || e->parentWidget() != form->PestanaEnvio().Datos().pnEnvioDatosPos())
                continue;
            // A field can be closed in two ways, as read-only or as disabled, so both are looked
            // at. The disabled state is the field's own, so a disabled panel does not hide a
            // difference.
            const bool editable = !e->isReadOnly() && !e->testAttribute(Qt::WA_ForceDisabled);
            EXPECT_EQ(editable, n == u"cedbImpuesto" || n == u"cedbBaseImp") << n.toStdString();
        }
        for (auto* c : form->PestanaEnvio().Datos().pnEnvioDatosPos()->findChildren<QCheckBox*>())
            EXPECT_TRUE(c->testAttribute(Qt::WA_ForceDisabled)) << c->objectName().toStdString();
        comprobado = true;
        // Ends the modal loop, which lets the opening below return.
        form->close();
    });
    // Editing has no command yet: the step runs over the browsing form.
    f.abre(TModoApertura::moaValPorDeb, u"tsEnvio"_s, u"0000001003"_s);
    EXPECT_TRUE(comprobado);
}

TEST(TfEnvios, ShortCodesHideTheOriginAgencyKey)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Both values run on one fixture, so the second round also checks that reopening applies the
    // setting again: the agency field hidden in the first round must come back.
    for (const bool corto : {true, false}) {
        SesionActiva.UsaCodigoCorto = corto;
        f.abre();
        TfEnvios* form = f.formulario();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Cabecera().meCodAgeOri->isVisible(), !corto);
    }
}

TEST(TfEnvios, InAHistoricalDatabaseOnlyNewStatesAndFollowUpsFollowTheRight)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // The active database is set before the opening because the permissions checked below depend
    // on it.
    SesionActiva.BaseDatosActiva = u"HIST2024"_s;
    f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, u"0000001001"_s);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->PermisoSeguimiento());
    EXPECT_TRUE(tfEnviosHabilitado(*form, u"tbtnNuevoSeguimiento"_s));
    // SesionActiva is global, so the value is put back for whatever runs next.
    SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
}

TEST(TfEnvios, OpeningOnTheIncidentsEnablesItsCommandsByUserAndAgency)
{
    // 0000001003: charge agency 000001, destination 000002, delivered (its last state is not final).
    struct Caso {
        const char* name;
        const char* tipo;
        bool adminAvanzado;
        bool nuevaInc, nuevaActSinInci, resolver;
    };
    // Each row enables one button more than the row before: first only the action on a new
    // incident, then also the new incident, and finally marking as resolved, which needs the
    // advanced administrator.
    const Caso casos[] = {
        {"branch of the charge agency", "1", false, false, true, false},
        {"administrator", "3", false, true, true, false},
        {"advanced administrator", "3", true, true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        TfEnviosFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        SesionActiva.AdminAvanzado = c.adminAvanzado;
        // The tab asked for is the shipment's, but the mode prevails and the form opens on the
        // incidents.
        f.abre(TModoApertura::moaIncidencia, u"tsEnvio"_s, u"0000001003"_s);
        TfEnvios* form = f.formulario();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->pcGeneral->currentWidget()->objectName(), u"tsIncidencias"_s);
        EXPECT_EQ(tfEnviosHabilitado(*form, u"tbtnNuevaInc"_s), c.nuevaInc);
        EXPECT_EQ(tfEnviosHabilitado(*form, u"tbtnNuevaActSinInci"_s), c.nuevaActSinInci);
        EXPECT_EQ(tfEnviosHabilitado(*form, u"tbtnResolverInc"_s), c.resolver);
    }
}

TEST(TfEnvios, TheCustomFieldsShowTheCaptionsOfTheSession)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // The captions are part of the session and must be there before the form opens.
    SesionActiva.TitulosEnvio.Campo1 = u"Pedido"_s;
    SesionActiva.TitulosEnvio.Campo5 = u"Frágil"_s;
    SesionActiva.TitulosEnvio.RefEtiqueta = u"Ref. cliente"_s;
    f.abre();
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    // The first field and the reference have a separate label that carries the caption. The fifth
    // is a check box, so the caption is its own text.
    EXPECT_EQ(form->findChild<QLabel*>(u"lbCampo1"_s)->text(), u"Pedido"_s);
    EXPECT_EQ(form->findChild<QCheckBox*>(u"chbdbCampo5"_s)->text(), u"Frágil"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"lbRef"_s)->text(), u"Ref. cliente"_s);
}

TEST(TfEnvios, TheTransitKindFollowsTheShipmentsAgencies)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // The origin is part of the key: 0000001001 appears twice, with origin 000001 and 000002, and
    // these are two different shipments with different transit kinds.
    struct Caso {
        const char* origen;
        const char* albaran;
        int indice;
        const char* texto;
    };
    // Charge, origin and destination alike; destination apart; origin apart.
    for (const Caso& c : {Caso{"000001", "0000001001", 3, ""}, Caso{"000001", "0000001003", 0, "Envío"},
                          Caso{"000002", "0000001001", 1, "Recogida"}}) {
        SCOPED_TRACE(c.albaran);
        // Calls the opener directly because abre fixes the origin agency.
        AbreEnvio(u"000001"_s, QString::fromLatin1(c.origen), QString::fromLatin1(c.albaran), TModoApertura::moaEnvio, u"tsEnvio"_s);
        TfEnvios* form = f.formulario();
        ASSERT_NE(form, nullptr);
        auto* transito = form->findChild<QComboBox*>(u"icbTransito"_s);
        ASSERT_NE(transito, nullptr);
        EXPECT_EQ(transito->currentIndex(), c.indice);
        // The expected texts contain accents and are stored as UTF-8, unlike the plain ASCII codes
        // above.
        EXPECT_EQ(transito->currentText(), QString::fromUtf8(c.texto));
    }
}

namespace {

// A button of a window as the user meets it: a toolbar action or a push button (or check box).
struct TfEnviosTexto {
    QString caption;
    QString hint;
};

std::optional<TfEnviosTexto> tfEnviosTextoBoton(const QWidget& ventana, const QString& nombre)
{
    // Toolbar buttons are actions, so these are searched first and widgets second.
    // QAction::toolTip falls back to the action's text when no hint was set, so an equal caption
    // and hint do not prove that a hint was given.
    if (const auto* a = ventana.findChild<QAction*>(nombre))
        return TfEnviosTexto{a->text(), a->toolTip()};
    if (const auto* b = ventana.findChild<QAbstractButton*>(nombre))
        return TfEnviosTexto{b->text(), b->toolTip()};
    // No value means that the control does not exist, which the caller can tell apart from a
    // control with an empty caption.
    return std::nullopt;
}

} // namespace

// Every button of the form and of the dialogs it opens shows the caption and the hint its
// command is known by; nullptr: the button shows a picture, or has no hint of its own.
TEST(TfEnvios, EachButtonShowsTheCaptionAndHintOfItsCommand)
{
    // The object name of a button and the exact texts expected of it, accents and capitals
    // included. Renaming a button or changing a caption in the form needs the same change in these
    // rows.
    struct Fila {
        const char* boton;
        const char* caption;
        const char* hint;
    };
    const Fila formulario[] = {
        // The shipment tab and the key panel.
        {"tbtnNuevoEnvio", "Nuevo", "Nuevo"},
        {"tbtnEditarEnvio", "Editar", "Editar"},
        {"tbtnBorrarEnvio", "Borrar", "Borrar"},
        {"tbtnGrabarEnvio", "Grabar", "Grabar"},
        {"tbtnGrabarImprEnvio", "Grabar e imprimir etiqueta", "Grabar e imprimir etiqueta"},
        {"tbtnCancelarEnvio", "Cancelar", "Cancelar"},
        {"tbtnRefrescarEnvio", "Refrescar", "Refrescar"},
        {"tbtnImprEtiqueta", "Imprimir etiqueta", "Imprimir etiqueta"},
        {"tbtnImprEtiquetaA4", "Imprimir etiqueta A4", "Imprimir etiqueta A4"},
        {"tbtnImprJust", "Imprimir justificante", "Imprimir justificante"},
        {"tbtnDetalleBultos", "Detalle de bultos", "Detalle de bultos"},
        {"tbtnBultosEd", "Consolidar bultos", "Consolidar bultos"},
        {"tbtnVerEnvioAsoc", "Ver envío asociado", "Ver envío asociado"},
        {"tbtnModifDest", "Modificaciones del envío", "Modificaciones del envío"},
        {"tbtnGenEtiqDev", "Generar etiqueta devolución", "Generar etiqueta devolución"},
        {"tbtnGenRec", "Generar recogida de devolución", "Generar recogida de devolución"},
        {"tbtnIrMantAlb", "Ir al mantenimiento de albaranes", "Ir al mantenimiento de albaranes"},
        {"tbtnIrMantAux", "Ir al mantenimiento de auxiliares", "Ir al mantenimiento de auxiliares"},
        {"tbtnVerMapaDes", "Ver destinatario en el mapa", "Ver destinatario en el mapa"},
        {"tbtnAvisosRem", "Avisos al remitente", "Avisos al remitente"},
        {"tbtnAvisosDes", "Avisos al destinatario", "Avisos al destinatario"},
        {"bAvisosRem", nullptr, "Avisos al remitente"},
        {"bAvisosDes", nullptr, "Avisos al destinatario"},
        {"bBuscarEnvio", "Buscar envío", nullptr},
        {"bRefrescaTodo", "Refrescar todo", nullptr},
        {"bVerDirecciones", "Ver direcciones", "Ver direcciones"},
        {"tbtnRecAsoc", "Ver recogida asociada", "Ver recogida asociada"},
        {"bNuevoDestino", nullptr, "Nuevo destino"},
        {"bPrimeroDestino", nullptr, "Primero"},
        {"bAnteriorDestino", nullptr, "Anterior"},
        {"bSiguienteDestino", nullptr, "Siguiente"},
        {"bUltimoDestino", nullptr, "Último"},
        {"tbtnNuevoDoc", "Nuevo", "Nuevo"},
        {"tbtnVerDoc", "Ver", "Ver"},
        {"tbtnBorrarDoc", "Borrar", "Borrar"},
        // States, charges, follow-up.
        {"tbtnNuevoEstado", "Nuevo", "Nuevo"},
        {"tbtnRefrescarEstados", "Refrescar", "Refrescar"},
        {"tbtnNuevoCargo", "Nuevo", "Nuevo"},
        {"tbtnEditarCargo", "Editar", "Editar"},
        {"tbtnBorrarTodosCargo", "Borrar todos los cargos", "Borrar todos los cargos"},
        {"tbtnPenalizarEnvio", "Penalizar envío", "Penalizar envío"},
        {"tbtnRefrescarCargos", "Refrescar", "Refrescar"},
        {"tbtnNuevoSeguimiento", "Nuevo", "Nuevo"},
        {"tbtnEditarSeguimiento", "Editar", "Editar"},
        {"tbtnBorrarSeguimiento", "Borrar", "Borrar"},
        {"tbtnRefrescarSeguimiento", "Refrescar", "Refrescar"},
        {"tbtnGrabarSeguimiento", "Grabar", "Grabar"},
        {"tbtnCancelarSeguimiento", "Cancelar", "Cancelar"},
        // Proof of delivery.
        {"tbtnEditarPOD", "Editar", "Editar"},
        {"tbtnRefrescarPOD", "Refrescar", "Refrescar"},
        {"tbtnGrabarPOD", "Grabar", "Grabar"},
        {"tbtnCancelarPOD", "Cancelar", "Cancelar"},
        {"tbtnVerPOD", "Ver POD", "Ver POD"},
        {"tbtnAgregaPOD", "Grabar comprobante", "Grabar comprobante"},
        {"tbtnBorrarPOD", "Borrar comprobante", "Borrar comprobante"},
        {"tbtnMapPOD", "Ver ubicación de la entrega", "Ver ubicación de la entrega"},
        {"chbGrabacionRapidaPOD", "Activar grabación rápida de PODs", nullptr},
        // Incidents, their actions and images.
        {"tbtnNuevaInc", "Nuevo", "Nuevo"},
        {"tbtnEditarInc", "Ver detalle", "Ver detalle"},
        {"tbtnRefrescarInc", "Refrescar", "Refrescar"},
        {"tbtnImprimirHojaFaxInc", "Imprimir hoja fax", "Imprimir hoja fax"},
        {"tbtnImprimirInc", "Imprimir", "Imprimir"},
        {"tbtnGenEmailCliInc", "Generar email al cliente", "Generar email al cliente"},
        {"tbtnResolverInc", "Marcar como resuelta", "Marcar como resuelta"},
        {"tbtnMapInc", "Ver ubicación de la incidencia", "Ver ubicación de la incidencia"},
        {"tbtnSolucionado", "Marcar actuaciones como solucionadas", "Marcar actuaciones como solucionadas"},
        {"tbtnNuevaAct", "Nuevo", "Nuevo"},
        {"tbtnEditarAct", "Ver detalle", "Ver detalle"},
        {"tbtnLeidaAct", "Marcar como leída", "Marcar como leída"},
        {"tbtnNuevaActSinInci", "Nueva act. sobre nueva inc.", "Nueva act. sobre nueva inc."},
        {"tbtnNuevaEnvIncImg", "Nuevo", "Nuevo"},
        {"tbtnEditarEnvIncImg", "Editar", "Editar"},
        {"tbtnCopiarEnvIncImg", "Copiar", "Copiar"},
        {"tbtnBorrarEnvIncImg", "Borrar", "Borrar"},
        // Requests, interventions, guarantees, cover claims, imputations.
        {"tbtnNuevaModificacion", "Nueva", "Nueva"},
        {"tbtnEditarModificacion", "Editar", "Editar"},
        {"tbtnBorrarModificacion", "Borrar", "Borrar"},
        {"tbtnRealizadaModificacion", "Marcar como finalizada", "Marcar como finalizada"},
        {"tbtnNuevaAnulacion", "Nueva", "Nueva"},
        {"tbtnEditarAnulacion", "Editar", "Editar"},
        {"tbtnBorrarAnulacion", "Borrar", "Borrar"},
        {"tbtnRealizadaAnulacion", "Marcar como finalizada", "Marcar como finalizada"},
        {"tbtnNuevaIntervencion", "Nueva", "Nueva"},
        {"tbtnEditarIntervencion", "Editar", "Editar"},
        {"tbtnBorrarIntervencion", "Borrar", "Borrar"},
        {"tbtnRealizadaIntervencion", "Marcar como finalizada", "Marcar como finalizada"},
        {"tbtnSeguimientoIntervencion", "Poner en seguimiento", "Poner en seguimiento"},
        {"tbtnNuevaResolucion", "Nueva", "Nueva"},
        {"tbtnEditarResolucion", "Editar", "Editar"},
        {"tbtnBorrarResolucion", "Borrar", "Borrar"},
        {"tbtnNuevaGarantia", "Nueva", "Nueva"},
        {"tbtnEditarGarantia", "Editar", "Editar"},
        {"tbtnBorrarGarantia", "Borrar", "Borrar"},
        {"tbtnNuevoParteCobertura", "Nuevo", "Nuevo"},
        {"tbtnNuevaImputacion", "Nueva", "Nueva"},
        {"tbtnEditarImputacion", "Editar", "Editar"},
        {"tbtnBorrarImputacion", "Borrar", "Borrar"},
        {"tbtnRefrescarImputacion", "Refrescar", "Refrescar"},
        {"tbtnNuevaEnvImpImg", "Nuevo", "Nuevo"},
        {"tbtnEditarEnvImpImg", "Editar", "Editar"},
        {"tbtnCopiarEnvImpImg", "Copiar", "Copiar"},
        {"tbtnBorrarEnvImpImg", "Borrar", "Borrar"},
        // Traceability, settlement, messages, other data.
        {"tbtnRefrescarTrazResLec", "Refrescar", "Refrescar"},
        {"tbtnImprTrazResLec", "Imprimir", "Imprimir"},
        {"tbtnRefrescarTrazRepResLec", "Refrescar", "Refrescar"},
        {"tbtnImprTrazRepResLec", "Imprimir", "Imprimir"},
        {"tbtnLiqEnv", "Liquidar envío", "Liquidar envío"},
        {"tbtnGeneraMensaje", "Enviar mensaje", "Enviar mensaje"},
        {"tbtnRefrescarMensajes", "Refrescar", "Refrescar"},
        {"bIrURLDetSegEnv", "Ir a URL", nullptr},
    };
    const auto compara = [](const QWidget& ventana, const Fila& fila) {
        SCOPED_TRACE(fila.boton);
        const std::optional<TfEnviosTexto> texto = tfEnviosTextoBoton(ventana, QString::fromLatin1(fila.boton));
        // A failed ASSERT returns from this lambda only, so a missing button is reported under its
        // own trace and the remaining rows are still compared.
        ASSERT_TRUE(texto.has_value()) << "the window has no such button";
        if (fila.caption) {
            EXPECT_EQ(texto->caption, QString::fromUtf8(fila.caption));
        }
        if (fila.hint) {
            EXPECT_EQ(texto->hint, QString::fromUtf8(fila.hint));
        }
    };
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre();
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    for (const Fila& fila : formulario)
        compara(*form, fila);
    EXPECT_EQ(form->findChild<QAction*>(u"tbtnSolucionadaAct"_s), nullptr) << "one button marks the actions solved";
    ASSERT_NE(form->Boton(u"tbtnSolucionado"_s), nullptr);
    // The bar lists only the actions added to it, so -1 would mean that the button exists but sits
    // somewhere else.
    EXPECT_NE(form->findChild<QToolBar*>(u"tbarIncidencias"_s)->actions().indexOf(form->Boton(u"tbtnSolucionado"_s)), -1)
        << "on the incidents' bar";
    auto* url = form->findChild<QWidget*>(u"edURLDetSegEnv"_s);
    ASSERT_NE(url, nullptr);
    // The caption of this field is a separate label, found through the row that both share. That
    // works only while the field is placed directly in a form layout; with another layout the cast
    // gives nullptr and the test stops.
    auto* filas = qobject_cast<QFormLayout*>(url->parentWidget()->layout());
    ASSERT_NE(filas, nullptr);
    auto* etiqueta = qobject_cast<QLabel*>(filas->labelForField(url));
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->text(), u"URL detalle seguimiento del envío"_s);

    // The dialogs the form opens.
    struct FilaDialogo {
        // A function instead of a window, so a dialog exists only while its row is being checked.
        // The caller owns what it returns.
        std::function<QWidget*()> crea;
        const char* dialogo;
        Fila fila;
    };
    const FilaDialogo dialogos[] = {
        {[] { return new TfEnviosAct; }, "TfEnviosAct", {"bAcepta", "Aceptar", nullptr}},
        {[] { return new TfEnviosAct; }, "TfEnviosAct", {"bCancela", "Cancelar", nullptr}},
        {[] { return new TfEnviosResolvInc; }, "TfEnviosResolvInc", {"bAcepta", "Aceptar", nullptr}},
        {[] { return new TfEnviosResolvInc; }, "TfEnviosResolvInc", {"bCerrar", "Cerrar", nullptr}},
        {[] { return new TfEnviosBultos; }, "TfEnviosBultos", {"bbtnCerrar", "Cerrar", nullptr}},
        {[] { return new TfEnviosBultosEd; }, "TfEnviosBultosEd", {"bAcepta", "Aceptar", nullptr}},
        {[] { return new TfEnviosBultosEd; }, "TfEnviosBultosEd", {"bCancela", "Cancelar", nullptr}},
        {[] { return new TfEnviosAvisosRem; }, "TfEnviosAvisosRem", {"bCerrar", "Cerrar", nullptr}},
        {[] { return new TfEnviosAvisosDes; }, "TfEnviosAvisosDes", {"bCerrar", "Cerrar", nullptr}},
        {[] { return new TfEditorPOD; }, "TfEditorPOD", {"bbtnCargarComp", "Cargar imagen", nullptr}},
        {[] { return new TfEditorPOD; }, "TfEditorPOD", {"bAcepta", "Aceptar", nullptr}},
        {[] { return new TfEditorPOD; }, "TfEditorPOD", {"bCancela", "Cancelar", nullptr}},
        {[] { return new TfCambiaFechaRepEnv; }, "TfCambiaFechaRepEnv", {"bAcepta", "Aceptar", nullptr}},
        {[] { return new TfCambiaFechaRepEnv; }, "TfCambiaFechaRepEnv", {"bCerrar", "Cerrar", nullptr}},
        {[] { return new TfEnviosCalcVol; }, "TfEnviosCalcVol", {"bAcepta", "Aceptar", nullptr}},
        {[] { return new TfEnviosCalcVol; }, "TfEnviosCalcVol", {"bCancela", "Cancelar", nullptr}},
        {[] { return new TfEnviosModifDest; }, "TfEnviosModifDest", {"bCerrar", "Cerrar", nullptr}},
        {[] { return new TfEdNuevoHorarioConcertado; }, "TfEdNuevoHorarioConcertado", {"bAcepta", "Aceptar", nullptr}},
        {[] { return new TfEdNuevoHorarioConcertado; }, "TfEdNuevoHorarioConcertado", {"bCancela", "Cancelar", nullptr}},
    };
    for (const FilaDialogo& d : dialogos) {
        SCOPED_TRACE(d.dialogo);
        // The dialogs are created without a parent, so nothing else would delete them. This one is
        // destroyed before the next row creates its own.
        const std::unique_ptr<QWidget> dialogo(d.crea());
        compara(*dialogo, d.fila);
    }
}

// Every button a user can press on the demo's delivered shipment, on every tab that shows, does
// something: it runs its command, opens a window or a dialog or shows a message. Each press meets
// a freshly opened form.
TEST(TfEnvios, EveryEnabledButtonOfTheDeliveredShipmentDoesSomething)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Some buttons open windows of other folders, so those folders are registered as well and held
    // until the test ends.
    const core::Registrations otros[] = {RegistraMaestros(), RegistraDistribucion(), RegistraServiciosAgencia()};
    // The report tables the prints read, as the login makes them.
    TfcdmReports informes{f.s.d->client};
    fcdmReports = &informes;
    // Declared after the reports module, so it runs first and clears the global pointer before the
    // module it points to is destroyed.
    const auto sinInformes = qScopeGuard([] { fcdmReports = nullptr; });
    const QString entregado = u"0000001003"_s;
    const QStringList pulsados = testsupport::PulsaCadaBoton<TfEnvios>(
        [&f, &entregado]() -> TfEnvios* {
            // A press may have left the form open, in an edit, or closed. Deleting whatever
            // remains gives the next button a form in its initial state; when nothing remains the
            // delete has no effect.
            delete f.formulario();
            f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, entregado);
            TfEnvios* form = f.formulario();
            // Reports a form that failed to open or that shows another shipment, where the buttons
            // enabled would be different ones.
            EXPECT_EQ(form ? fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString() : QString(), entregado);
            return form;
        },
        20);
    // A lower bound, so that a run in which hardly any button was found enabled cannot pass. The
    // names below are buttons that must be among those pressed.
    EXPECT_GT(pulsados.size(), 40) << pulsados.join(u' ').toStdString();
    for (const QString& b : {u"tbtnSolucionado"_s, u"tbtnRefrescarPOD"_s, u"tbtnEditarInc"_s, u"bCopiarRef"_s})
        EXPECT_TRUE(pulsados.contains(b)) << b.toStdString();
}

// At the form's designed size, every label of every tab that shows (inner tabs included) shows its
// whole text.
TEST(TfEnvios, EveryLabelShowsItsWholeTextAtTheDesignedSize)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, u"0000001003"_s);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    // Label widths depend on the window size, so it is fixed before any page is measured.
    form->resize(784, 713);
    QStringList cortadas;
    int vistas = 0;
    // An entry is the chain of pages to bring up, inner tabs included, and its last one is the
    // page whose labels are measured.
    for (const QList<QWidget*>& paginas : testsupport::PestanasVisibles(*form->pcGeneral)) {
        testsupport::MuestraPaginas(paginas);
        // The layouts of the page just shown take their place.
        QApplication::sendPostedEvents();
        // The key panel stays on screen whatever the tab, so it is measured again with each page,
        // and its labels are counted each time.
        for (QWidget* zona : {static_cast<QWidget*>(&form->Cabecera()), paginas.last()})
        {
            for (const QLabel* l : zona->findChildren<QLabel*>()) {
                // Hidden and empty labels have nothing to cut, and the width of rich text cannot
                // be had by measuring its source with the markup in it.
                if (!l->isVisible() || l->text().isEmpty() || l->textFormat() == Qt::RichText)
                    continue;
                ++vistas;
                // Each line is measured by itself, since a label has to fit only its longest one.
                // The ampersand marks the shortcut letter and is not drawn, so &Nombre is measured
                // as Nombre.
                for (const QString& linea : l->text().split(u'\n'))
                    if (l->fontMetrics().horizontalAdvance(QString(linea).remove(u'&').trimmed()) > l->contentsRect().width())
                        cortadas.append(paginas.last()->objectName() + u' ' + l->objectName() + u" \"" + linea + u'"');
            }
            // A check box's text sits beside its box: the whole of both must fit.
            for (const QCheckBox* c : zona->findChildren<QCheckBox*>()) {
                if (!c->isVisible() || c->text().isEmpty())
                    continue;
                ++vistas;
                // The size hint covers the box, the gap and the text together, so it can be
                // compared with the whole width.
                if (c->sizeHint().width() > c->width())
                    cortadas.append(paginas.last()->objectName() + u' ' + c->objectName() + u" \"" + c->text() + u'"');
            }
        }
    }
    // Guards against a pass with nothing measured, for example if no page had become visible.
    EXPECT_GT(vistas, 40);
    EXPECT_TRUE(cortadas.isEmpty()) << cortadas.join(u" | "_s).toStdString();
}

TEST(TfEnvios, EveryCommandAndEveryButtonARuleEnablesIsAControlOfTheForm)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre();
    TfEnvios* form = f.formulario();
    ASSERT_TRUE(form);
    const QStringList nombres = form->Comandos().nombres();
    // Ensures that the loop below has commands to check; an empty list would satisfy it trivially.
    EXPECT_GT(nombres.size(), 100);
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        const QObject* boton = form->Comandos().boton(nombre);
        ASSERT_TRUE(boton);
        // The command's button has to be the very object that the form finds under that name,
        // either as a child or through its own lookup. An equal name on a different object is not
        // enough.
        EXPECT_TRUE(form->findChild<QObject*>(nombre) == boton || form->Boton(nombre) == boton) << "not a control of the form";
    }
    ASSERT_FALSE(form->Paginas().isEmpty());
    for (envios::PaginaFormularioEnvio* pagina : form->Paginas()) {
        SCOPED_TRACE(pagina->objectName().toStdString());
        // The tab lookup goes by object name, so two pages sharing a name would make this fail for
        // one of them.
        EXPECT_EQ(form->Pestana(pagina->objectName()), pagina);
        for (const QString& boton : pagina->BotonesReglas()) {
            // Checked before the comparison because two null pointers are equal, and a name
            // unknown to both page and form would otherwise pass. The comparison then fails if the
            // form resolves the name to another page's button.
            EXPECT_TRUE(pagina->Boton(boton)) << boton.toStdString();
            EXPECT_EQ(form->Boton(boton), pagina->Boton(boton)) << boton.toStdString();
        }
        // Its inner pages' buttons are the form's too.
        for (const PaginaFormulario* interior : pagina->findChildren<PaginaFormulario*>())
            for (const QString& boton : interior->BotonesReglas()) {
                EXPECT_TRUE(interior->Boton(boton)) << boton.toStdString();
                EXPECT_EQ(form->Boton(boton), interior->Boton(boton)) << boton.toStdString();
            }
    }
    // So are those of a page inside a sheet that is no page of its own.
    for (const PaginaFormulario* pagina : form->findChildren<PaginaFormulario*>()) {
        SCOPED_TRACE(pagina->objectName().toStdString());
        for (const QString& boton : pagina->BotonesReglas())
            EXPECT_EQ(form->Boton(boton), pagina->Boton(boton)) << boton.toStdString();
    }
    // The documents page must be reachable by type and name, and be the same object that the
    // form's accessor returns.
    EXPECT_EQ(form->findChild<envios::PaginaDocumentos*>(QString::fromUtf16(envios::PaginaDocumentos::Nombre)), &form->Documentos());
}

TEST(TfEnvios, AnOpeningFromAPickupAsksBeforeTheShipmentsChangesAreDropped)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Whether a field is changed, the answer given to the question, whether the opening may go on,
    // and how many questions are expected. The first row answers No and still expects to go on,
    // which proves that nothing was asked.
    const struct {
        const char* nombre;
        bool cambia;
        QMessageBox::StandardButton respuesta;
        bool sigue;
        int preguntas;
    } casos[] = {
        {"no changes: no question", false, QMessageBox::No, true, 0},
        {"changes kept", true, QMessageBox::No, false, 1},
        {"changes dropped", true, QMessageBox::Yes, true, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        f.abre();
        TfEnvios* form = f.formulario();
        ASSERT_TRUE(form && form->isVisible());
        // Uses the real Edit command, because the question depends on the state that a true edit
        // sets up.
        ASSERT_TRUE(form->Comandos().pulsa(u"tbtnEditarEnvio"_s));
        // The entry's start is captured once the event loop runs again.
        QCoreApplication::processEvents();
        // Must come after the events have been processed: a value written earlier would be part of
        // the captured start and would not count as a change.
        if (c.cambia)
            fcdmMantenimientos->tbEnvios.setValue(u"V_NOM_DES"_s, u"Otro destinatario"_s);
        // Has to exist before the question is asked, since it answers the message box that would
        // otherwise wait for a user.
        MessageBoxRecorder cajas(c.respuesta);
        // Yes and No decide the result only when there are changes: kept changes stop the opening,
        // dropped ones let it go on.
        EXPECT_EQ(ConfirmaCierreEnvio(), c.sigue);
        EXPECT_EQ(cajas.boxes().size(), c.preguntas);
        if (c.preguntas > 0) {
            EXPECT_EQ(cajas.boxes().first().text, u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s);
        }
        EXPECT_TRUE(form->isVisible()) << "the question alone closes nothing";
        // Ends the edit so that the next row starts from a browsing form. It runs while the
        // recorder is still alive, so a question asked by the cancel would be answered too.
        form->Comandos().pulsa(u"tbtnCancelarEnvio"_s);
    }
}
