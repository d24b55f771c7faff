/*
 * Drives the shipments form through the same entry points as the program, AbreEnvio and the record
 * opener, against a logged-in demo server. The fixture registers the form, gives the session a
 * menu right and supplies a main window action. Tests then change the shared session or the data
 * module tables, open the form and read back its tabs, buttons, filters and server calls. Session
 * values are mostly set before opening, because the form takes them up as it opens. Modal openings
 * block, so their checks are queued on a timer beforehand.
 */
#include "shipments/TfEnvios.h"

#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RasgosModoApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/WindowRegistry.h"
#include "framework/forms/appDirecciones.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/TextEdit.h"
#include "reports/RegistraInformes.h"
#include "shipments/AperturaEnvios.h"
#include "shipments/RegistraEnvios.h"
#include "tests/shipments/ShipmentsSupport.h"
#include "tests/support/Teclado.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The demo server logged in, the shipments folder registered and a main window's "Envíos"
// action to check.
struct TfEnviosFixture {
    // The lookups capture this and hand out members of the fixture. acceso is declared after the
    // window and the action, so it is destroyed before them.
    TfEnviosFixture()
    {
        acEnvios.setObjectName(u"acEnvios"_s);
        acEnvios.setCheckable(true);
        acceso = core::registerOne(AccesoMenuPrincipal{[this](const QString& n) { return n == u"acEnvios" ? &acEnvios : nullptr; },
                                                       [](const QString& item) { return item == u"bbtnEnviosAge" ? u"Envíos"_s : QString(); },
                                                       [this]() -> QWidget* { return &principal; }});
        registros = RegistraEnvios();
        informes = RegistraInformes();
        derecho(u"LE"_s);
    }
    // The form goes first, while the registrations, the main window and the server are still
    // there. If it has already freed itself, formulario() is null and the delete does nothing.
    ~TfEnviosFixture()
    {
        delete formulario();
        informes = {};
        registros = {};
    }
    void derecho(const QString& tipo)
    {
        MemTable& p = s.d->client.tbPerfiles;
        DataModules::openLocal(p);
        // The final true replaces the rows already in the table, so calling this again changes the
        // right instead of adding a second one. With false the rows are added to those present.
        p.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, tipo}}}, true);
    }
    TfEnvios* formulario() const { return qobject_cast<TfEnvios*>(WindowRegistry::global().instance(u"TfEnvios"_s)); }
    // The defaults open shipment 0000001001 for browsing. Charge and origin agency are both fixed
    // at 000001, so tests needing another key call AbreEnvio themselves.
    void abre(TModoApertura modo = TModoApertura::moaEnvio, const QString& pestana = u"tsEnvio"_s, const QString& albaran = u"0000001001"_s)
    {
        AbreEnvio(u"000001"_s, u"000001"_s, albaran, modo, pestana);
    }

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
    // Qt sets WA_ForceDisabled on a widget disabled explicitly, while isEnabled() is also false
    // when just an ancestor is disabled. A missing widget counts as not enabled.
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

bool tfEnviosHabilitado(const TfEnvios& f, const QString& boton)
{
    return f.Boton(boton)->isEnabled();
}

} // namespace

