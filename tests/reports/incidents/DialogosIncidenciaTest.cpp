// What the shipment and the pickup incident dialogs do alike, table-driven over both, offscreen on
// the demo server: the reasons of their reasons type, the bars and rights of the edit form, and a
// new incident started from one shown.
#include "pickups/form/TfRecogidasInc.h"
#include "reports/incidents/TfEnviosInc.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/reports/incidents/IncidenciasEnvioDemo.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// What a case needs of one of the two dialogs.
struct Dialogo {
    // Not owned here: the Abridor owns the window and deletes it on its next abre(), after which
    // the widget pointers of this struct dangle.
    TfIncBase* ventana = nullptr;
    widgets::ButtonEdit* codigo = nullptr;
    QPlainTextEdit* obs = nullptr;
    QGroupBox* motivos = nullptr;
    QWidget* panel = nullptr;
    // The shared data module's table for shipments, the Abridor's own table for pickups.
    MemTable* incidencias = nullptr;
    // The record's key fields and values.
    QList<std::pair<QString, QString>> clave;
};

// The kind of dialog, with its reasons type, its reasons' first two captions, its panel's heights
// and another type of its own.
struct Clase {
    // Chooses which dialog abre() builds, and labels the traces.
    const char* nombre;
    const char* tipoMotivos;
    const char* primerMotivo;
    const char* segundoMotivo;
    // The panel gives up the room of the hidden reasons box: 221 - 151 = 70 for shipments, 250 -
    // 187 = 63 for pickups, hence a pair of heights per dialog.
    int panelConMotivos;
    int panelSinMotivos;
    const char* otroTipo;
};

const Clase kClases[] = {
    {"TfEnviosInc", "SIGD", "El destinatario pide la entrega mañana", "Local cerrado hasta mañana", 221, 151, "AUS"},
    {"TfRecogidasInc", "FAL", "Nadie en el domicilio", "Mercancía no preparada", 250, 187, "DIR"},
};

void dialogosPerfiles(testsupport::OnDemoServer& s)
{
    MemTable& p = s.d->client.tbPerfiles;
    DataModules::openLocal(p);
    // The tests expect LE to allow writing and SL to allow reading alone. A menu name without a
    // row here, such as bbtnNoExiste, must give no write right.
    p.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEscribe"_s}, {u"V_TIPO"_s, u"LE"_s}}, {{u"V_NOM_MENU"_s, u"bbtnLee"_s}, {u"V_TIPO"_s, u"SL"_s}}},
                 true);
    SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
}

// A table of the fields given without a fetch, without logging, holding the rows given.
void dialogosLocal(MemTable& t, const QString& campos, const QList<dataset::FieldValues>& filas)
{
    t.setFields(dataset::FieldDefParser::parse(campos));
    // Logging goes off before the rows are loaded, so the fixture's own rows leave nothing for
    // hasChanges() to report.
    t.setLogChanges(false);
    DataModules::openLocal(t, filas);
}

// Opens one of the two dialogs as its record's form does: on the demo shipment 0000001001, or on a
// pickup of the session's branch (propio) or of another, each with one incident recorded.
class Abridor {
public:
    Abridor()
    {
        // The pickup starts without a row; abre() adds it on first use, because its origin branch
        // depends on the case.
        dialogosLocal(m_recogida, u"V_COD t10; V_COD_AGE_ORI t6; V_COD_AGE_CARGO t6"_s, {});
        dialogosLocal(m_incRecogida,
                      u"V_COD_REC t10; I_ID i; V_COD_TIPO_INC t4; LV_DES_TIPO_INC t100; T_OBS t2000; B_RESUELTA b; CI_TIPO_ALTA i"_s,
                      {{{u"V_COD_REC"_s, u"0000000954"_s}, {u"I_ID"_s, 1}, {u"V_COD_TIPO_INC"_s, u"DIR"_s}, {u"T_OBS"_s, u"Portal sin número"_s}}});
        dialogosLocal(m_actRecogida, u"V_COD_REC t10; I_ID_REC_INC i; I_ID i; B_LEIDA b"_s, {});
    }

