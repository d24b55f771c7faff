/*
 * Follows a bridge line (tbServPuente) into a delivery note with its notices (tbAlbaranes and
 * tbAlbAvisos) and back again. The first tests hold the field lists to the tables and compare the
 * copies in both directions field by field. The next ones read the check's inputs from the note
 * and let the returned code decide whether the note goes into the line or back to editing. The
 * last opens a recording form on the line. Each case builds its own PuenteConLinea, whose module
 * the global fcdmSincFactu points to meanwhile, but the form's notes are static and must be
 * cleared between passes.
 */
#include "invoicing/notes/bridge/PuenteAlbaran.h"

#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/notes/routines/VentanaAlbaranes.h"
#include "framework/forms/AvisosAlbaranDatos.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using namespace facturacion;

namespace {

// A value of the field's type that tells the field apart (texts of one character fit every text).
core::Variant valorPuente(const dataset::Field& f, int i)
{
    // The index i sets the value. With i = 3 an integer is 4, a float 3.5, a boolean false, a date
    // 2026-04-04 03:03 and a text "D". Values can repeat: texts 26 places apart share a letter and
    // booleans only alternate.
    switch (f.type()) {
    case dataset::FieldType::Integer:
        return i + 1;
    case dataset::FieldType::Float:
        return i + 0.5;
    case dataset::FieldType::Boolean:
        return i % 2 == 0;
    case dataset::FieldType::DateTime:
        // The day stays within 1 to 28, so the date exists in every month and fromParts has a
        // result to dereference.
        return *core::DateTime::fromParts(2026, 1 + i % 12, 1 + i % 28, i % 24, i % 60);
    default:
        return QString(QChar(u'A' + i % 26));
    }
}

// The invoicing module with one bridge line whose every field has its own value, but nulls in a
// field the note requires (F_BASE_IMP) and in two it does not, and no invoice.
struct PuenteConLinea {
    PuenteConLinea()
    {
        fcdmSincFactu = &s;
        dataset::FieldValues linea;
        int i = 0;
        // The index moves on only for stored fields; the others are given no value.
        for (const dataset::Field& f : s.tbServPuente.fields())
            if (f.isStored())
                linea.append({f.name(), valorPuente(f, i++)});
        DataModules::openLocal(s.tbServPuente, {linea});
        s.tbServPuente.edit();
        // These replace the generated one-letter values with a key that the tests can look for by
        // name.
        s.tbServPuente.setValue(u"V_ALBARAN"_s, u"0000042"_s);
        s.tbServPuente.setValue(u"V_SUBALBARAN"_s, u"001"_s);
        s.tbServPuente.setValue(u"F_BASE_IMP"_s, core::Variant::null());
        s.tbServPuente.setValue(u"D_FECHA"_s, core::Variant::null());
        s.tbServPuente.setValue(u"V_REF"_s, core::Variant::null());
        s.tbServPuente.setValue(u"I_NUM_FACT"_s, 0);
        s.tbServPuente.setValue(u"V_SERIE_FACT"_s, QString());
        s.tbServPuente.post();
        // The note and notices tables are opened without rows, so a count of one after a copy
        // means that the copy added the row.
        AbreTablaVacia(s.tbAlbaranes);
        AbreTablaVacia(s.tbAlbAvisos);
    }
    ~PuenteConLinea() { fcdmSincFactu = nullptr; }

    // The module is built from d.client, so d has to be declared before s.
    DataModules d;
    TfcdmSincFactu s{d.client};
};

// A delivery-note form that notes what the bridge asked of it.
class AlbaranesAnotados : public TfFormBase, public VentanaAlbaranes {
public:
    // The notes are static because the form is made by a factory and already freed when the test
    // reads them.
    static inline QStringList notas;

