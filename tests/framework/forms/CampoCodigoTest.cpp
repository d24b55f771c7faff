/*
 * Checks a field made of a code edit and a description edit, in its two constructions: a header
 * field that also has a label, and a lookup field that is given a table, a window name and a
 * condition. The first test covers the widgets, their names and a second row sharing the label.
 * The others load the same three rows into a table of their own and check how a code becomes a
 * name, first through Describe and then through Exit. Their cases run in loops over one field, so
 * each pass writes both edits before the call it checks.
 */
#include "framework/forms/CampoCodigo.h"

#include "platform/widgets/ButtonEdit.h"
#include "tests/framework/forms/SampleForm.h"

#include <QtGui/QAction>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A lookup table of three branches, one of them inactive.
struct Agencias {
    Agencias()
    {
        tabla.setFields(dataset::FieldDefParser::parse(u"V_COD t6; V_NOM t60; B_ACTIVA b"_s));
        tabla.setFetchEnabled(false);
        tabla.setLogChanges(false);
        tabla.open();
        // The third row has B_ACTIVA false, so 000030 is found without a condition and missed
        // under "B_ACTIVA = True".
        tabla.insertRows({{{u"V_COD"_s, u"000007"_s}, {u"V_NOM"_s, u"Agencia Siete"_s}, {u"B_ACTIVA"_s, true}},
                          {{u"V_COD"_s, u"000021"_s}, {u"V_NOM"_s, u"Agencia Norte"_s}, {u"B_ACTIVA"_s, true}},
                          {{u"V_COD"_s, u"000030"_s}, {u"V_NOM"_s, u"Agencia cerrada"_s}, {u"B_ACTIVA"_s, false}}},
                         false);
    }
    dataset::MemTable tabla;
};

} // namespace

TEST(CampoCodigo, AHeaderFieldIsItsLabelCodeAndDescriptionNamedBySuffixAndEnabledTogether)
{
    QWidget dueno;
    auto* panel = new QWidget(&dueno);
    // The suffix CodAgeCargo gives the three object names: lbCodAgeCargo, bebdCodAgeCargo and
    // edCodAgeCargo.
    CampoCodigo campo(dueno, *panel, u"CodAgeCargo"_s, u"Ag. cargo"_s);
    ASSERT_TRUE(campo.etiqueta());
    EXPECT_EQ(campo.etiqueta()->objectName(), u"lbCodAgeCargo"_s);
    EXPECT_EQ(campo.etiqueta()->text(), u"Ag. cargo"_s);
    EXPECT_EQ(campo.codigo()->objectName(), u"bebdCodAgeCargo"_s);
    EXPECT_EQ(campo.descripcion()->objectName(), u"edCodAgeCargo"_s);
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(campo.codigo()->actions().size(), 1);
    EXPECT_EQ(campo.codigo()->actions().front()->toolTip(), u"Buscar"_s);
    EXPECT_TRUE(campo.descripcion()->isReadOnly());
    EXPECT_EQ(campo.descripcion()->focusPolicy(), Qt::NoFocus);
    for (QWidget* w : campo.controles())
        EXPECT_EQ(w->parentWidget(), panel) << w->objectName().toStdString();
    // List equality is ordered, so this also fixes the sequence label, code, description.
    EXPECT_EQ(campo.controles(), (QList<QWidget*>{campo.etiqueta(), campo.codigo(), campo.descripcion()}));
    EXPECT_FALSE(campo.fila()) << "the owner lays it out";
    EXPECT_FALSE(panel->layout());

    // The twin of another row: the same label, its own unnamed edits in the same panel.
    CampoCodigo* gemelo = campo.Gemelo();
    // With dueno as its QObject parent, the twin is deleted along with it and needs no delete
    // here.
    EXPECT_EQ(gemelo->parent(), &dueno);
    EXPECT_EQ(gemelo->etiqueta(), campo.etiqueta());
    EXPECT_NE(gemelo->codigo(), campo.codigo());
    EXPECT_TRUE(gemelo->codigo()->objectName().isEmpty());
    EXPECT_TRUE(gemelo->descripcion()->objectName().isEmpty());
    EXPECT_EQ(gemelo->codigo()->parentWidget(), panel);
    EXPECT_EQ(gemelo->codigo()->actions().front()->toolTip(), u"Buscar"_s);
    EXPECT_TRUE(gemelo->descripcion()->isReadOnly());
    EXPECT_EQ(gemelo->descripcion()->focusPolicy(), Qt::NoFocus);

    // True comes last so that campo ends enabled, which the check after the twin is disabled
    // relies on.
    for (const bool habilitado : {false, true}) {
        SCOPED_TRACE(habilitado);
        campo.setHabilitado(habilitado);
        for (QWidget* w : campo.controles())
            EXPECT_EQ(w->isEnabled(), habilitado) << w->objectName().toStdString();
        EXPECT_TRUE(gemelo->codigo()->isEnabled());
    }
    // Either field can switch the shared label, so its state follows the latest call: campo left
    // it on, and the twin now turns it off while campo's own code edit stays on.
    gemelo->setHabilitado(false);
    EXPECT_FALSE(campo.etiqueta()->isEnabled()) << "the label is shared";
    EXPECT_TRUE(campo.codigo()->isEnabled());
}