TEST(TfEnvios, EachOpeningModeShowsTheFormAsItsTraitsSay)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Walks the enum by value from 0 to its last mode and uses the same number as index into the
    // names. One fixture serves the whole loop, so each mode opens after whatever the previous one
    // left behind.
    for (int i = 0; i <= int(TModoApertura::moaContRepRecDest); ++i) {
        const auto modo = TModoApertura(i);
        SCOPED_TRACE(NombresEnum<TModoApertura>::nombres[i].toString().toStdString());
        const RasgosModoApertura::Muestra muestra = Rasgos(modo).muestra;
        // Set only from inside the modal loop; by the time abre returns, the dialog is closed and
        // can no longer be inspected.
        bool modal = false;
        if (muestra == RasgosModoApertura::Muestra::Modal)
            QTimer::singleShot(0, [&] {
                auto* activo = qobject_cast<TfEnvios*>(QApplication::activeModalWidget());
                modal = activo && activo->isVisible() && activo->ModoApertura() == modo;
                // Closing ends the modal loop. Without it abre would not return and the test would
                // hang.
                if (activo)
                    activo->close();
            });
        // Asks for tsEstados in every mode, so the page checks below can tell a mode that honours
        // the requested tab from one that imposes its own.
        f.abre(modo, u"tsEstados"_s);
        TfEnvios* form = f.formulario();
        switch (muestra) {
        case RasgosModoApertura::Muestra::Modal:
            EXPECT_TRUE(modal);
            break;
        case RasgosModoApertura::Muestra::NoModal:
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isVisible());
            EXPECT_FALSE(form->isModal());
            EXPECT_TRUE(f.acEnvios.isChecked());
            EXPECT_EQ(form->NomMenu(), u"bbtnEnviosAge"_s);
            EXPECT_EQ(form->CaptionMenu(), u"Envíos"_s);
            break;
        case RasgosModoApertura::Muestra::Oculta:
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(form->isVisible());
            // A hidden opening exists for its data: the single row is what the caller reads from
            // the shared module.
            EXPECT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1) << "loaded for its caller";
            break;
        }
        // The form may be gone after a modal opening, which leaves the page name empty. Only the
        // three modes named below have their page checked.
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
    for (const auto& [pestana, cancelar] : {std::pair{u"tsEnvio"_s, u"tbtnCancelarEnvio"_s}, {u"tsPOD"_s, u"tbtnCancelarPOD"_s}}) {
        SCOPED_TRACE(pestana.toStdString());
        f.abre(TModoApertura::moaEnvio, pestana);
        TfEnvios* form = f.formulario();
        ASSERT_NE(form, nullptr);
        // The handler registered next stands in for the real cancel, so no true edit has to be
        // started. It copies the button name through an init capture because cancelar is a
        // structured binding.
        int cancelados = 0;
        // A cancel ends the edit: its button is disabled again.
        form->Comandos().registra(form->Boton(cancelar), [&cancelados, form, cancelar = cancelar] {
            ++cancelados;
            form->Boton(cancelar)->setEnabled(false);
        });
        // An enabled cancel button is how the form recognises an edit in progress. Reopening on
        // another shipment must press it once and then still load 0000001002.
        form->Boton(cancelar)->setEnabled(true);
        f.abre(TModoApertura::moaEnvio, pestana, u"0000001002"_s);
        EXPECT_EQ(cancelados, 1);
        ASSERT_NE(f.formulario(), nullptr);
        EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), u"0000001002"_s);
    }

    f.s.server->clearCallLog();
    // The origin agency is empty, so the key is incomplete: the form opens, but no fetch goes out
    // and the shipments table stays closed. The log was cleared just before so that earlier
    // fetches don't count.
    AbreEnvio(u"000001"_s, QString(), u"0000001001"_s, TModoApertura::moaEnvio, u"tsNoExiste"_s);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(f.s.fetches().isEmpty());
    EXPECT_FALSE(fcdmMantenimientos->tbEnvios.isActive());
    EXPECT_EQ(form->pcGeneral->currentWidget()->objectName(), u"tsEnvio"_s) << "an unknown tab keeps the page";
}