    // Builds a new dialog, gives it its tables and keys, then menu name and mode, and puts the
    // table on a row in the matching state before showing it. Callers pass the result to cierra()
    // before opening the next one, since the tables are reused.
    Dialogo abre(const Clase& clase, TModoDatos modo, const QString& nomMenu, bool propio)
    {
        Dialogo d;
        if (QLatin1String(clase.nombre) == "TfEnviosInc") {
            auto* w = new TfEnviosInc;
            // The reset deletes the dialog of the previous call.
            m_ventana.reset(w);
            MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
            MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
            // Fetched again on each opening, so rows and states left by an earlier case don't
            // reach this one.
            AbreIncidenciasEnvioDemo();
            w->setDataSource(&inc);
            w->setTablaActu(&act);
            w->setCodAgeCargo(u"000001"_s);
            w->setCodAgeOri(u"000001"_s);
            w->setAlbaran(u"0000001001"_s);
            // The session acts for branch 000001. Another destination, 000002, makes the shipment
            // someone else's and must take the right to record away.
            w->setCodAgeDes(propio ? u"000001"_s : u"000002"_s);
            w->setCodAgeActu(u"000001"_s);
            // The values go in by position, so they must follow the order of Dialogo's members.
            d = {w, w->bebdCodTipoInc, w->mdbObs, w->rgdbMotivos, w->pnDatosEdit, &inc,
                 {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000001001"_s}}};
        } else {
            auto* w = new TfRecogidasInc;
            m_ventana.reset(w);
            // One Abridor serves many cases, so the pickup row is inserted once and afterwards
            // just edited.
            if (m_recogida.isEmpty())
                m_recogida.insertRows({{{u"V_COD"_s, u"0000000954"_s}, {u"V_COD_AGE_CARGO"_s, u"000001"_s}}}, false);
            m_recogida.first();
            m_recogida.edit();
            // For pickups the origin branch decides whose record it is, where the shipment dialog
            // uses the destination.
            m_recogida.setValue(u"V_COD_AGE_ORI"_s, propio ? u"000001"_s : u"000002"_s);
            m_recogida.post();
            w->setTablaRecogida(&m_recogida);
            w->setDataSource(&m_incRecogida);
            w->setTablaActu(&m_actRecogida);
            d = {w, w->bedCodTipoInc, w->mObs, w->rgdbMotivos, w->pnEdicion, &m_incRecogida, {{u"V_COD_REC"_s, u"0000000954"_s}}};
        }
        d.ventana->setNomMenu(nomMenu);
        // An empty menu name stands for the detail command, which brings no caption either.
        d.ventana->setCaptionMenu(nomMenu.isEmpty() ? QString() : u"Incidencias"_s);
        d.ventana->setModo(modo);
        d.incidencias->first();
        // The row is appended or put in edit before show(), so the dialog comes up on the state
        // its mode expects. An appended row stays unposted until the dialog saves it.
        if (modo == TModoDatos::moInsercion)
            d.incidencias->append();
        else
            d.incidencias->edit();
        d.ventana->show();
        // Qt delivers focus events in the active window, and the lookup of a typed code depends on
        // the focus leaving its edit.
        QApplication::setActiveWindow(d.ventana);
        return d;
    }

    // The dialog closed and the table left as its caller leaves it.
    static void cierra(Dialogo& d)
    {
        // Yes answers the question about dropping changes; No would leave the window open.
        MessageBoxRecorder boxes{QMessageBox::Yes};
        if (d.ventana->isVisible())
            d.ventana->reject();
        // Both steps are conditional because a test may have closed the dialog or cancelled the
        // row itself. What remains is an open edit or insert that would disturb the next case.
        if (d.incidencias->state() != MemTable::State::Browse)
            d.incidencias->cancel();
    }

private:
    MemTable m_recogida, m_incRecogida, m_actRecogida;
    // Declared after the tables so that it is destroyed before them: the dialog holds pointers to
    // the three.
    std::unique_ptr<TfIncBase> m_ventana;
};

// The demo server, its session given a writing and a reading profile row, and the opener.
class DialogosIncidencia : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the server is up when its profile table
    // is filled.
    DialogosIncidencia() { dialogosPerfiles(s); }

    // Declared before abridor, so the server outlives the dialog that the opener owns.
    testsupport::OnDemoServer s;
    Abridor abridor;
};

// The code typed and left, as Tab leaves it.
void dialogosTipo(Dialogo& d, const QString& tipo)
{
    // Setting the text alone doesn't look the code up; losing the focus does. So the edit needs
    // the focus first, and the Cancel button serves merely as the place to move it to, without
    // being clicked.
    d.codigo->setFocus();
    d.codigo->setText(tipo);
    d.ventana->bCancela()->setFocus();
}

} // namespace

