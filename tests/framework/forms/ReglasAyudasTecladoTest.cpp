/*
 * Checks the rules that attach key help texts to the controls of a window. A rule pairs a kind of
 * selection and some names with a list of text entries; Componentes resolves the names to objects
 * of the form, and Aplica gives those objects the joined text. The first test looks at the
 * selection alone, the second runs the whole path through the form's own CargaAyudasTeclado. Both
 * use one small window whose nesting separates controls placed directly on a panel from deeper
 * ones.
 */
#include "framework/forms/ReglasAyudasTeclado.h"

#include "framework/forms/TfFormBase.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Seleccion = ReglasAyudasTeclado::Seleccion;

namespace {

// Rules hold pointers to these strings, so they are kept at namespace scope and outlive the rules
// that refer to them.
const core::ResString rsReglasUno("[F1] Uno");
const core::ResString rsReglasDos("[F2] Dos");
const core::ResString rsReglasTres("[F3] Tres");

// A small window: a panel with a text edit, a button edit and a check box, a nested panel with a
// text edit of its own, a button, a grid "grdLista" of two columns and a panel the form calls
// otherwise (pnOtro, known to the rules as pnAlias).
class VentanaReglasAyudas : public TfFormBase {
public:
    explicit VentanaReglasAyudas(QWidget* parent = nullptr) : TfFormBase(parent)
    {
        auto* contenido = new QWidget(this);
        pnDatos = nuevo<QWidget>(contenido, u"pnDatos"_s);
        nuevo<widgets::TextEdit>(pnDatos, u"edTexto"_s);
        nuevo<widgets::ButtonEdit>(pnDatos, u"bebBusca"_s);
        nuevo<QCheckBox>(pnDatos, u"chbMarca"_s);
        // edInterior sits one level below pnDatos. It shows that the panel selections stop at
        // direct children: they take pnInterior itself but not the edit inside it.
        auto* interior = nuevo<QWidget>(pnDatos, u"pnInterior"_s);
        nuevo<widgets::TextEdit>(interior, u"edInterior"_s);
        nuevo<QPushButton>(contenido, u"bCerrar"_s);
        // The object name and the alias differ, so a rule for pnAlias can find this panel through
        // the alias map alone.
        pnOtro = nuevo<QWidget>(contenido, u"pnOtro"_s);
        nuevo<QCheckBox>(pnOtro, u"chbOtra"_s);

        tabla.setFields(dataset::FieldDefParser::parse(u"V_COD t6; V_NOM t40"_s));
        auto* rejilla = nuevo<widgets::Grid>(contenido, u"grdLista"_s);
        // Created without a parent and handed to the grid by addLevel below.
        vista = new widgets::GridTableView;
        vista->setObjectName(u"tvLista"_s);
        vista->setTable(&tabla);
        vista->addColumn(u"tvListaCod"_s, u"V_COD"_s, u"Código"_s);
        vista->addColumn(u"tvListaNom"_s, u"V_NOM"_s, u"Nombre"_s);
        rejilla->addLevel(vista, u"grdListaLevel1"_s);
        setContenido(contenido);
    }

    // Has to be filled before Crea, because the help is loaded during creation; rules added later
    // would not be seen by that load.
    QList<ReglasAyudasTeclado::Regla> reglas;
    QWidget* pnDatos = nullptr;
    QWidget* pnOtro = nullptr;
    widgets::GridTableView* vista = nullptr;
    dataset::MemTable tabla;

protected:
    void CargaAyudasTeclado() override
    {
        TfFormBase::CargaAyudasTeclado();
        // Applied after the base class has loaded its own help. The alias map is built here, when
        // the constructor has already set pnOtro.
        ReglasAyudasTeclado::Aplica(*this, reglas, {{u"pnAlias"_s, pnOtro}});
    }

private:
    // Sets the object name along with the parent, as the rules and findChild look controls up by
    // that name.
    template <class W> W* nuevo(QWidget* padre, const QString& nombre)
    {
        auto* w = new W(padre);
        w->setObjectName(nombre);
        return w;
    }
};

// Sorted so that the comparison does not depend on the order in which the controls are found; the
// expected lists are therefore written in alphabetical order.
QStringList reglasAyudasNombres(const QList<QObject*>& componentes)
{
    QStringList nombres;
    for (const QObject* o : componentes)
        nombres.append(o->objectName());
    nombres.sort();
    return nombres;
}

} // namespace

