/*
 * Checks how notice flags and contact lists reach a shipment: copied from a customer, department
 * or usual address, cleared again, or edited in the sender and recipient windows.
 * AvisosRegistroFormulario stands for the shipment form and hands AvisosRegistro the tables, the
 * date panel and two callbacks. Tests first fill the target rows with recognisable old values, run
 * one operation, then compare the flags left set, the lists and the number of icon refreshes.
 * FilasAvisosEnvio is the table of flags behind it all, and the first tests hold it against the
 * real columns. Window tests need AvisosEnvioAlMostrar in place before the opening call.
 */
#include "framework/forms/AvisosRegistro.h"

#include "data/RecordHandlers.h"
#include "base/AppCom.h"
#include "data/TableOperations.h"
#include "framework/forms/TfEnviosAvisosDes.h"
#include "framework/forms/TfEnviosAvisosRem.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/AvisosMarcados.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Printers.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

using testsupport::avisosMarcados;
using testsupport::campoAviso;

// Opens the table empty and leaves one row being inserted with every notice flag set but the
// recipient's delivery flag, and lists of "old" numbers and addresses.
void avisosEnvioFilaPrevia(MemTable& t)
{
    AbreTablaVacia(t);
    t.append();
    // Flags start set because a copy must also unset what its source leaves unset. A row of false
    // flags could not show that.
    for (const dataset::Field& f : t.fields())
        if (f.name().startsWith(u"B_REM_") || f.name().startsWith(u"B_DES_"))
            t.setValue(f.name(), f.name() != u"B_DES_ENTREGA_EMAIL");
    // Tables differ in which lists they have, hence the check. The text "antiguo" marks a list
    // that an operation has not touched.
    for (const QString& lista : {u"V_REM_MOVILES"_s, u"V_DES_MOVILES"_s, u"V_REM_DIR_EMAILS"_s, u"V_DES_DIR_EMAILS"_s})
        if (t.hasField(lista))
            t.setValue(lista, u"antiguo"_s);
}

// The notice operations over a maintenance module's shipment tables, with what they read of the
// shipment form: its window (menu name and caption), its date panel, the several-destinations
// switch; and a count of the icon refreshes.
struct AvisosRegistroFormulario {
    // The notice windows are expected to carry this menu name and caption, so they are set before
    // any window can open.
    explicit AvisosRegistroFormulario(TfcdmMantenimientos& modulo) : m(modulo)
    {
        propietario.setNomMenu(u"bbtnEnviosAge"_s);
        propietario.setCaptionMenu(u"Envíos"_s);
    }

    TfcdmMantenimientos& m;
    TfFormBase propietario;
    // Its enabled state is what tells AvisosRegistro whether the shipment is being edited or just
    // browsed.
    QWidget pnEnvioFecha;
    bool destinosMultiples = false;
    int iconos = 0;
    // Must stay the last member: it takes the addresses of the ones above and its callbacks
    // capture this. The switch is a callback, so a test may change destinosMultiples after
    // construction and the next operation sees the new value.
    AvisosRegistro avisos{{&propietario, &pnEnvioFecha, [this] { return destinosMultiples; }, [this] { ++iconos; }, &m.tbEnvios,
                        &m.tbEnvAvisos, &m.tbEnvDestinos, &m.tbCliDirHab, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s}}};
};

// Runs the step on the notice window when it shows, then closes it; nothing when none shows
// while the guard lives. A refused close is a failure, and the window is closed anyway.
template <class Ventana> class AvisosEnvioAlMostrar {
public:
    // The timer fires once an event loop runs, which happens inside the call that opens the
    // window. Create this object just before that call. The window pointer is taken by reference
    // because it is still null at this point and is read when the timer fires.
    AvisosEnvioAlMostrar(Ventana*& global, std::function<void(Ventana&)> paso)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &global, paso] {
            ASSERT_NE(global, nullptr);
            ++mostrada;
            paso(*global);
            global->reject();
            // A window left open would keep the opening call from returning and hang the test. Its
            // data panel is therefore disabled and the close repeated, after the failure is noted
            // with the text of the boxes that appeared.
            if (global->isVisible()) {
                ADD_FAILURE() << "the window refused to close: " << m_cajas.texts().join(u'|').toStdString();
                global->pnDatos->setEnabled(false);
                global->reject();
            }
        });
        m_timer.start(0);
    }
    // Tests compare this with 1, or with 0 where no window may open, since a step that never ran
    // would otherwise pass unnoticed.
    int mostrada = 0;

private:
    // The connection has the timer itself as context, so a timer that never fired takes its step
    // with it when this object goes.
    QTimer m_timer;
    MessageBoxRecorder m_cajas;
};