TEST_F(DialogosIncidencia, TheReasonsTypeOffersItsReasonsAndAnotherTypeDropsOnlyTheirCaption)
{
    ASSERT_TRUE(s.loggedIn);
    for (const Clase& clase : kClases) {
        SCOPED_TRACE(clase.nombre);
        MessageBoxRecorder boxes{QMessageBox::Yes};
        Dialogo d = abridor.abre(clase, TModoDatos::moInsercion, u"bbtnEscribe"_s, true);
        EXPECT_FALSE(d.motivos->isVisible());
        EXPECT_EQ(d.panel->height(), clase.panelSinMotivos);
        // The steps run in order on one dialog, each starting from what the last one left.
        // Entering the reasons type overwrites the remarks with its first reason. Leaving it
        // empties them if they hold a reason's caption, while "Tecleado a mano", typed under
        // another type, survives the change to ZZZZ.
        const struct {
            const char* paso;
            const char* tipo;      // typed and left; null: the second reason clicked
            const char* obsAntes;  // typed before; null: as left by the step before
            const char* obsDespues;
            bool conMotivos;
        } pasos[] = {
            {"the reasons type writes its first reason", clase.tipoMotivos, nullptr, clase.primerMotivo, true},
            {"a reason clicked replaces the remarks", nullptr, nullptr, clase.segundoMotivo, true},
            {"another type drops the reason's caption", clase.otroTipo, nullptr, "", false},
            {"typed remarks stay through the reasons type's reason", clase.tipoMotivos, "Tecleado a mano", clase.primerMotivo, true},
            {"back to another type", clase.otroTipo, nullptr, "", false},
            {"typed remarks stay when the type changes", "ZZZZ", "Tecleado a mano", "Tecleado a mano", false},
        };
        for (const auto& p : pasos) {
            SCOPED_TRACE(p.paso);
            if (p.obsAntes)
                d.obs->setPlainText(QString::fromUtf8(p.obsAntes));
            // Buttons count from 0, so value(1) is the second reason.
            if (p.tipo)
                dialogosTipo(d, QString::fromLatin1(p.tipo));
            else
                d.motivos->findChildren<QRadioButton*>().value(1)->click();
            EXPECT_EQ(d.obs->toPlainText(), QString::fromUtf8(p.obsDespues));
            EXPECT_EQ(d.motivos->isVisible(), p.conMotivos);
            // While a reason is chosen the remarks can't be typed over; they open again with the
            // other types.
            EXPECT_EQ(d.obs->isEnabled(), !p.conMotivos) << "the remarks are the reason's";
            EXPECT_EQ(d.panel->height(), p.conMotivos ? clase.panelConMotivos : clase.panelSinMotivos);
        }
        Abridor::cierra(d);
    }
}