    void setModoDatos(AlbaranMostrado::TModoDatos modo) override
    {
        notas.append(modo == AlbaranMostrado::TModoDatos::modInsercion ? u"modInsercion"_s : u"modEdicion"_s);
    }
    void CancelaAlbaran() override { notas.append(u"cancela"_s); }
    // This call and MuestraAlbaranCargado leave no note, so the expected lists hold only the mode,
    // cancel and close calls.
    void MuestraNumeroAlbaran(const QString&, const QString&) override {}
    void CierraAlbaran() override { notas.append(u"cierra"_s); }
    void MuestraAlbaranCargado() override {}
};

} // namespace

// The lists name fields both tables carry; the notices list is the catalogue's flags and the four
// lists behind the key; the catalogue's flags are the notices row's.
TEST(PuenteAlbaran, TheCopiedFieldsAreThoseOfTheNoteTheNoticesAndTheBridgeLine)
{
    PuenteConLinea p;
    // A field added to either list changes these counts and also the 69 + 30 expected of the copy
    // back into the line.
    EXPECT_EQ(CamposAlbaranPuente().size(), 71);
    EXPECT_EQ(CamposAvisosPuente().size(), 32);
    // The set drops repeated names, so an equal size proves that no field is listed twice.
    EXPECT_EQ(QSet<QString>(CamposAlbaranPuente().begin(), CamposAlbaranPuente().end()).size(), 71);
    for (const QString& c : CamposAlbaranPuente()) {
        EXPECT_TRUE(p.s.tbAlbaranes.hasField(c)) << c.toStdString();
        EXPECT_TRUE(p.s.tbServPuente.hasField(c)) << c.toStdString();
    }
    for (const QString& c : CamposAvisosPuente()) {
        EXPECT_TRUE(p.s.tbAlbAvisos.hasField(c)) << c.toStdString();
        EXPECT_TRUE(p.s.tbServPuente.hasField(c)) << c.toStdString();
    }
    QStringList banderas;
    // Each flag also names where its value comes from for a customer's department and for an
    // address, and those fields must exist in the two tables.
    for (const BanderaAviso& f : FilasAvisosAlbaran) {
        banderas.append(QString::fromLatin1(f.avisos));
        EXPECT_TRUE(p.d.consultas.tbConsCliDep.hasField(QString::fromLatin1(f.origenCliente))) << f.origenCliente;
        EXPECT_TRUE(p.d.mantenimientos.tbCliDirHab.hasField(QString::fromLatin1(f.origenDireccion))) << f.origenDireccion;
    }
    QStringList flagsFila;
    for (const dataset::Field& f : p.s.tbAlbAvisos.fields())
        if (f.name().startsWith(u"B_"))
            flagsFila.append(f.name());
    EXPECT_EQ(banderas, flagsFila) << "the catalogue in the notices row's order";
    QStringList flagsLista;
    for (const QString& c : CamposAvisosPuente())
        if (c.startsWith(u"B_"))
            flagsLista.append(c);
    // The comparison is of ordered lists, so the flags must follow the same order in the copied
    // fields as in the notices row.
    EXPECT_EQ(flagsLista, flagsFila);
}

TEST(PuenteAlbaran, ALineGoesIntoTheNoteValueForValueNullsKeptWhereTheNoteTakesThem)
{
    PuenteConLinea p;
    CopiaServPuenteAAlbaran(p.s.tbServPuente, p.s.tbAlbaranes, p.s.tbAlbAvisos);
    ASSERT_EQ(p.s.tbAlbaranes.recordCount(), 1);
    ASSERT_EQ(p.s.tbAlbAvisos.recordCount(), 1);
    for (const QString& c : CamposAlbaranPuente()) {
        // This field is null in the line but not in the note, which requires it, so it cannot
        // compare equal; it is checked on its own below.
        if (c != u"F_BASE_IMP") {
            EXPECT_EQ(p.s.tbAlbaranes.value(c), p.s.tbServPuente.value(c)) << c.toStdString();
        }
    }
    for (const QString& c : CamposAvisosPuente())
        EXPECT_EQ(p.s.tbAlbAvisos.value(c), p.s.tbServPuente.value(c)) << c.toStdString();
    // The loop above only proves that the two sides are equal; these lines prove that the nulls
    // arrived as nulls.
    EXPECT_TRUE(p.s.tbAlbaranes.value(u"D_FECHA"_s).isNull());
    EXPECT_TRUE(p.s.tbAlbaranes.value(u"V_REF"_s).isNull());
    EXPECT_DOUBLE_EQ(p.s.tbAlbaranes.value(u"F_BASE_IMP"_s).toDouble(), 0.0) << "required: its default";
    EXPECT_EQ(p.s.tbAlbaranes.value(u"V_SUBALBARAN"_s).toString(), u"001"_s);
}