TEST(TfEnvios, TabsFieldsAndCommandsFollowTheLoginAndItsRights)
{
    // Each case lists just the tabs that matter to it; a tab in neither list is not checked. The
    // five flags are expected states: three for the new, edit and delete buttons, two for the
    // department and charge agency boxes.
    struct Caso {
        const char* name;
        quint8 login;
        const char* tipo;
        const char* derecho;
        bool adminAvanzado;
        QStringList opciones; // advanced-profile switches set
        QStringList pestanas; // visible
        QStringList ocultas;
        bool nuevo, editar, borrar, departamento, ageCargo;
    };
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
        // A new fixture per case keeps rights and switches from leaking into the next. The session
        // is rewritten after the login and before the form opens.
        TfEnviosFixture f;
        ASSERT_TRUE(f.s.loggedIn);
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        SesionActiva.AdminAvanzado = c.adminAvanzado;
        // Only customer and department logins carry a customer code; a branch user has none.
        SesionActiva.CodCliente = c.login == LoginKind::Branch ? QString() : u"00001"_s;
        f.derecho(QString::fromLatin1(c.derecho));
        MemTable& av = f.s.d->client.tbPerfilesAv;
        DataModules::openLocal(av);
        QList<dataset::FieldValues> filas;
        for (const QString& o : c.opciones)
            filas.append({{u"V_NOM"_s, o}, {u"V_VALOR"_s, u"True"_s}});
        // Replaces all rows, so a case without options leaves the table open and empty, which
        // means no switch is set.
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
        // Editing the proof of delivery needs a branch login on top of the edit right. "customer
        // without options" has editar true, yet this button is expected disabled.
        EXPECT_EQ(tfEnviosHabilitado(*form, u"tbtnEditarPOD"_s), c.editar && c.login == LoginKind::Branch);

        // Editing keeps the user on the shipment tab.
        form->ActivaEdicionEnvio(true);
        for (int i = 0; i < form->pcGeneral->count(); ++i)
            EXPECT_EQ(form->pcGeneral->isTabEnabled(i), form->pcGeneral->widget(i)->objectName() == u"tsEnvio")
                << form->pcGeneral->widget(i)->objectName().toStdString();
        // The key panel is locked during the edit, so the shipment's key can't be changed under
        // it, and is released when the edit ends.
        EXPECT_FALSE(form->pnEnvioCodigo->isEnabled());
        EXPECT_TRUE(tfEnviosHabilitado(*form, u"tbtnGrabarEnvio"_s));
        form->ActivaEdicionEnvio(false);
        EXPECT_TRUE(form->pnEnvioCodigo->isEnabled());
    }
}

TEST(TfEnvios, ACancelledShipmentShowsAnuladoAndCannotBeEdited)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, u"0000001009"_s);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->EnvioAnulado());
    EXPECT_TRUE(form->lbEstadoEnvio->isVisible());
    EXPECT_EQ(form->lbEstadoEnvio->text(), u"Anulado"_s);
    // The user does hold the edit right, so the disabled buttons below come from the cancelled
    // state and not from a missing permission.
    EXPECT_TRUE(form->PermisoEdicion());
    for (const QString& b : {u"tbtnEditarEnvio"_s, u"tbtnRefrescarEnvio"_s, u"tbtnImprEtiqueta"_s, u"tbtnEditarPOD"_s})
        EXPECT_FALSE(tfEnviosHabilitado(*form, b)) << b.toStdString();
    EXPECT_EQ(form->meAlbaran->text(), u"0000001009"_s);
    // Showing the record must not mark it as modified, or merely browsing would leave pending
    // changes.
    EXPECT_FALSE(fcdmMantenimientos->tbEnvios.hasChanges());
}