TEST_F(DialogosIncidencia, TheBarsOfferNewByTheRightsAndNeverDeleteOrCopy)
{
    ASSERT_TRUE(s.loggedIn);
    // New and Accept agree except for an incident shown with the write right: another may be
    // started from it, but the shown one can't be saved again.
    const struct {
        const char* caso;
        TModoDatos modo;
        const char* nomMenu;
        bool propio;
        bool nuevo;
        bool acepta;
    } casos[] = {
        {"a new incident on the session's record", TModoDatos::moInsercion, "bbtnEscribe", true, true, true},
        {"a new incident on another branch's record", TModoDatos::moInsercion, "bbtnEscribe", false, false, false},
        {"an incident shown with the write right", TModoDatos::moEdicion, "bbtnEscribe", true, true, false},
        {"an incident shown by the detail command", TModoDatos::moEdicion, "", true, false, false},
        {"a profile that only reads", TModoDatos::moInsercion, "bbtnLee", true, false, false},
        {"a menu entry without a profile row", TModoDatos::moInsercion, "bbtnNoExiste", true, false, false},
    };
    for (const Clase& clase : kClases)
        for (const auto& c : casos) {
            // Two loops share this trace, so it names both the dialog and the case.
            SCOPED_TRACE(std::string(clase.nombre) + ": " + c.caso);
            MessageBoxRecorder boxes{QMessageBox::Yes};
            Dialogo d = abridor.abre(clase, c.modo, QString::fromLatin1(c.nomMenu), c.propio);
            QAction* nuevo = d.ventana->botonBarra(u"bbtnNuevo"_s);
            ASSERT_NE(nuevo, nullptr);
            EXPECT_EQ(nuevo->isEnabled(), c.nuevo);
            EXPECT_EQ(d.ventana->bAcepta()->isEnabled(), c.acepta);
            for (const char* oculto : {"bbtnBorrar", "bbtnCopiar"})
                EXPECT_FALSE(d.ventana->botonBarra(QLatin1String(oculto))->isVisible()) << oculto;
            // The code edit follows the mode, not the rights: on another branch's record it is
            // enabled although Accept is not.
            EXPECT_EQ(d.codigo->isEnabled(), c.modo == TModoDatos::moInsercion);
            Abridor::cierra(d);
            // A missing right shows as disabled buttons, not as a message.
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'|').toStdString();
        }
}

// Follows one dialog through its whole turn: shown, switched to a new incident by the toolbar,
// refused cancel, accepted cancel. The table must end as it began.
TEST_F(DialogosIncidencia, NewFromAShownIncidentStartsAnotherOnTheRecordAndCancelDropsIt)
{
    ASSERT_TRUE(s.loggedIn);
    for (const Clase& clase : kClases) {
        SCOPED_TRACE(clase.nombre);
        Dialogo d = abridor.abre(clase, TModoDatos::moEdicion, u"bbtnEscribe"_s, true);
        // Taken before New, to be compared after the cancel.
        const int filas = d.incidencias->recordCount();
        ASSERT_GT(filas, 0);
        EXPECT_FALSE(d.codigo->text().isEmpty()) << "the incident shown";
        EXPECT_EQ(d.obs->toPlainText(), d.incidencias->value(u"T_OBS"_s).toString());
        // New has to leave the edit of the shown row and append another in the same dialog,
        // without reopening it.
        d.ventana->botonBarra(u"bbtnNuevo"_s)->trigger();
        EXPECT_EQ(d.ventana->Modo(), TModoDatos::moInsercion);
        ASSERT_EQ(d.incidencias->state(), MemTable::State::Insert);
        // The dialog must fill the keys of the appended row itself, or the incident would belong
        // to no shipment or pickup.
        for (const auto& [campo, valor] : d.clave)
            EXPECT_EQ(d.incidencias->value(campo).toString(), valor) << campo.toStdString();
        EXPECT_TRUE(d.codigo->isEnabled());
        EXPECT_TRUE(d.codigo->text().isEmpty());
        EXPECT_TRUE(d.obs->toPlainText().isEmpty());
        EXPECT_FALSE(d.obs->isReadOnly());
        EXPECT_TRUE(d.ventana->bAcepta()->isEnabled()) << "the rights checked again";

        // Cancel asks before the typed incident goes: No keeps it, Yes drops the appended row.
        dialogosTipo(d, QString::fromLatin1(clase.otroTipo));
        {
            // Each answer has its own block, so the recorder that says No is gone before the one
            // that says Yes takes over.
            MessageBoxRecorder boxes{QMessageBox::No};
            d.ventana->reject();
            EXPECT_EQ(boxes.texts(), QStringList{u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s});
            EXPECT_TRUE(d.ventana->isVisible());
            // After No the typed row must still be there, unposted.
            EXPECT_EQ(d.incidencias->state(), MemTable::State::Insert);
        }
        {
            MessageBoxRecorder boxes{QMessageBox::Yes};
            d.ventana->reject();
            EXPECT_FALSE(d.ventana->isVisible());
        }
        EXPECT_EQ(d.incidencias->state(), MemTable::State::Browse);
        // The appended row is gone and the count is back to the one before New.
        EXPECT_EQ(d.incidencias->recordCount(), filas);
        EXPECT_FALSE(d.incidencias->hasChanges());
    }
}