// Back into the line: the note's values but the key, the invoice fields and what the line alone
// carries; a note without notices row gives empty notices.
TEST(PuenteAlbaran, AnAcceptedNoteGoesBackIntoTheLineButItsKeyAndInvoice)
{
    for (const bool conAvisos : {true, false}) {
        SCOPED_TRACE(conAvisos ? "with notices" : "a local note");
        PuenteConLinea p;
        MemTable& linea = p.s.tbServPuente;
        // The line as it was before anything is copied is the yardstick for the fields that must
        // not change.
        const dataset::FieldValues antes = linea.rowValues();
        CopiaServPuenteAAlbaran(linea, p.s.tbAlbaranes, p.s.tbAlbAvisos);
        MemTable& nota = p.s.tbAlbaranes;
        nota.edit();
        // The count starts at 7 where the line's started at 0, so a field in the same place in
        // both orders gets another value: "H" instead of "A", or false instead of true.
        int i = 7;
        for (const QString& c : CamposAlbaranPuente())
            nota.setValue(c, valorPuente(nota.field(c), i++));
        // The key and invoice values now differ from the line's "0000042" and 0, so copying them
        // back by mistake would show.
        nota.setValue(u"V_ALBARAN"_s, u"9999999"_s);
        nota.setValue(u"I_NUM_FACT"_s, 5);
        nota.setValue(u"V_SERIE_FACT"_s, u"Z"_s);
        // A null in the note has to overwrite the line's value, which is checked after the loop.
        nota.setValue(u"V_OBS"_s, core::Variant::null());
        // Times of day as the line keeps them.
        nota.setValue(u"SD_HORA_ALB_INI"_s, *core::DateTime::fromParts(1900, 1, 1, 9, 15));
        nota.setValue(u"SD_HORA_ALB_FIN"_s, *core::DateTime::fromParts(1900, 1, 1, 13, 45));
        nota.post();
        if (conAvisos) {
            p.s.tbAlbAvisos.edit();
            p.s.tbAlbAvisos.setValue(u"V_DES_MOVILES"_s, u"600111222"_s);
            p.s.tbAlbAvisos.setValue(u"B_DES_REP_SMS"_s, true);
            p.s.tbAlbAvisos.post();
        } else {
            AbreTablaVacia(p.s.tbAlbAvisos);
        }
        // The caller puts the line in edit and the copy posts it, as the Browse state right after
        // shows.
        linea.edit();
        CopiaAlbaranAServPuente(nota, p.s.tbAlbAvisos, linea);
        EXPECT_EQ(linea.state(), MemTable::State::Browse);
        int copiados = 0;
        for (const dataset::FieldValue& v : antes) {
            const int enNota = int(CamposAlbaranPuente().indexOf(v.fieldName));
            const int enAvisos = int(CamposAvisosPuente().indexOf(v.fieldName));
            SCOPED_TRACE(v.fieldName.toStdString());
            // Places 0 and 1 in both lists are the key, and indexOf gives -1 for a name that is
            // not listed. Only a place of 2 or more therefore means a copied field.
            if (enNota >= 2) {
                EXPECT_EQ(linea.value(v.fieldName), nota.value(v.fieldName));
                ++copiados;
            } else if (enAvisos >= 2) {
                if (conAvisos) {
                    EXPECT_EQ(linea.value(v.fieldName), p.s.tbAlbAvisos.value(v.fieldName));
                } else {
                    // Without a notices row the flags become false and the texts empty, not null.
                    EXPECT_EQ(linea.value(v.fieldName), v.fieldName.startsWith(u"B_") ? core::Variant(false) : core::Variant(QString()));
                }
                ++copiados;
            } else {
                EXPECT_EQ(linea.value(v.fieldName), v.value) << "not copied";
            }
        }
        // The lists less their two key fields: 71 - 2 = 69 and 32 - 2 = 30. The sum also proves
        // that each of those names was met in the line.
        EXPECT_EQ(copiados, 69 + 30);
        EXPECT_TRUE(linea.value(u"V_OBS"_s).isNull());
        EXPECT_EQ(linea.value(u"V_ALBARAN"_s).toString(), u"0000042"_s);
        EXPECT_EQ(linea.value(u"I_NUM_FACT"_s).toInt(), 0);
    }
}