TEST(TfEnvios, ClosingPutsBackTheTableHooksAndRemovesOnlyItsTemporaryFolders)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Both counting hooks are installed before the form opens, so the form finds them in place and
    // has something to chain and to put back.
    int previos = 0;
    fcdmMantenimientos->tbEnvIncidencias.setAfterScroll([&](MemTable&) { ++previos; });
    int borrados = 0;
    fcdmMantenimientos->tbEnvDoc.setBeforeDelete([&](MemTable&) { ++borrados; });
    const QDir base(QDir(f.s.dir.path()).filePath(u"data/EnvDocTemp"_s));
    const QString guid = u"0f8fad5b-d9cb-469f-a165-70867728950e"_s;
    // section() with 0 and -2 drops the last part, leaving the folder: 2026/1218/sub/<guid> gives
    // 2026/1218/sub. This also creates 2026/1218, where the next loop puts its second file beside
    // the subfolder.
    for (const QString& ruta : QStringList{u"2026/1217/"_s + guid, u"2026/1218/sub/"_s + guid})
        ASSERT_TRUE(QDir().mkpath(base.filePath(ruta).section(u'/', 0, -2)));
    for (const QString& ruta : QStringList{u"2026/1217/"_s + guid, u"2026/1218/"_s + guid}) {
        QFile copia(base.filePath(ruta));
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    }
    testsupport::TempDir fuera;
    // Has the same year/day/guid shape as the real copies but lies in another temporary folder, so
    // only its location tells it apart.
    const QString ajena = QDir(fuera.path()).filePath(u"2026/1217/"_s + guid);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ajena).absolutePath()));
    QFile(ajena).open(QIODevice::WriteOnly);

    f.abre();
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(f.acEnvios.isChecked());
    // Moving the cursor fires the after-scroll hook while the form is open. The count must rise
    // even though the form has installed a hook of its own.
    fcdmMantenimientos->tbEnvIncidencias.last();
    const int conFormulario = previos;
    EXPECT_GE(conFormulario, 1) << "the form's hook chains the previous one";
    // The two copies are relative and get the base folder put in front; ajena is already absolute
    // and is passed as it is.
    for (const QString& ruta : QStringList{u"2026/1217/"_s + guid, u"2026/1218/"_s + guid, ajena})
        form->AnadeDocumentoTemporal(ruta.startsWith(u'/') ? ruta : base.filePath(ruta));
    MemTable poblaciones;
    poblaciones.setFields(dataset::FieldDefParser::parse(u"V_POB t40"_s));
    poblaciones.setFetchEnabled(false);
    // Opens the shared search drop-down on this form. Qt deletes children with their parent, so it
    // survives only if closing hands it to another one; the main window is expected below.
    CreaRejillaBusqueda(0, 0, 200, 100, form, &poblaciones, {u"V_POB"_s}, {0}, BusquedaPoblaciones, QString());
    ASSERT_TRUE(BusquedaPoblaciones.rejilla);
    form->close();
    // The form is freed through a deferred delete, which waits for an event loop. Sending those
    // events by hand lets the next line see that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.formulario(), nullptr) << "the form frees itself";
    ASSERT_TRUE(BusquedaPoblaciones.rejilla) << "the shared drop-down outlives the form";
    EXPECT_EQ(BusquedaPoblaciones.rejilla->parentWidget(), &f.principal);
    // The grid shows the local table poblaciones, so it is removed here, before that table goes
    // out of scope.
    delete BusquedaPoblaciones.rejilla.data();
    EXPECT_FALSE(f.acEnvios.isChecked());

    DataModules::openLocal(fcdmMantenimientos->tbEnvIncidencias);
    const auto incidencia = [](int id) {
        return dataset::FieldValues{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"1"_s}, {u"I_ID"_s, id}, {u"V_COD_TIPO_INC"_s, u"I01"_s}};
    };
    // Two rows are needed so that first() and next() have somewhere to move and the hook can fire.
    fcdmMantenimientos->tbEnvIncidencias.insertRows({incidencia(1), incidencia(2)}, true);
    const int antes = previos;
    fcdmMantenimientos->tbEnvIncidencias.first();
    fcdmMantenimientos->tbEnvIncidencias.next();
    EXPECT_GT(previos, antes) << "the previous hook is back";
    ASSERT_TRUE(fcdmMantenimientos->tbEnvDoc.beforeDelete());
    // Calls the restored hook directly, so no document row has to exist or be deleted.
    fcdmMantenimientos->tbEnvDoc.beforeDelete()(fcdmMantenimientos->tbEnvDoc);
    EXPECT_EQ(borrados, 1);

    EXPECT_FALSE(base.exists(u"2026/1217"_s)) << "an emptied day folder goes";
    EXPECT_FALSE(QFile::exists(base.filePath(u"2026/1218/"_s + guid))) << "the copies go";
    EXPECT_TRUE(base.exists(u"2026/1218/sub"_s)) << "a folder with subfolders stays";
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
    // Counts presses of the save button; it has to stay at zero, since F12 must respect the
    // button's disabled state.
    int grabados = 0;
    form->Comandos().registra(form->Boton(u"tbtnGrabarEnvio"_s), [&] { ++grabados; });
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    EXPECT_FALSE(form->TeclaPrevia(f12)) << "Grabar is disabled while browsing";
    EXPECT_EQ(grabados, 0);
    // TeclaPrevia returns whether the key was consumed. F12 was refused above, while Escape is
    // taken and closes the form, which then disappears once the deferred delete is delivered.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(form->TeclaPrevia(esc));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.formulario(), nullptr);
}