// Each kind of selection, over named controls, the controls placed directly on a panel, a grid's
// columns, an alias and the "gr…" name of a "grd…" grid; a control the form lacks selects nothing.
TEST(ReglasAyudasTeclado, EachSelectionTakesItsControlsOfTheWindow)
{
    const std::unique_ptr<VentanaReglasAyudas> w(TfFormBase::Nuevo<VentanaReglasAyudas>());
    // Names that match nothing are dropped without an error: bCerrar, edInterior and edFalta give
    // the first two. TextosDe on pnDatos gives edTexto but not the button edit bebBusca, and
    // OtrosDe gives what is left there once the check box is taken out.
    const struct {
        const char* what;
        Seleccion seleccion;
        QStringList nombres;
        QStringList esperados;
    } casos[] = {
        {"named controls", Seleccion::Controles, {u"bCerrar"_s, u"edInterior"_s, u"edFalta"_s}, {u"bCerrar"_s, u"edInterior"_s}},
        {"text edits of a panel", Seleccion::TextosDe, {u"pnDatos"_s}, {u"edTexto"_s}},
        {"check boxes of a panel", Seleccion::MarcasDe, {u"pnDatos"_s}, {u"chbMarca"_s}},
        {"other controls of a panel", Seleccion::OtrosDe, {u"pnDatos"_s}, {u"bebBusca"_s, u"edTexto"_s, u"pnInterior"_s}},
        {"every control of a panel", Seleccion::HijosDe, {u"pnDatos"_s}, {u"bebBusca"_s, u"chbMarca"_s, u"edTexto"_s, u"pnInterior"_s}},
        {"a panel by its alias", Seleccion::MarcasDe, {u"pnAlias"_s}, {u"chbOtra"_s}},
        {"a grid's columns by the grid", Seleccion::ColumnasDe, {u"grdLista"_s}, {u"tvListaCod"_s, u"tvListaNom"_s}},
        {"a grid's columns by its view", Seleccion::ColumnasDe, {u"tvLista"_s}, {u"tvListaCod"_s, u"tvListaNom"_s}},
        {"a grd… grid by its gr… name", Seleccion::Controles, {u"grLista"_s}, {u"grdLista"_s}},
        {"a panel the form lacks", Seleccion::HijosDe, {u"pnFalta"_s}, {}},
        {"the columns of a control that is no grid", Seleccion::ColumnasDe, {u"bCerrar"_s}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        // The number and the text are fillers here, since the test compares the selected objects
        // and not their help.
        const ReglasAyudasTeclado::Regla regla{1, c.seleccion, c.nombres, {&rsReglasUno}};
        EXPECT_EQ(reglasAyudasNombres(ReglasAyudasTeclado::Componentes(regla, *w, {{u"pnAlias"_s, w->pnOtro}})), c.esperados);
    }
}

// A rule's text is its entries joined by ", "; a later rule replaces the text an earlier one gave,
// and a control no rule selects keeps none.
TEST(ReglasAyudasTeclado, ALaterRuleReplacesTheTextOfAnEarlierOne)
{
    // Built directly and created further down, which leaves room to set the rules in between.
    const auto w = std::make_unique<VentanaReglasAyudas>();
    // Rule 1 reaches the four direct children of pnDatos, and rule 2 then overwrites chbMarca and
    // adds bCerrar. Rule 3 goes to the columns of the grid, and rule 4 names a control that the
    // form does not have, which must not disturb the others.
    w->reglas = {
        {1, Seleccion::HijosDe, {u"pnDatos"_s}, {&rsReglasUno, &rsReglasDos}},
        {2, Seleccion::Controles, {u"chbMarca"_s, u"bCerrar"_s}, {&rsReglasTres}},
        {3, Seleccion::ColumnasDe, {u"grdLista"_s}, {&rsReglasDos}},
        {4, Seleccion::Controles, {u"edFalta"_s}, {&rsReglasUno}},
    };
    EXPECT_EQ(w->reglas[0].texto(), u"[F1] Uno, [F2] Dos"_s);
    w->Crea();
    const auto ayuda = [&](const QString& nombre) {
        const QObject* o = w->findChild<QObject*>(nombre);
        EXPECT_NE(o, nullptr) << nombre.toStdString();
        return w->AyudaTeclado(o);
    };
    // An empty QString means no help. edInterior has none because it is nested deeper, chbOtra
    // because no rule names its panel, and grdLista because ColumnasDe gives the text to the
    // columns and not to the grid.
    const std::pair<QString, QString> esperadas[] = {
        {u"edTexto"_s, u"[F1] Uno, [F2] Dos"_s}, {u"bebBusca"_s, u"[F1] Uno, [F2] Dos"_s}, {u"chbMarca"_s, u"[F3] Tres"_s},
        {u"bCerrar"_s, u"[F3] Tres"_s},          {u"edInterior"_s, QString()},           {u"chbOtra"_s, QString()},
        {u"grdLista"_s, QString()},
    };
    for (const auto& [nombre, texto] : esperadas) {
        SCOPED_TRACE(nombre.toStdString());
        EXPECT_EQ(ayuda(nombre), texto);
    }
    // The help is stored for the column objects themselves, so they are taken from the view.
    for (const widgets::GridColumn* c : w->vista->columns())
        EXPECT_EQ(w->AyudaTeclado(c), u"[F2] Dos"_s) << c->objectName().toStdString();
}