// Customers and departments with notice defaults, in local tables: CLI7 and its department DEP7
// (without mobile numbers) set the sender's ALTA SMS, INCI e-mail, ENTREGA SMS and TRANSITO e-mail
// and the recipient's REP SMS, REC_DEL e-mail, TRANSITO SMS and ENTREGA e-mail; every other flag is
// unset.
void avisosEnvioClientes(DataModules& d)
{
    // These are the names on the customer's side, with RE and DEST. The shipment's columns use REM
    // and DES and spell some events differently, so B_AVI_RE_GEN_INC_EMAIL feeds B_REM_INCI_EMAIL.
    const QSet<QString> marcadas{u"B_AVI_RE_ALTA_SMS"_s,       u"B_AVI_RE_GEN_INC_EMAIL"_s, u"B_AVI_RE_ENT_SMS"_s,
                                 u"B_AVI_RE_TRANSITO_EMAIL"_s, u"B_AVI_DEST_REP_SMS"_s,     u"B_AVI_DEST_REC_DEL_EMAIL"_s,
                                 u"B_AVI_DEST_TRANSITO_SMS"_s, u"B_AVI_DEST_ENT_EMAIL"_s};
    // Each flag column the table has is written, true or false, so none is left null. Going
    // through the table's own fields lets one function serve tables with different columns.
    const auto fila = [&](MemTable& t, dataset::FieldValues valores) {
        for (const dataset::Field& f : t.fields())
            if (f.name().startsWith(u"B_AVI_"))
                valores.append({f.name(), marcadas.contains(f.name())});
        DataModules::openLocal(t);
        // Without handlers the insert is purely local and the module's own reactions to a new row
        // stay out of the test.
        t.setHandlers({});
        t.setReadOnly(false); // a lookup table, filled here as a fetch would
        t.insertRows({valores}, true);
    };
    fila(d.mantenimientos.tbClientes, {{u"V_COD_AGE"_s, u"000001"_s},
                                       {u"V_COD"_s, u"CLI7"_s},
                                       {u"V_TLF_MOVILES"_s, u"600000007"_s},
                                       {u"V_EMAILS"_s, u"cli7@velda.es"_s}});
    fila(d.mantenimientos.tbCliDep,
         {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"CLI7"_s}, {u"V_COD"_s, u"DEP7"_s}, {u"V_EMAILS"_s, u"dep7@velda.es"_s}});
    fila(d.consultas.tbConsClientes, {{u"V_COD"_s, u"CLI7"_s},
                                      {u"V_TLF_MOVILES"_s, u"600000007"_s},
                                      {u"V_EMAILS"_s, u"cli7@velda.es"_s}});
}

} // namespace

// The data file against the tables' columns and the known totals and holes.
TEST(AvisosRegistroTest, TheFlagsFileHoldsEveryFlagOfTheTablesWithItsKnownHoles)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    // Event names on the shipment's side mapped to their spelling on the customer's. Only INCI,
    // RES_INCI and ENTREGA differ.
    const std::map<QString, QString> fuentes{{u"ALTA"_s, u"ALTA"_s},        {u"INCI"_s, u"GEN_INC"_s},    {u"RES_INCI"_s, u"RES_INC"_s},
                                             {u"REP"_s, u"REP"_s},          {u"REC_DEL"_s, u"REC_DEL"_s}, {u"ENTREGA"_s, u"ENT"_s},
                                             {u"TRANSITO"_s, u"TRANSITO"_s}};
    std::map<std::pair<ParteAviso, CanalAviso>, int> porCanal;
    QSet<QString> avisos, destinos, casillas;
    for (const BanderaAviso& f : FilasAvisosEnvio) {
        const QString campo = campoAviso(f.avisos);
        SCOPED_TRACE(campo.toStdString());
        ++porCanal[{f.parte, f.canal}];
        avisos.insert(campo);
        // B_<REM|DES>_<event>_<channel> from B_AVI_<RE|DEST>_<source's event>_<channel>.
        const QStringList partes = campo.split(u'_');
        // An event may itself contain an underscore, so it is whatever lies between the party and
        // the channel. B_REM_RES_INCI_SMS splits into five parts, mid(2, 2) takes RES and INCI,
        // and the expected source becomes B_AVI_RE_RES_INC_SMS.
        const QString canal = partes.last();
        const QString evento = partes.mid(2, partes.size() - 3).join(u'_');
        ASSERT_TRUE(fuentes.count(evento));
        EXPECT_EQ(canal, f.canal == CanalAviso::Sms ? u"SMS" : u"EMAIL");
        EXPECT_EQ(partes[1], f.parte == ParteAviso::Remitente ? u"REM" : u"DES");
        const QString fuente = u"B_AVI_"_s + (f.parte == ParteAviso::Remitente ? u"RE_"_s : u"DEST_"_s) + fuentes.at(evento) + u'_' + canal;
        EXPECT_EQ(campoAviso(f.origenCliente), fuente);
        EXPECT_TRUE(m.tbEnvAvisos.hasField(campo));
        EXPECT_TRUE(m.tbClientes.hasField(fuente));
        EXPECT_TRUE(m.tbCliDep.hasField(fuente));
        // A null source or target marks a column that table does not have. The recipient's
        // delivery e-mail, for one, has no counterpart in the usual addresses.
        if (f.origenDireccion) {
            EXPECT_EQ(campoAviso(f.origenDireccion), fuente);
            EXPECT_TRUE(m.tbCliDirHab.hasField(fuente));
        }
        if (f.destinoExtra) {
            EXPECT_EQ(campoAviso(f.destinoExtra), campo);
            EXPECT_TRUE(m.tbEnvDestinos.hasField(campo));
            destinos.insert(campo);
        }
        if (f.evento == EventoAviso::Entrega) {
            EXPECT_EQ(f.destinoExtra, nullptr) << "extra destinations have no delivery flag";
            EXPECT_FALSE(f.parte == ParteAviso::Destinatario && f.canal == CanalAviso::Sms) << "no recipient SMS on delivery";
        }
        // Check box names are collected in a set because the sender's and the recipient's rows
        // share them: 27 flags use 14 names, seven events by two channels.
        casillas.insert(campoAviso(f.casilla));
    }
    EXPECT_EQ(porCanal[std::pair(ParteAviso::Remitente, CanalAviso::Sms)], 7);
    EXPECT_EQ(porCanal[std::pair(ParteAviso::Remitente, CanalAviso::Email)], 7);
    EXPECT_EQ(porCanal[std::pair(ParteAviso::Destinatario, CanalAviso::Sms)], 6);
    EXPECT_EQ(porCanal[std::pair(ParteAviso::Destinatario, CanalAviso::Email)], 7);
    EXPECT_EQ(banderasParte(ParteAviso::Remitente).size(), 14);
    EXPECT_EQ(banderasParte(ParteAviso::Destinatario).size(), 13);
    EXPECT_EQ(banderasParte(ParteAviso::Destinatario, CanalAviso::Sms).size(), 6);
    // Six events by two channels, delivery being left out for extra destinations.
    EXPECT_EQ(destinos.size(), 12);
    EXPECT_EQ(casillas.size(), 14);

    // Nothing of the tables is missing from the file, and the holes are the tables' own.
    for (const dataset::Field& c : m.tbEnvAvisos.fields())
        if (c.name().startsWith(u"B_REM_") || c.name().startsWith(u"B_DES_")) {
            EXPECT_TRUE(avisos.contains(c.name())) << c.name().toStdString();
        }
    for (const dataset::Field& c : m.tbEnvDestinos.fields())
        if (c.name().startsWith(u"B_DES_")) {
            EXPECT_TRUE(destinos.contains(c.name())) << c.name().toStdString();
        }
    EXPECT_FALSE(m.tbEnvAvisos.hasField(u"B_DES_ENTREGA_SMS"_s));
    EXPECT_FALSE(m.tbEnvDestinos.hasField(u"B_DES_ENTREGA_EMAIL"_s));
    EXPECT_FALSE(m.tbCliDirHab.hasField(u"B_AVI_DEST_ENT_EMAIL"_s));
    EXPECT_TRUE(m.tbClientes.hasField(u"B_AVI_DEST_ENT_EMAIL"_s));
}