TEST(TfEnvios, EitherPlusKeyStartsANewShipmentAndF2EditsTheOneShown)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre();
    // The keys below are sent to the active window, so the form must really have the focus first.
    ASSERT_TRUE(f.formulario() && testsupport::activaVentana(*f.formulario()));
    TfEnvios* form = f.formulario();
    QMap<QString, int> pulsados;
    // Replacing both commands with counters keeps the form browsing. A real new or edit command
    // would change the button states between cases.
    for (const QString& boton : {u"tbtnNuevoEnvio"_s, u"tbtnEditarEnvio"_s})
        form->Comandos().reemplaza(boton, [&pulsados, boton] { ++pulsados[boton]; });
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
        // Every case starts from a text box, where a plus would otherwise be ordinary typing.
        form->meAlbaran->setFocus();
        pulsados.clear();
        testsupport::pulsa(caso.tecla, caso.modificadores);
        if (caso.boton.isEmpty()) {
            EXPECT_TRUE(pulsados.isEmpty());
        } else {
            // A count of 1 shows that the key was not handled twice, and the map's size that the
            // other button was not pressed as well.
            EXPECT_EQ(pulsados.value(caso.boton), 1);
            EXPECT_EQ(pulsados.size(), 1);
        }
    }
    // Off the shipment tab neither key is the shipment's.
    form->pcGeneral->setCurrentWidget(form->Pestana(u"tsEstados"_s));
    pulsados.clear();
    // Counted from an empty map again: with tsEstados in front, plus and F2 must reach neither
    // button.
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
    // Reads the whole log on each call, so the log is cleared before each group of loads that is
    // to be counted.
    const auto imagenes = [&] {
        QStringList out;
        for (const auto& e : f.s.server->callLog())
            if (e.method == u"TablaImagenes")
                out.append(e.detail);
        return out;
    };
    f.s.server->clearCallLog();
    // Three loads, two requests: the second incidents load is answered from what the first one
    // fetched, and the imputations make a request of their own.
    form->CargaImagenesIncidencias();
    form->CargaImagenesIncidencias();
    form->CargaImagenesImputaciones();
    const QStringList pedidas = imagenes();
    ASSERT_EQ(pedidas.size(), 2) << pedidas.join(u'\n').toStdString();
    EXPECT_TRUE(pedidas[0].startsWith(u"ENV_INCIDENCIAS;where U_GUID_ENV_INC in ('"_s)) << pedidas[0].toStdString();
    // QUuid's default text form has braces; the identifiers in the condition must be quoted
    // without them.
    EXPECT_FALSE(pedidas[0].contains(u'{'));
    // With no identifiers, "in ()" would not be valid SQL. "in (null)" is, and it matches no row.
    EXPECT_EQ(pedidas[1], u"ENV_IMPUTACIONES;where U_GUID_ENV_IMP in (null)"_s);

    // Another shipment asks again; one without incidents asks for none.
    f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, u"0000001002"_s);
    // Opening again may have replaced the form, so the pointer is taken anew before it is used.
    form = f.formulario();
    f.s.server->clearCallLog();
    // Closing and opening locally leaves the incidents table empty whatever the demo data holds,
    // so the load has no identifiers to list.
    fcdmMantenimientos->tbEnvIncidencias.close();
    DataModules::openLocal(fcdmMantenimientos->tbEnvIncidencias);
    form->CargaImagenesIncidencias();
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
    ASSERT_GE(m.tbEnvIncidencias.recordCount(), 2);
    // Going to the first row fires the scroll hook that sets the detail's filter; the test doesn't
    // call the filter method itself here.
    m.tbEnvIncidencias.first();
    const qint64 id = m.tbEnvIncidencias.value(u"I_ID"_s).toInt64();
    EXPECT_EQ(m.tbEnvIncActuaciones.filter(), u"I_ID_ENV_INC = "_s + QString::number(id));
    EXPECT_TRUE(m.tbEnvIncActuaciones.isFiltered());
    ASSERT_FALSE(m.tbEnvTrazResLec.isEmpty());
    m.tbEnvTrazResLec.last();
    // The reading point is text and goes in quotes, unlike the numeric incident id above. Going to
    // the last row shows that the filter moves with the cursor.
    EXPECT_EQ(m.tbEnvTrazDetBul.filter(), u"V_COD_PUN_LEC = '"_s + m.tbEnvTrazResLec.value(u"V_COD_PUN_LEC"_s).toString() + u'\'');
    EXPECT_EQ(m.tbEnvTrazDetBul.recordCount(), 3) << "three parcels read at each point";

    // One master and detail pair, with the method that refilters the detail and the filter
    // expected when the master has no current row.
    struct Vacio {
        MemTable* maestro;
        MemTable* detalle;
        void (TfEnvios::*filtra)();
        QString filtro;
    };
    // With no master row, numeric keys are compared with -1 and the reading point with an empty
    // text. The detail is thus not left with an earlier row's filter or none at all.
    const Vacio vacios[] = {
        {&m.tbEnvIncidencias, &m.tbEnvIncActuaciones, &TfEnvios::FiltraActuacionesIncidencia, u"I_ID_ENV_INC = -1"_s},
        {&m.tbEnvIntervenciones, &m.tbEnvIntervTipoGestion, &TfEnvios::FiltraTiposGestionIntervencion, u"I_ID_ENV_INTERV = -1"_s},
        {&m.tbEnvIntervenciones, &m.tbEnvIntervResoluciones, &TfEnvios::FiltraResolucionesIntervencion, u"I_ID_ENV_INTERV = -1"_s},
        {&m.tbEnvTrazResLec, &m.tbEnvTrazDetBul, &TfEnvios::FiltraDetalleTrazabilidad, u"V_COD_PUN_LEC = ''"_s},
        {&m.tbEnvTrazRepResLec, &m.tbEnvTrazRepDetBul, &TfEnvios::FiltraDetalleTrazabilidadRep, u"I_ID = -1"_s},
    };
    for (const Vacio& v : vacios) {
        SCOPED_TRACE(v.detalle->objectName().toStdString());
        // The method is called directly afterwards, because a closed table has no row to scroll
        // to. Interventions appear twice, and closing them again changes nothing for the second
        // pair.
        v.maestro->close();
        (form->*v.filtra)();
        EXPECT_EQ(v.detalle->filter(), v.filtro);
    }
    // This filter takes its id as an argument instead of reading it from a master row.
    form->FiltraDocumentosDestino(3);
    EXPECT_EQ(m.tbEnvDoc.filter(), u"I_ID_ENV_DES = 3"_s);
}