TEST(CampoCodigo, DescribeShowsTheNameOfTheCodeUnderTheConditionAndNothingFromAClosedTable)
{
    Agencias a;
    QWidget dueno;
    CampoCodigo campo(dueno, dueno, u"CodAgeDes"_s, u"Agencia"_s);
    const struct {
        const char* codigo;
        const char* filtro;
        const char* nombre;
    } casos[] = {
        {"000007", "", "Agencia Siete"},
        {"000021", "B_ACTIVA = True", "Agencia Norte"},
        {"000030", "", "Agencia cerrada"},
        {"000030", "B_ACTIVA = True", ""},
        {"999999", "", ""},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.filtro);
        // The old text makes an empty result meaningful: it shows that Describe cleared the
        // description and did not merely leave it alone.
        campo.descripcion()->setText(u"anterior"_s);
        campo.codigo()->setText(QString::fromLatin1(c.codigo));
        campo.Describe(a.tabla, u"V_NOM"_s, QString::fromLatin1(c.filtro));
        EXPECT_EQ(campo.descripcion()->text(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(campo.codigo()->text(), QString::fromLatin1(c.codigo)) << "the code stays";
        // The table serves all the cases, so a filter left by the 000021 case could hide 000030
        // from the next one, which expects "Agencia cerrada".
        EXPECT_FALSE(a.tabla.isFiltered()) << "the table's filter is put back";
    }
    // This code was found in the first case, so the empty description below can only come from the
    // table being closed.
    campo.codigo()->setText(u"000007"_s);
    campo.descripcion()->setText(u"anterior"_s);
    a.tabla.close();
    campo.Describe(a.tabla, u"V_NOM"_s);
    EXPECT_TRUE(campo.descripcion()->text().isEmpty());
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the test that needs the fixture gets
// a suite name of its own.
class CampoCodigoBusqueda : public FormsTest {};

TEST_F(CampoCodigoBusqueda, ALookupFieldLooksTheChangedCodeUpWhenLeftAndEmptiesBothForAnUnknownOne)
{
    Agencias a;
    TfMuestra form;
    auto* panel = new QWidget(&form);
    // Captured by reference and read when the condition is asked for, so each case can change it
    // without building a new field. It is declared before campo and therefore outlives it.
    QString filtro;
    CampoCodigo campo(form, *panel, u"beCodAge"_s, u"edCodAge"_s, u"Buscar agencia"_s, [&]() -> dataset::MemTable& { return a.tabla; },
                      u"TfManConsAgencias"_s, [&] { return filtro; });
    campo.setCampoDescripcion(u"V_NOM"_s);
    EXPECT_EQ(campo.codigo()->objectName(), u"beCodAge"_s);
    EXPECT_EQ(campo.descripcion()->objectName(), u"edCodAge"_s);
    EXPECT_FALSE(campo.etiqueta());
    EXPECT_EQ(campo.controles(), (QList<QWidget*>{campo.codigo(), campo.descripcion()}));
    ASSERT_TRUE(campo.fila());
    EXPECT_EQ(campo.fila()->count(), 2);
    // The row is the caller's to lay out, as the scanning windows do.
    (new QVBoxLayout(panel))->addLayout(campo.fila());
    EXPECT_EQ(campo.codigo()->actions().front()->toolTip(), u"Buscar agencia"_s);
    // The second case expects the spaces around 000021 to be trimmed from the edit. In the last
    // one the code equals the text held on entry, so no lookup happens and the description keeps
    // "anterior".
    const struct {
        const char* escrito;
        const char* contenido; // the text when the edit was entered
        const char* filtro;
        const char* codigo;
        const char* nombre;
    } casos[] = {
        {"000007", "", "", "000007", "Agencia Siete"},
        {" 000021 ", "", "", "000021", "Agencia Norte"},
        {"000030", "", "B_ACTIVA = True", "", ""},
        {"999999", "", "", "", ""},
        {"000007", "000007", "", "000007", "anterior"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        filtro = QString::fromLatin1(c.filtro);
        // Has to be set before Exit, which treats the code as changed only when it differs from
        // this text.
        form.setStrContenido(QString::fromLatin1(c.contenido));
        campo.descripcion()->setText(u"anterior"_s);
        campo.codigo()->setText(QString::fromLatin1(c.escrito));
        campo.Exit();
        EXPECT_EQ(campo.codigo()->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(campo.descripcion()->text(), QString::fromUtf8(c.nombre));
    }
}