// Every required notice flag of the notice, customer, department, usual address and destination
// tables is labelled with its check box's caption, which names it when it is left without a value.
TEST(AvisosRegistroTest, ARequiredNoticeFlagIsNamedByItsCaption)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    // Maps each column name, on either side, to the caption of its check box. A name present in
    // two tables, such as the shipment's and the destination's, needs one entry.
    QHash<QString, QString> captions;
    for (const BanderaAviso& f : FilasAvisosEnvio)
        for (const char* campo : {f.avisos, f.origenCliente, f.origenDireccion, f.destinoExtra})
            if (campo)
                captions.insert(QString::fromLatin1(campo), QString::fromUtf8(f.caption));
    int etiquetados = 0;
    for (MemTable* t : {&m.tbEnvAvisos, &m.tbClientes, &m.tbCliDep, &m.tbCliDirHab, &m.tbEnvDestinos, &m.tbRecAvisos,
                        &d.consultas.tbConsEnvAvisosAnul})
        for (const dataset::Field& c : t->fields())
            if (captions.contains(c.name()) && c.isRequired()) {
                EXPECT_EQ(c.displayLabel(), captions.value(c.name())) << t->objectName().toStdString() << "." << c.name().toStdString();
                ++etiquetados;
            }
    // One term per table, in the order of the loop above, 161 in all. The total catches a flag
    // that stops being required, which the loop would otherwise skip in silence.
    EXPECT_EQ(etiquetados, 27 + 27 + 27 + 26 + 12 + 16 + 26);

    MemTable& avisos = m.tbEnvAvisos;
    AbreTablaVacia(avisos);
    avisos.append();
    // Gives all the required fields a value, so that the flag set to null next is the one field
    // the check can complain about.
    for (const dataset::Field& c : avisos.fields())
        if (c.isRequired())
            avisos.setValue(c.name(), c.name().startsWith(u"B_") ? core::Variant(false) : core::Variant(u"1"_s));
    avisos.setValue(u"B_REM_ALTA_SMS"_s, core::Variant::null());
    try {
        CompruebaCamposRequeridos(avisos);
        ADD_FAILURE() << "no message";
    } catch (const EgoCampoRequerido& e) {
        EXPECT_EQ(e.message(), u"El campo 'Avisar en el alta por sms' debe tener un valor"_s);
    }
    avisos.cancel();
}