TEST(TfEnvios, ACustomersServiceTypesLeaveOutThoseClosedToCustomers)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.abre();
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->FiltroTiposServicioCliente().isEmpty()) << "staff";
    // Switched after the form is open: the filter is worked out on each call from the session and
    // the two tables, so the same form can be asked again.
    SesionActiva.TipoLogin = LoginKind::Customer;
    MemTable& cerrados = fcdmConsultas->tbConsVarGenTipoServCliFin;
    MemTable& propios = fcdmMantenimientos->tbCliTipoServ;
    // Both tables are reopened locally and made writable so that the test sets their exact
    // contents.
    for (MemTable* t : {&cerrados, &propios}) {
        t->close();
        t->setReadOnly(false);
        DataModules::openLocal(*t);
    }
    cerrados.insertRows({{{u"V_COD_TIPO_SERV"_s, u"C"_s}}}, true);
    propios.insertRows({{{u"V_COD_TIPO_SERV"_s, u"A"_s}, {u"V_COD_ZONA"_s, u"Z1"_s}}, {{u"V_COD_TIPO_SERV"_s, u"B"_s}, {u"V_COD_ZONA"_s, u"Z1"_s}}}, true);
    // C is excluded as closed to customers, and A and B are the customer's own. The two parts are
    // joined with "and", the own types among themselves with "or".
    EXPECT_EQ(form->FiltroTiposServicioCliente(), u"(V_COD <> 'C') and (V_COD = 'A' or V_COD = 'B')"_s);
    // An empty insert that replaces clears the customer's own types. The second part then drops
    // out entirely, leaving the exclusion alone, so a customer with no types of their own is not
    // left without any choice.
    propios.insertRows({}, true);
    EXPECT_EQ(form->FiltroTiposServicioCliente(), u"(V_COD <> 'C')"_s);
}

TEST(TfEnvios, ARecordOpenerEditsTheRowItFindsOrTheCurrentOne)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    SesionActiva.TipoUsuario = u"3"_s;
    int editadas = 0;
    // The request commands come with their tab; here the opener's edit is counted on the form it
    // opens, whose button is pressed whether or not the record was found.
    const core::Registration espia = core::Registry<WindowRegistry::Registration>::global().add(
        u"TfEnvios"_s, RegistroVentana<TfEnvios>([&editadas] {
            auto* form = TfFormBase::Nuevo<TfEnvios>();
            form->Comandos().registra(form->Boton(u"tbtnEditarImputacion"_s), [&editadas] { ++editadas; });
            return form;
        }));
    // The edit button waits for the imputation dialog's folder.
    const core::Registration dialogo =
        WindowRegistry::global().registerWindow(u"TfEnviosImputaciones"_s, [] { return TfFormBase::Nuevo<TfFormBase>(); });
    Apertura().AbreImputacionEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, 999);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->pcGeneral->currentWidget()->objectName(), u"tsImputaciones"_s);
    // The edit has already been pressed when the opener returns, and just once.
    EXPECT_EQ(editadas, 1);
}