// The sixteen inputs in their order: texts as text (a null gives ""), the date and times as they
// are (a null stays null).
TEST(PuenteAlbaran, TheCheckSendsItsSixteenInputsInOrder)
{
    PuenteConLinea p;
    MemTable& nota = p.s.tbAlbaranes;
    // The row is not posted, so the inputs are built from the values as they stand in the
    // insertion.
    nota.append();
    nota.setValue(u"V_ALBARAN"_s, u"0000042"_s);
    nota.setValue(u"V_SUBALBARAN"_s, u"001"_s);
    nota.setValue(u"V_COD_CLI"_s, u"00001"_s);
    nota.setValue(u"V_COD_CLI_DEP"_s, core::Variant::null());
    nota.setValue(u"V_COD_ARTI"_s, u"NAC"_s);
    nota.setValue(u"D_FECHA"_s, *core::DateTime::fromParts(2026, 12, 31));
    nota.setValue(u"V_FRANJA_HORARIA"_s, u"M"_s);
    nota.setValue(u"SD_HORA_ALB_INI"_s, core::Variant::null());
    nota.setValue(u"SD_HORA_ALB_FIN"_s, *core::DateTime::fromParts(1900, 1, 1, 14, 0));
    // The branch code is not taken from the note: it is passed in and goes out as the first input.
    const remoting::DataParameterArray entradas = EntradasGrabaAlbaran(nota, u"000001"_s);
    QStringList nombres;
    for (int i = 0; i < entradas.Count(); ++i)
        nombres.append(entradas.ItemAt(i)->Name);
    EXPECT_EQ(nombres, (QStringList{u"vCodAge"_s, u"vAlbaran"_s, u"vSubAlbaran"_s, u"vCodCli"_s, u"vCodCliDep"_s, u"vCodRep"_s,
                                    u"vCodArti"_s, u"vCodSalRuta"_s, u"dFecha"_s, u"vCodRuta"_s, u"vCodAgeOri"_s, u"vCodAgeDes"_s,
                                    u"vCodPais"_s, u"vFranjaHoraria"_s, u"sdHoraAlbIni"_s, u"sdHoraAlbFin"_s}));
    const std::pair<QStringView, core::Variant> valores[] = {
        {u"vCodAge", u"000001"_s},
        {u"vAlbaran", u"0000042"_s},
        {u"vCodCli", u"00001"_s},
        {u"vCodCliDep", QString()},
        {u"vCodRep", QString()},
        {u"vCodArti", u"NAC"_s},
        {u"dFecha", *core::DateTime::fromParts(2026, 12, 31)},
        {u"vFranjaHoraria", u"M"_s},
        {u"sdHoraAlbIni", core::Variant::null()},
        {u"sdHoraAlbFin", *core::DateTime::fromParts(1900, 1, 1, 14, 0)},
    };
    // vCodRep was not set in the note at all, yet it must arrive as an empty text, just like the
    // department that was set to null.
    for (const auto& [nombre, valor] : valores)
        EXPECT_EQ(ValorParametro(entradas, nombre), valor) << nombre.toString().toStdString();
    // Null and empty text are both accepted, but an input left unassigned is not, even for the
    // fields this test did not fill in.
    for (int i = 0; i < entradas.Count(); ++i)
        EXPECT_FALSE(entradas.ItemAt(i)->Value.isUnassigned()) << entradas.ItemAt(i)->Name.toStdString();
}