// A customer or department: the sender's lists and flags as they are (a
// missing mobile list stays null), the recipient's flags but not its lists, the recipient's
// delivery e-mail only on the shipment's row and only from a table that has it.
TEST(AvisosRegistroTest, ACustomerGivesItsSenderDefaultsAndRecipientFlagsButNoRecipientLists)
{
    DataModules d;
    avisosEnvioClientes(d);
    TfcdmMantenimientos& m = d.mantenimientos;
    ASSERT_TRUE(m.tbClientes.locate(u"V_COD"_s, u"CLI7"_s));
    ASSERT_TRUE(m.tbCliDep.locate(u"V_COD"_s, u"DEP7"_s));
    MemTable& consClientes = d.consultas.tbConsClientes;
    ASSERT_TRUE(consClientes.locate(u"V_COD"_s, u"CLI7"_s));
    // A precondition of the lookup case: this table lacks the recipient's delivery e-mail, so the
    // copy has to cope with a missing source column.
    ASSERT_FALSE(consClientes.hasField(u"B_AVI_DEST_ENT_EMAIL"_s));

    const QStringList remitente{u"B_REM_ALTA_SMS"_s, u"B_REM_ENTREGA_SMS"_s, u"B_REM_INCI_EMAIL"_s, u"B_REM_TRANSITO_EMAIL"_s};
    const QStringList destinatario{u"B_DES_REC_DEL_EMAIL"_s, u"B_DES_REP_SMS"_s, u"B_DES_TRANSITO_SMS"_s};
    // What a destination row holds when nothing touches it, taken from the table itself and not
    // written out by hand.
    const QStringList previos = [&] {
        avisosEnvioFilaPrevia(m.tbEnvDestinos);
        return avisosMarcados(m.tbEnvDestinos);
    }();
    const struct {
        const char* what;
        MemTable* tabla;
        bool destinosMultiples;
        core::Variant moviles;
        const char* emails;
        QStringList avisos, destinos;
    } cases[] = {
        {"customer", &m.tbClientes, false, u"600000007"_s, "cli7@velda.es",
         remitente + destinatario + QStringList{u"B_DES_ENTREGA_EMAIL"_s}, previos},
        {"department without mobiles", &m.tbCliDep, false, core::Variant::null(), "dep7@velda.es",
         remitente + destinatario + QStringList{u"B_DES_ENTREGA_EMAIL"_s}, previos},
        {"customer lookup without the delivery e-mail", &consClientes, false, u"600000007"_s, "cli7@velda.es", remitente + destinatario,
         previos},
        {"customer for an extra destination", &m.tbClientes, true, u"600000007"_s, "cli7@velda.es",
         [&] {
             // With several destinations the recipient's flags go to the destination row, so the
             // shipment's row gets the sender's new flags and keeps its old recipient ones.
             // Delivery is left out because the prepared row starts with it unset and the copy
             // must not set it here.
             QStringList a = remitente;
             for (const BanderaAviso& f : banderasParte(ParteAviso::Destinatario))
                 if (f.evento != EventoAviso::Entrega)
                     a.append(campoAviso(f.avisos));
             return a;
         }(),
         destinatario},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AvisosRegistroFormulario f(m);
        f.destinosMultiples = c.destinosMultiples;
        // Both rows are prepared afresh for each case, as the previous copy has overwritten them.
        avisosEnvioFilaPrevia(m.tbEnvAvisos);
        avisosEnvioFilaPrevia(m.tbEnvDestinos);
        f.avisos.CargaAvisosCliente(*c.tabla, false);

        // The expected lists are joined from pieces in no fixed order, so they are sorted before
        // the comparison.
        QStringList avisos = c.avisos;
        avisos.sort();
        QStringList destinos = c.destinos;
        destinos.sort();
        EXPECT_EQ(avisosMarcados(m.tbEnvAvisos), avisos);
        EXPECT_EQ(avisosMarcados(m.tbEnvDestinos), destinos);
        // For the department this expects null, not an empty string: DEP7 was inserted without
        // mobiles and the copy passes that on unchanged.
        EXPECT_EQ(m.tbEnvAvisos.value(u"V_REM_MOVILES"_s), c.moviles);
        EXPECT_EQ(m.tbEnvAvisos.value(u"V_REM_DIR_EMAILS"_s), core::Variant(QString::fromLatin1(c.emails)));
        // The recipient's lists are emptied in the row that receives the flags, and the other row
        // must still hold "antiguo". This shows that the switch picks one row and leaves the other
        // alone.
        MemTable& receptor = c.destinosMultiples ? m.tbEnvDestinos : m.tbEnvAvisos;
        MemTable& otro = c.destinosMultiples ? m.tbEnvAvisos : m.tbEnvDestinos;
        for (const QString& lista : {u"V_DES_MOVILES"_s, u"V_DES_DIR_EMAILS"_s}) {
            EXPECT_EQ(receptor.value(lista), core::Variant(QString())) << lista.toStdString();
            EXPECT_EQ(otro.value(lista), core::Variant(u"antiguo"_s)) << lista.toStdString();
        }
        EXPECT_EQ(f.iconos, 1);
    }
}