TEST(TfEnvios, CarriageForwardValidationLeavesOnlyTheTaxAndItsBaseEditable)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Proves that the queued checks ran. If the form were not modal or the timer found no form,
    // the test would otherwise end without having looked at a single control.
    bool comprobado = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TfEnvios*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // findChildren also returns the line edits nested inside composite controls. The parent
        // check keeps only those placed directly on the panel, and unnamed ones are skipped.
        for (auto* e : form->pnEnvioDatosPos->findChildren<QLineEdit*>()) {
            const QString n = e->objectName();
            if (n.isEmpty() || e->parentWidget() != form->pnEnvioDatosPos)
                continue;
            // A box can be closed in two ways, read-only or disabled outright, so it counts as
            // editable only when neither applies. Just cedbImpuesto and cedbBaseImp may pass.
            const bool editable = !e->isReadOnly() && !e->testAttribute(Qt::WA_ForceDisabled);
            EXPECT_EQ(editable, n == u"cedbImpuesto" || n == u"cedbBaseImp") << n.toStdString();
        }
        for (auto* c : form->pnEnvioDatosPos->findChildren<QCheckBox*>())
            EXPECT_TRUE(c->testAttribute(Qt::WA_ForceDisabled)) << c->objectName().toStdString();
        comprobado = true;
        // Ends the modal loop, letting the abre call below return.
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
    // Both passes share one fixture, so the second opening must bring back the box that the first
    // one hid.
    for (const bool corto : {true, false}) {
        SesionActiva.UsaCodigoCorto = corto;
        f.abre();
        TfEnvios* form = f.formulario();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->meCodAgeOri->isVisible(), !corto);
    }
}

TEST(TfEnvios, InAHistoricalDatabaseOnlyNewStatesAndFollowUpsFollowTheRight)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Set before opening, since the form's permissions are read with this database active. The
    // name is changed again at the end, before the fixture is torn down.
    SesionActiva.BaseDatosActiva = u"HIST2024"_s;
    f.abre(TModoApertura::moaEnvio, u"tsEnvio"_s, u"0000001001"_s);
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->PermisoSeguimiento());
    EXPECT_TRUE(tfEnviosHabilitado(*form, u"tbtnNuevoSeguimiento"_s));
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
        // Asks for tsEnvio on purpose: the incident mode overrides the requested tab, as the page
        // check below expects.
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
    // The captions are put in the session before the form opens. Campo5 belongs to a check box, so
    // its caption is the box's own text and not a separate label.
    SesionActiva.TitulosEnvio.Campo1 = u"Pedido"_s;
    SesionActiva.TitulosEnvio.Campo5 = u"Frágil"_s;
    SesionActiva.TitulosEnvio.RefEtiqueta = u"Ref. cliente"_s;
    f.abre();
    TfEnvios* form = f.formulario();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QLabel*>(u"lbCampo1"_s)->text(), u"Pedido"_s);
    EXPECT_EQ(form->findChild<QCheckBox*>(u"chbdbCampo5"_s)->text(), u"Frágil"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"lbRef"_s)->text(), u"Ref. cliente"_s);
}

TEST(TfEnvios, TheTransitKindFollowsTheShipmentsAgencies)
{
    TfEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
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
        // Calls the opener directly because the fixture's abre fixes the origin at 000001.
        AbreEnvio(u"000001"_s, QString::fromLatin1(c.origen), QString::fromLatin1(c.albaran), TModoApertura::moaEnvio, u"tsEnvio"_s);
        TfEnvios* form = f.formulario();
        ASSERT_NE(form, nullptr);
        auto* transito = form->findChild<QComboBox*>(u"icbTransito"_s);
        ASSERT_NE(transito, nullptr);
        EXPECT_EQ(transito->currentIndex(), c.indice);
        EXPECT_EQ(transito->currentText(), QString::fromUtf8(c.texto));
    }
}