// The server's code decides: 0 copies the note into the line; another code shows its text and
// puts the note (and a notices row but a local note's) back in editing, the line untouched.
TEST(PuenteAlbaran, TheChecksCodeDecidesBetweenTheLineAndTheMessage)
{
    struct Caso {
        int codigo;
        const char* subalbaran;
        const char* mensaje; // none: accepted
    };
    // Code 99 gets the general message, and sub-number "000" marks the local note, whose notices
    // are not reopened.
    const Caso casos[] = {{0, "001", nullptr},
                          {7, "001", "La fecha no es válida"},
                          {15, "000", "El servicio no permite indicar horario concertado"},
                          {99, "001", "Error desconocido"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        PuenteConLinea p;
        MemTable& linea = p.s.tbServPuente;
        CopiaServPuenteAAlbaran(linea, p.s.tbAlbaranes, p.s.tbAlbAvisos);
        // Taken before the line goes into edit, this is what a refused note must leave behind.
        const dataset::FieldValues antes = linea.rowValues();
        p.s.tbAlbaranes.edit();
        p.s.tbAlbaranes.setValue(u"V_OBS"_s, u"TECLEADO"_s);
        p.s.tbAlbAvisos.edit();
        p.s.tbAlbAvisos.setValue(u"V_REM_MOVILES"_s, u"600123123"_s);
        linea.edit();
        int llamadas = 0;
        // The recorder has to exist before the call, since a refusal shows its message box inside
        // GrabaAlbaran.
        MessageBoxRecorder cajas;
        const bool aceptado = GrabaAlbaran(p.s.tbAlbaranes, p.s.tbAlbAvisos, linea, QString::fromLatin1(c.subalbaran),
                                           [&](const MemTable& nota) {
                                               // The callback takes the server's place: it returns
                                               // the case's code, counts its calls and sees that
                                               // the note was posted before being checked.
                                               ++llamadas;
                                               EXPECT_EQ(nota.state(), MemTable::State::Browse) << "checked once posted";
                                               return c.codigo;
                                           });
        EXPECT_EQ(llamadas, 1);
        EXPECT_EQ(aceptado, !c.mensaje);
        // An accepted note shows no box and leaves the line posted with the typed values. The
        // remaining checks are for refusals only, hence the continue.
        if (!c.mensaje) {
            EXPECT_TRUE(cajas.boxes().isEmpty());
            EXPECT_EQ(linea.state(), MemTable::State::Browse);
            EXPECT_EQ(linea.value(u"V_OBS"_s).toString(), u"TECLEADO"_s);
            EXPECT_EQ(linea.value(u"V_REM_MOVILES"_s).toString(), u"600123123"_s);
            continue;
        }
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(p.s.tbAlbaranes.state(), MemTable::State::Edit);
        EXPECT_EQ(p.s.tbAlbaranes.value(u"V_OBS"_s).toString(), u"TECLEADO"_s) << "the typed values stay";
        // For "000" the notices stay posted in Browse; for other sub-numbers they return to Edit
        // together with the note.
        EXPECT_EQ(p.s.tbAlbAvisos.state(), QString::fromLatin1(c.subalbaran) == u"000" ? MemTable::State::Browse : MemTable::State::Edit);
        EXPECT_EQ(linea.rowValues(), antes) << "the line untouched";
    }
}

// A new line is dropped and an edited one restored unless the form closes with OK; an existing
// line is copied into the note first.
TEST(PuenteAlbaran, TheFormOpensOnTheLineAndOnlyItsOkKeepsTheLinesChanges)
{
    {
        // This runs before the form is registered below, so the call has nothing to open and
        // returns false.
        PuenteConLinea p;
        EXPECT_FALSE(AbreAlbaranDesdeServicio(true, p.s.tbServPuente)) << "no form registered";
    }
    // Both registrations are held until the test ends and so serve all four passes: a new or an
    // edited line, closed with OK or cancelled.
    const core::Registration menu = core::registerOne(AccesoMenuPrincipal{
        {}, [](const QString& item) { return item == u"bbtnServicios" ? u"Servicios"_s : QString(); }, {}});
    const core::Registration ventana = RegistroVentanas::global().registra(u"TfAlbaranes"_s, [] { return new AlbaranesAnotados; });
    for (const bool nueva : {true, false}) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::string(nueva ? "new" : "edited") + (ok ? " OK" : " cancelled"));
            PuenteConLinea p;
            MemTable& linea = p.s.tbServPuente;
            const dataset::FieldValues antes = linea.rowValues();
            if (nueva) {
                // The new line takes sub-number "002", so its key differs from the "001" of the
                // line already there.
                linea.append();
                linea.setValue(u"V_ALBARAN"_s, u"0000042"_s);
                linea.setValue(u"V_SUBALBARAN"_s, u"002"_s);
            } else {
                linea.edit();
            }
            AlbaranesAnotados::notas.clear();
            QString nomMenu, caption;
            // The call below blocks while the form is open, so the answer is queued first and runs
            // inside the form's own event loop. The captured locals are still alive then.
            QTimer::singleShot(0, [&] {
                auto* form = qobject_cast<TfFormBase*>(QApplication::activeModalWidget());
                ASSERT_NE(form, nullptr);
                nomMenu = form->NomMenu();
                caption = form->CaptionMenu();
                // The change is made straight on the line, as a user's typing would be, and is
                // posted only for OK. When cancelled, the line is still in edit or insertion and
                // the bridge has to undo it.
                linea.setValue(u"V_OBS"_s, u"CAMBIADO"_s);
                if (ok)
                    linea.post();
                form->done(ok ? QDialog::Accepted : QDialog::Rejected);
            });
            EXPECT_EQ(AbreAlbaranDesdeServicio(nueva, linea), ok);
            // The mode is set before the form closes, and a rejected form gets the same two calls
            // as an accepted one, with no "cancela".
            EXPECT_EQ(AlbaranesAnotados::notas, (QStringList{nueva ? u"modInsercion"_s : u"modEdicion"_s, u"cierra"_s}));
            EXPECT_EQ(nomMenu, u"bbtnServicios"_s);
            EXPECT_EQ(caption, u"Servicios"_s);
            EXPECT_EQ(RegistroVentanas::global().instancia(u"TfAlbaranes"_s), nullptr) << "freed";
            EXPECT_EQ(p.s.tbAlbaranes.recordCount(), nueva ? 0 : 1) << "only an existing line is copied";
            EXPECT_EQ(linea.state(), MemTable::State::Browse);
            // Only a new line that was kept makes two records. A cancelled new line is dropped,
            // and editing does not change the count.
            EXPECT_EQ(linea.recordCount(), nueva && ok ? 2 : 1);
            if (ok) {
                EXPECT_EQ(linea.value(u"V_OBS"_s).toString(), u"CAMBIADO"_s);
            } else {
                // Moving to the first record puts the original line under the cursor, also after a
                // new one has been dropped.
                linea.first();
                EXPECT_EQ(linea.rowValues(), antes) << "the line as it was";
            }
        }
    }
}