// A usual address: the chosen party's lists and flags (the sender's on the shipment, the
// recipient's on the shipment or on the extra destination); never the recipient's delivery e-mail.
TEST(AvisosRegistroTest, AUsualAddressFillsThePartysListsAndNeverTheRecipientsDeliveryEmail)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    AbreTablaVacia(m.tbCliDirHab);
    m.tbCliDirHab.setHandlers({});
    // The address sets two flags for each party. Loading one party must bring its two and ignore
    // the other's.
    m.tbCliDirHab.insertRows({{{u"V_COD_AGE"_s, u"000001"_s},
                               {u"V_TLF_MOVILES"_s, u"600000009"_s},
                               {u"V_EMAILS"_s, u"hab@velda.es"_s},
                               {u"B_AVI_RE_RES_INC_SMS"_s, true},
                               {u"B_AVI_RE_ENT_EMAIL"_s, true},
                               {u"B_AVI_DEST_ALTA_EMAIL"_s, true},
                               {u"B_AVI_DEST_TRANSITO_SMS"_s, true}}},
                             true);
    QStringList remitente, destinatario, todos;
    for (const BanderaAviso& f : FilasAvisosEnvio)
        (f.parte == ParteAviso::Remitente ? remitente : destinatario).append(campoAviso(f.avisos));
    // Taken out because loading an address never writes this flag. It is added back to the
    // expected list when it was set beforehand.
    destinatario.removeAll(u"B_DES_ENTREGA_EMAIL"_s);
    const QStringList todasDestino = [&] {
        avisosEnvioFilaPrevia(m.tbEnvDestinos);
        return avisosMarcados(m.tbEnvDestinos);
    }();
    const QStringList todasEnvio = [&] {
        avisosEnvioFilaPrevia(m.tbEnvAvisos);
        return avisosMarcados(m.tbEnvAvisos);
    }();
    // Expected flags are the old ones, less those of the loaded party, plus the two the address
    // sets. For the sender that is 26 - 14 + 2 = 14, and for the recipient 26 - 12 + 2 = 16.
    const auto sin = [](QStringList a, const QStringList& b) {
        for (const QString& x : b)
            a.removeAll(x);
        return a;
    };
    const struct {
        const char* what;
        // The switch matters for the recipient alone: the sender's two cases differ in it and
        // expect the same result.
        bool remitente, destinosMultiples;
        const char* lista; // the prefix of the lists that change, on the table that changes
        bool enDestino;
        QStringList avisos, destinos;
    } cases[] = {
        {"sender", true, false, "V_REM_", false,
         sin(todasEnvio, remitente) + QStringList{u"B_REM_ENTREGA_EMAIL"_s, u"B_REM_RES_INCI_SMS"_s}, todasDestino},
        {"sender with several destinations", true, true, "V_REM_", false,
         sin(todasEnvio, remitente) + QStringList{u"B_REM_ENTREGA_EMAIL"_s, u"B_REM_RES_INCI_SMS"_s}, todasDestino},
        {"recipient", false, false, "V_DES_", false,
         sin(todasEnvio, destinatario) + QStringList{u"B_DES_ALTA_EMAIL"_s, u"B_DES_TRANSITO_SMS"_s}, todasDestino},
        {"recipient of an extra destination", false, true, "V_DES_", true, todasEnvio, {u"B_DES_ALTA_EMAIL"_s, u"B_DES_TRANSITO_SMS"_s}},
    };
    for (const auto& c : cases) {
        // Run with the flag unset and set, since either run alone could not tell a flag left as it
        // was from one overwritten with a fixed value.
        for (const bool entregaPrevia : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (entregaPrevia ? ", delivery e-mail set before" : ""));
            AvisosRegistroFormulario f(m);
            f.destinosMultiples = c.destinosMultiples;
            avisosEnvioFilaPrevia(m.tbEnvAvisos);
            // Must follow the preparation of the row, which always leaves this flag unset.
            m.tbEnvAvisos.setValue(u"B_DES_ENTREGA_EMAIL"_s, entregaPrevia);
            avisosEnvioFilaPrevia(m.tbEnvDestinos);
            f.avisos.CargaAvisosDirHab(c.remitente, false);

            QStringList avisos = c.avisos;
            if (entregaPrevia)
                avisos.append(u"B_DES_ENTREGA_EMAIL"_s);
            avisos.sort();
            QStringList destinos = c.destinos;
            destinos.sort();
            EXPECT_EQ(avisosMarcados(m.tbEnvAvisos), avisos);
            EXPECT_EQ(avisosMarcados(m.tbEnvDestinos), destinos);
            MemTable& cambiada = c.enDestino ? m.tbEnvDestinos : m.tbEnvAvisos;
            const QString prefijo = QString::fromLatin1(c.lista);
            EXPECT_EQ(cambiada.value(prefijo + u"MOVILES"_s), core::Variant(u"600000009"_s));
            EXPECT_EQ(cambiada.value(prefijo + u"DIR_EMAILS"_s), core::Variant(u"hab@velda.es"_s));
            // Any list outside the changed party and table must keep its old text, in both tables.
            for (MemTable* t : {&m.tbEnvAvisos, &m.tbEnvDestinos})
                for (const QString& lista : {u"V_REM_MOVILES"_s, u"V_DES_MOVILES"_s, u"V_REM_DIR_EMAILS"_s, u"V_DES_DIR_EMAILS"_s})
                    if (t->hasField(lista) && !(t == &cambiada && lista.startsWith(prefijo))) {
                        EXPECT_EQ(t->value(lista), core::Variant(u"antiguo"_s)) << lista.toStdString();
                    }
            EXPECT_EQ(f.iconos, 1);
        }
    }
}

