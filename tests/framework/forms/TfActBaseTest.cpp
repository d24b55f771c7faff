// The incident action dialog over a second, made-up kind of record on local tables: the
// addressee's branches and the write rights from the entity's fields, and the incidents' scroll
// parked while an action opens a new incident.
#include "framework/forms/TfActBase.h"

#include "EditFormsSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// A thing with a charge branch and a keeper branch, its incidents handed over.
class TfCosaAct : public TfActBase {
public:
    // The first string comes back as the object name and the second as the text of lbCodAge. The
    // list names the branch fields whose values FiltroAgencias() joins with OR, in this order.
    explicit TfCosaAct(QWidget* parent = nullptr)
        : TfActBase({u"fCosaAct"_s, u"Encargado"_s, u"V_COD_AGE_GUARDA"_s, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_GUARDA"_s}}, parent)
    {
        // Called from this constructor's body, where virtual calls already reach the overrides
        // below. From the base constructor they would not. Both table pointers are still null at
        // this point.
        CompletaControles();
    }
    QString FiltroTiposActuacion() override { return u"B_ACTIVA <> 0"_s; }

    // Neither table is owned. They stay null until abreCosa() sets them, and must outlive the
    // dialog.
    MemTable* cosa = nullptr;
    MemTable* incidencias = nullptr;

protected:
    // Gives an empty string while no record table is set, so it can be asked before abreCosa() has
    // filled the pointer.
    QString CampoRegistro(const QString& campo) const override { return cosa ? cosa->value(campo).toString() : QString(); }
    MemTable* TablaIncidencias() const override { return incidencias; }
    void AplicaTipoActuacion(bool) override {}
};

// Fills a table that works in memory only: one appended and posted row per element of filas. An
// empty element still adds a row, with no values set.
void tablaLocal(MemTable& t, const QString& campos, const QList<dataset::FieldValues>& filas)
{
    t.setFields(dataset::FieldDefParser::parse(campos));
    // Both switches are set before open(), so the rows below are the table's whole content and are
    // not kept as pending changes.
    t.setFetchEnabled(false);
    t.setLogChanges(false);
    t.open();
    for (const dataset::FieldValues& fila : filas) {
        t.append();
        for (const dataset::FieldValue& v : fila)
            t.setValue(v.fieldName, v.value);
        t.post();
    }
}

class TfActBaseTest : public EditFormsTest {
protected:
    TfActBaseTest()
    {
        instalaTeclado();
        addRight(u"mnCosaLE"_s, u"LE"_s);
        addRight(u"mnCosaLC"_s, u"LC"_s);
        // One row without values, because ponCosa() edits the current row and so needs one to
        // exist.
        tablaLocal(cosa, u"V_COD_AGE_CARGO t6; V_COD_AGE_GUARDA t6"_s, {{}});
        tablaLocal(incidencias, u"I_ID i"_s, {{{u"I_ID"_s, 1}}, {{u"I_ID"_s, 2}}});
        // The only action is addressed to branch 000123. Its CI_TIPO_ALTA of 2 is what the dialog
        // later shows as "Cliente".
        tablaLocal(actuaciones,
                   u"V_COD_AGE t6; LV_NOM_AGE t50; V_COD_TIPO_ACTU t4; V_DES_TIPO_ACTU t50; T_OBS t2000; B_INCL_EMAIL_CLI b; "
                   u"D_FEC_HORA_CONCERTADA dt; B_LEIDA b; D_FEC_HORA_LEIDA dt; V_COD_USU_LEIDA t10; LV_NOM_USU_LEIDA t50; "
                   u"D_FEC_HORA_ALTA dt; CV_COD_ALTA t10; V_NOM_ALTA t50; CI_TIPO_ALTA i"_s,
                   {{{u"V_COD_AGE"_s, u"000123"_s}, {u"CI_TIPO_ALTA"_s, 2}}});
    }
    // The dialog on the current action, shown as its opener shows it.
    std::unique_ptr<TfCosaAct> abreCosa(const QString& menu, bool generarSinIncidencia = false)
    {
        std::unique_ptr<TfCosaAct> form(TfFormBase::Nuevo<TfCosaAct>());
        // The overrides read these pointers, so they are set before the dialog gets its table and
        // mode, and well before it opens.
        form->cosa = &cosa;
        form->incidencias = &incidencias;
        form->setNomMenu(menu);
        form->setGenerarActuacionSinIncidencia(generarSinIncidencia);
        form->dsDADataSource()->setTable(&actuaciones);
        form->setModo(TModoDatos::moEdicion);
        // The dialog works on the row as it stands in the table, so the row is put in edit before
        // open().
        actuaciones.edit();
        form->open();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    void ponCosa(const QString& cargo, const QString& guarda)
    {
        cosa.edit();
        cosa.setValue(u"V_COD_AGE_CARGO"_s, cargo);
        cosa.setValue(u"V_COD_AGE_GUARDA"_s, guarda);
        cosa.post();
    }

    // As fixture members the tables outlive the dialogs, which are locals of each test.
    MemTable cosa;
    MemTable incidencias;
    MemTable actuaciones;
};

} // namespace

// With the menu right LE, a new action needs 000123 in one of the record's two branch fields,
// while accepting needs 000123 as the addressee. The two are independent: the keeper case may
// create but not accept, and the third case the reverse. With LC both are refused.
TEST_F(TfActBaseTest, TheEntitysBranchesGiveTheAddresseesAndTheWriteRights)
{
    MessageBoxRecorder boxes(QMessageBox::Yes);
    const struct {
        const char* name;
        const char16_t* menu;
        QString cargo, guarda, destinatario;
        QString agencias;
        bool nuevo, acepta;
    } casos[] = {
        {"charge branch, its own action", u"mnCosaLE", u"000123"_s, u"000999"_s, u"000123"_s,
         u"V_COD = '000123' OR V_COD = '000999'"_s, true, true},
        {"keeper branch, another's action", u"mnCosaLE", u"000777"_s, u"000123"_s, u"000777"_s,
         u"V_COD = '000777' OR V_COD = '000123'"_s, true, false},
        {"another branch, its own action", u"mnCosaLE", u"000777"_s, u"000888"_s, u"000123"_s,
         u"V_COD = '000777' OR V_COD = '000888'"_s, false, true},
        {"charge branch reading only", u"mnCosaLC", u"000123"_s, u"000999"_s, u"000123"_s,
         u"V_COD = '000123' OR V_COD = '000999'"_s, false, false},
        {"a quote in a code", u"mnCosaLE", u"00'1"_s, u"000999"_s, u"000123"_s, u"V_COD = '00''1' OR V_COD = '000999'"_s, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        ponCosa(c.cargo, c.guarda);
        actuaciones.edit();
        actuaciones.setValue(u"V_COD_AGE"_s, c.destinatario);
        // Posted first, since abreCosa() puts this same row in edit again and the dialog judges
        // its addressee.
        actuaciones.post();
        auto form = abreCosa(QString::fromUtf16(c.menu));
        EXPECT_EQ(form->objectName(), u"fCosaAct"_s);
        EXPECT_EQ(form->windowTitle(), u"Edición de actuaciones"_s);
        EXPECT_EQ(form->lbCodAge->text(), u"Encargado"_s);
        EXPECT_EQ(form->lbTipoAlta->text(), u"Cliente"_s);
        // The codes are quoted for a filter expression, so a quote inside one is doubled: 00'1
        // becomes '00''1'.
        EXPECT_EQ(form->FiltroAgencias(), c.agencias);
        QAction* nuevo = form->botonBarra(u"bbtnNuevo"_s);
        ASSERT_NE(nuevo, nullptr);
        EXPECT_EQ(nuevo->isEnabled(), c.nuevo);
        EXPECT_EQ(form->bAcepta()->isEnabled(), c.acepta);
        form->reject();
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(TfActBaseTest, AnActionOpeningAnIncidentParksTheIncidentsScrollUntilItCloses)
{
    MessageBoxRecorder boxes(QMessageBox::Yes);
    ponCosa(u"000123"_s, u"000999"_s);
    for (const bool generar : {false, true}) {
        SCOPED_TRACE(generar ? "a new incident" : "an existing incident");
        int llamadas = 0;
        // Set anew in each pass, so it counts into that pass's own counter.
        incidencias.setAfterScroll([&llamadas](MemTable&) { ++llamadas; });
        auto form = abreCosa(u"mnCosaLE"_s, generar);
        EXPECT_EQ(form->AnadirIncidencia(), generar);
        EXPECT_EQ(static_cast<bool>(incidencias.afterScroll()), !generar);
        EXPECT_EQ(form->barBotones()->isVisible(), !generar);
        // With the handler in place this gives one call. With it parked the count stays at 0, and
        // reject() then brings it to 1 by running the handler once.
        incidencias.last();
        const int alMoverse = llamadas;
        EXPECT_EQ(alMoverse, generar ? 0 : 1) << "the parked handler does not run";
        form->reject();
        EXPECT_FALSE(form->isVisible());
        ASSERT_TRUE(static_cast<bool>(incidencias.afterScroll())) << "handed back";
        EXPECT_EQ(llamadas, generar ? 1 : alMoverse) << "run once on the current incident when handed back";
        incidencias.first();
    }
}