// Clearing: empty lists and unset flags on the fields the copy would write, nothing else.
TEST(AvisosRegistroTest, ClearingEmptiesTheFieldsTheCopyWouldWrite)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    const auto entrega = QStringList{u"B_DES_ENTREGA_EMAIL"_s};
    QStringList remitente, destinatario;
    for (const BanderaAviso& f : FilasAvisosEnvio)
        (f.parte == ParteAviso::Remitente ? remitente : destinatario).append(campoAviso(f.avisos));
    destinatario.removeAll(u"B_DES_ENTREGA_EMAIL"_s);
    const struct {
        const char* what;
        // The customer cases pass a default-built MemTable, so the set of fields cleared cannot
        // come from the columns of a source.
        std::function<void(AvisosRegistro&)> limpia;
        bool destinosMultiples;
        // Clearing a customer also unsets the recipient's delivery e-mail on the shipment, while
        // clearing a usual address leaves it set. This mirrors what each copy writes.
        QStringList avisos, destinos; // the flags still set
        QStringList listasVacias;     // "table.field"
    } cases[] = {
        {"customer",
         [](AvisosRegistro& a) { a.CargaAvisosCliente(MemTable(), true); },
         false,
         {},
         destinatario,
         {u"avisos.V_REM_MOVILES"_s, u"avisos.V_REM_DIR_EMAILS"_s, u"avisos.V_DES_MOVILES"_s, u"avisos.V_DES_DIR_EMAILS"_s}},
        {"customer with several destinations",
         [](AvisosRegistro& a) { a.CargaAvisosCliente(MemTable(), true); },
         true,
         destinatario + entrega,
         {},
         {u"avisos.V_REM_MOVILES"_s, u"avisos.V_REM_DIR_EMAILS"_s, u"destinos.V_DES_MOVILES"_s, u"destinos.V_DES_DIR_EMAILS"_s}},
        {"usual address of the sender",
         [](AvisosRegistro& a) { a.CargaAvisosDirHab(true, true); },
         true,
         destinatario + entrega,
         destinatario,
         {u"avisos.V_REM_MOVILES"_s, u"avisos.V_REM_DIR_EMAILS"_s}},
        {"usual address of the recipient",
         [](AvisosRegistro& a) { a.CargaAvisosDirHab(false, true); },
         false,
         remitente + entrega,
         destinatario,
         {u"avisos.V_DES_MOVILES"_s, u"avisos.V_DES_DIR_EMAILS"_s}},
        {"usual address of an extra destination",
         [](AvisosRegistro& a) { a.CargaAvisosDirHab(false, true); },
         true,
         remitente + destinatario + entrega,
         {},
         {u"destinos.V_DES_MOVILES"_s, u"destinos.V_DES_DIR_EMAILS"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AvisosRegistroFormulario f(m);
        f.destinosMultiples = c.destinosMultiples;
        avisosEnvioFilaPrevia(m.tbEnvAvisos);
        // Set by hand because the prepared row leaves it unset, and a flag already unset could not
        // show whether clearing reached it.
        m.tbEnvAvisos.setValue(u"B_DES_ENTREGA_EMAIL"_s, true);
        avisosEnvioFilaPrevia(m.tbEnvDestinos);
        c.limpia(f.avisos);

        QStringList avisos = c.avisos;
        avisos.sort();
        QStringList destinos = c.destinos;
        destinos.sort();
        EXPECT_EQ(avisosMarcados(m.tbEnvAvisos), avisos);
        EXPECT_EQ(avisosMarcados(m.tbEnvDestinos), destinos);
        for (const auto& [nombre, t] : {std::pair{u"avisos"_s, &m.tbEnvAvisos}, std::pair{u"destinos"_s, &m.tbEnvDestinos}})
            for (const QString& lista : {u"V_REM_MOVILES"_s, u"V_DES_MOVILES"_s, u"V_REM_DIR_EMAILS"_s, u"V_DES_DIR_EMAILS"_s})
                if (t->hasField(lista)) {
                    // The short table name and the column make the key looked up in listasVacias:
                    // "destinos.V_DES_MOVILES" is not the same entry as "avisos.V_DES_MOVILES".
                    const QString campo = nombre + u'.' + lista;
                    EXPECT_EQ(t->value(lista), core::Variant(c.listasVacias.contains(campo) ? QString() : u"antiguo"_s))
                        << campo.toStdString();
                }
        EXPECT_EQ(f.iconos, 1);
    }
}

// The row a window appends to a shipment without notices: kept while the shipment is entered or
// edited, dropped unlogged while browsing; a row the shipment had stays either way.
TEST(AvisosRegistroTest, TheNoticesRowAWindowAppendsIsKeptWhileEditingAndDroppedWhileBrowsing)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    const struct {
        const char* what;
        bool remitente, editable, filaPrevia;
    } cases[] = {
        {"sender, new shipment", true, true, false},     {"sender, browsing", true, false, false},
        {"sender, browsing a row", true, false, true},   {"recipient, new shipment", false, true, false},
        {"recipient, browsing", false, false, false},    {"recipient, browsing a row", false, false, true},
        {"recipient, editing a row", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AvisosRegistroFormulario f(m);
        // This panel makes the case an editing or a browsing one, and the notice window must
        // enable its own data panel to match.
        f.pnEnvioFecha.setEnabled(c.editable);
        AbreTablaVacia(m.tbEnvios);
        m.tbEnvios.append(); // a shipment being entered counts
        // Browsing needs a shipment row that is already posted. The handlers are removed first so
        // that the post stays local.
        if (!c.editable) {
            m.tbEnvios.setHandlers({});
            m.tbEnvios.post();
        }
        AbreTablaVacia(m.tbEnvAvisos);
        // Gives the notices table the shipment's key, so that the reset to blanks checked further
        // down is a visible change.
        m.tbEnvAvisos.setParams(
            {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000000001"_s}});
        if (c.filaPrevia) {
            // With the change log emptied afterwards, the row counts as one the shipment already
            // had and not as one just added.
            m.tbEnvAvisos.insertRows({{{u"B_REM_INCI_EMAIL"_s, true}, {u"B_DES_INCI_EMAIL"_s, true}}}, false);
            m.tbEnvAvisos.clearChanges();
        }
        const QString casilla = c.remitente ? u"B_REM_ALTA_EMAIL"_s : u"B_DES_ALTA_EMAIL"_s;
        QStringList vista;
        // Written against the base dialog so the same step serves both windows. What it sees is
        // copied out, because the window is gone by the time the values are compared.
        const auto paso = [&](DialogoAvisos& w) {
            vista = {w.windowTitle(), w.NomMenu(), w.CaptionMenu(), w.pnDatos->isEnabled() ? u"enabled"_s : u"disabled"_s};
            if (c.editable)
                w.casilla(u"chbdbAltaEmail"_s)->click();
        };
        if (c.remitente) {
            AvisosEnvioAlMostrar<TfEnviosAvisosRem> al(fEnviosAvisosRem, paso);
            f.avisos.AbreAvisosRemitente();
            EXPECT_EQ(al.mostrada, 1);
        } else {
            AvisosEnvioAlMostrar<TfEnviosAvisosDes> al(fEnviosAvisosDes, paso);
            f.avisos.AbreAvisosDestinatario();
            EXPECT_EQ(al.mostrada, 1);
        }
        // Closing must also reset the global pointers, or the next opening would start from a
        // stale window.
        EXPECT_EQ(fEnviosAvisosRem, nullptr);
        EXPECT_EQ(fEnviosAvisosDes, nullptr);
        EXPECT_EQ(vista, (QStringList{c.remitente ? u"Avisos remitente"_s : u"Avisos destinatario"_s, u"bbtnEnviosAge"_s, u"Envíos"_s,
                                      c.editable ? u"enabled"_s : u"disabled"_s}));
        EXPECT_EQ(f.iconos, 1);
        MemTable& avisos = m.tbEnvAvisos;
        if (c.filaPrevia) {
            ASSERT_EQ(avisos.recordCount(), 1) << "the shipment's own row stays";
            // The click turns the flag on when editing. When browsing there is no click and the
            // row keeps it off.
            EXPECT_EQ(avisos.value(casilla).toBool(), c.editable);
            EXPECT_TRUE(avisos.value(u"B_REM_INCI_EMAIL"_s).toBool());
        } else if (c.editable) {
            // The new row is still being inserted and not posted: it waits for the shipment to be
            // saved.
            EXPECT_EQ(avisos.state(), MemTable::State::Insert) << "kept for the shipment's save";
            EXPECT_TRUE(avisos.value(casilla).toBool());
        } else {
            // The appended row must leave no trace: no record, no logged change that a later save
            // would send, and the key parameters back to a single blank.
            EXPECT_EQ(avisos.state(), MemTable::State::Browse);
            EXPECT_TRUE(avisos.isEmpty());
            EXPECT_FALSE(avisos.hasChanges());
            for (const QString& clave : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s})
                EXPECT_EQ(avisos.param(clave).value_or(core::Variant()), core::Variant(u" "_s)) << clave.toStdString();
        }
        // Ends a row still being inserted, because the next case opens the same table again.
        avisos.cancel();
    }
}

// On an extra destination the recipient window shows that destination's flags and lists, and the
// shipment's notices are left alone.
TEST(AvisosRegistroTest, TheRecipientWindowOfAnExtraDestinationShowsThatRow)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editing" : "browsing");
        AvisosRegistroFormulario f(m);
        f.destinosMultiples = true;
        f.pnEnvioFecha.setEnabled(editable);
        AbreTablaVacia(m.tbEnvios);
        m.tbEnvios.append();
        AbreTablaVacia(m.tbEnvAvisos);
        // This number differs from those of both destinations, so the text in the window shows
        // which row it was bound to.
        m.tbEnvAvisos.insertRows({{{u"B_DES_ALTA_SMS"_s, true}, {u"V_DES_MOVILES"_s, u"600000001"_s}}}, false);
        AbreTablaVacia(m.tbEnvDestinos);
        m.tbEnvDestinos.setHandlers({});
        m.tbEnvDestinos.insertRows({{{u"B_DES_INCI_SMS"_s, true}, {u"V_DES_MOVILES"_s, u"600000002"_s}},
                                    {{u"B_DES_REP_EMAIL"_s, true}, {u"V_DES_MOVILES"_s, u"600000003"_s}}},
                                   false);
        // Makes the first destination the current one. The window must then show its INCI flag and
        // 600000002, and nothing of the second row.
        m.tbEnvDestinos.first();
        QStringList marcadas;
        QString moviles;
        AvisosEnvioAlMostrar<TfEnviosAvisosDes> al(fEnviosAvisosDes, [&](TfEnviosAvisosDes& w) {
            for (widgets::CheckBox* c : w.findChildren<widgets::CheckBox*>())
                if (c->isChecked())
                    marcadas.append(c->objectName());
            moviles = w.cdbeMoviles->text();
        });
        f.avisos.AbreAvisosDestinatario();
        EXPECT_EQ(al.mostrada, 1);
        EXPECT_EQ(marcadas, QStringList{u"chbdbInciSms"_s});
        EXPECT_EQ(moviles, u"600000002"_s);
        // Neither table may gain or lose a row, in browsing included: dropping an appended notices
        // row must not reach the destinations.
        EXPECT_EQ(m.tbEnvAvisos.recordCount(), 1);
        EXPECT_EQ(m.tbEnvAvisos.value(u"V_DES_MOVILES"_s), core::Variant(u"600000001"_s));
        EXPECT_EQ(m.tbEnvDestinos.recordCount(), 2);
    }
}

// Without a shown shipment no window opens; emptying the notices drops every row unlogged.
TEST(AvisosRegistroTest, NoWindowWithoutAShipmentAndEmptyingDropsEveryRowUnlogged)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    AvisosRegistroFormulario f(m);
    // Two ways of having no shipment: the table closed, and the table open with no row in it.
    for (const bool abierta : {false, true}) {
        SCOPED_TRACE(abierta ? "no shipment row" : "shipments closed");
        m.tbEnvios.close();
        if (abierta)
            AbreTablaVacia(m.tbEnvios);
        // Both guards exist before the calls. With no window there is no event loop to fire their
        // timers, so both counts stay at 0 and no refresh is due.
        AvisosEnvioAlMostrar<TfEnviosAvisosRem> rem(fEnviosAvisosRem, [](TfEnviosAvisosRem&) {});
        AvisosEnvioAlMostrar<TfEnviosAvisosDes> des(fEnviosAvisosDes, [](TfEnviosAvisosDes&) {});
        f.avisos.AbreAvisosRemitente();
        f.avisos.AbreAvisosDestinatario();
        EXPECT_EQ(rem.mostrada + des.mostrada, 0);
    }
    EXPECT_EQ(f.iconos, 0);

    AbreTablaVacia(m.tbEnvAvisos);
    m.tbEnvAvisos.setParams({{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000000001"_s}});
    m.tbEnvAvisos.insertRows({{{u"B_REM_ALTA_SMS"_s, true}}, {{u"B_REM_INCI_SMS"_s, true}}}, false);
    m.tbEnvAvisos.clearChanges();
    // A third row is left half entered on top of the two stored ones, so emptying has to deal with
    // a pending insert as well as with stored records.
    m.tbEnvAvisos.append();
    m.tbEnvAvisos.setValue(u"V_COD_AGE_CARGO"_s, core::Variant::null()); // a row its posting checks refuse
    f.avisos.VaciaTablaAvisos();
    EXPECT_TRUE(m.tbEnvAvisos.isEmpty());
    EXPECT_EQ(m.tbEnvAvisos.state(), MemTable::State::Browse);
    EXPECT_FALSE(m.tbEnvAvisos.hasChanges());
    for (const QString& clave : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s})
        EXPECT_EQ(m.tbEnvAvisos.param(clave).value_or(core::Variant()), core::Variant(u" "_s)) << clave.toStdString();
    EXPECT_EQ(f.iconos, 1);
}

// The sender's notices are empty only with no list and no sender flag, on a row being inserted too.
TEST(AvisosRegistroTest, SenderNoticesAreEmptyWithoutListsOrSenderFlags)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    AvisosRegistroFormulario f(m);
    struct Case {
        const char* name;
        QString campo;
        core::Variant valor;
        bool vacios;
    };
    // The last two cases are the telling ones: data of the recipient alone still leaves the
    // sender's notices empty.
    const Case cases[] = {
        {"nothing set", {}, {}, true},
        {"the sender's mobiles", u"V_REM_MOVILES"_s, u"600000001"_s, false},
        {"the sender's e-mails", u"V_REM_DIR_EMAILS"_s, u"a@example.com"_s, false},
        {"a sender flag", u"B_REM_TRANSITO_EMAIL"_s, true, false},
        {"a recipient flag only", u"B_DES_ALTA_SMS"_s, true, true},
        {"the recipient's mobiles only", u"V_DES_MOVILES"_s, u"600000002"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AbreTablaVacia(m.tbEnvAvisos);
        m.tbEnvAvisos.append();
        // The first case names no field and leaves the new row as it was appended.
        if (!c.campo.isEmpty())
            m.tbEnvAvisos.setValue(c.campo, c.valor);
        // Asked while the row is still being inserted, so the answer has to come from its pending
        // values.
        EXPECT_EQ(f.avisos.AvisosRemitenteVacios(), c.vacios);
        m.tbEnvAvisos.cancel();
    }
}
