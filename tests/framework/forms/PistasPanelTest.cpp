/*
 * Moves a pointer over a small window and checks when PistasPanel shows a hint, with what text and
 * for which pause. An area is described by the widgets that bound it, a function giving its text,
 * an optional condition and the widgets that receive the tooltip. The pause is static, shared by
 * all panels and tests, so the tests set it to a known value before they rely on a change. The
 * last test needs no pointer: it calls PistaAgencia, which looks a branch up in a table and sets
 * the tooltips itself.
 */
#include "framework/forms/PistasPanel.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/MueveRaton.h"

#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::mueveRaton;

namespace {

// A window holding an outer panel, a caption above and an inner panel with an agency's label, code
// and description edits; the edits and the inner panel disabled as in a shown shipment.
struct Ventana {
    Ventana()
    {
        auto* capa = new QVBoxLayout(&ventana);
        capa->addWidget(exterior);
        auto* c = new QVBoxLayout(exterior);
        c->setContentsMargins(10, 10, 10, 10);
        c->addWidget(titulo);
        c->addWidget(interior);
        auto* g = new QGridLayout(interior);
        g->setContentsMargins(15, 15, 15, 15);
        g->addWidget(etiqueta, 0, 0);
        g->addWidget(codigo, 0, 1);
        g->addWidget(descripcion, 0, 2);
        g->addWidget(otro, 1, 0, 1, 3);
        codigo->setEnabled(false);
        descripcion->setEnabled(false);
        interior->setEnabled(false);
        ventana.resize(500, 200);
        ventana.show();
        // Kept in a flag because a fatal assertion cannot be used in a constructor; the tests
        // assert it before they move the pointer.
        visible = QTest::qWaitForWindowExposed(&ventana);
    }
    // The tooltip belongs to the application, not to this window, so one left open could still be
    // visible in the next test.
    ~Ventana() { QToolTip::hideText(); }
    // The label bounds the area on the left, the description on the right and the code gives its
    // height. Both panels are listed to receive the tooltip. An empty activa means the area has no
    // condition.
    PistasPanel::Zona zona(std::function<QString()> texto, std::function<bool()> activa = {}) const
    {
        return {etiqueta, descripcion, codigo, std::move(texto), std::move(activa), {exterior, interior}};
    }
    QPoint en(const QWidget* w, QPoint p) const { return w->mapTo(&ventana, p); }

    // Declared before the pointers because members are initialised in order: the outer panel needs
    // the window as its parent, and the inner controls need their panel.
    QWidget ventana;
    QWidget* exterior = new QWidget(&ventana);
    QLabel* titulo = new QLabel(u"Agencias"_s, exterior);
    QWidget* interior = new QWidget(exterior);
    QLabel* etiqueta = new QLabel(u"Agencia"_s, interior);
    QLineEdit* codigo = new QLineEdit(interior);
    QLineEdit* descripcion = new QLineEdit(interior);
    QLineEdit* otro = new QLineEdit(interior);
    bool visible = false;
};

} // namespace

TEST(PistasPanel, APointerOverADisabledAreaShowsItsHintForTheLongPauseAndElsewhereTurnsHintsOff)
{
    Ventana v;
    ASSERT_TRUE(v.visible);
    // Measured in the outer panel through the disabled inner one.
    auto* pistas = new PistasPanel(v.exterior, {v.zona([] { return u"Tlf. 910\rFax 911"_s; })});
    // Starts from the short pause, so that finding the long one below proves the move over the
    // area set it.
    PistasPanel::setPausaOcultar(PistasPanel::PausaCorta);

    mueveRaton(v.ventana, *v.codigo);
    EXPECT_TRUE(pistas->Activa());
    EXPECT_EQ(PistasPanel::PausaOcultar(), PistasPanel::PausaLarga);
    EXPECT_TRUE(QToolTip::isVisible());
    // The area's text separates its lines with a carriage return, which is shown as a line feed.
    EXPECT_EQ(QToolTip::text(), u"Tlf. 910\nFax 911"_s);
    EXPECT_EQ(v.interior->toolTip(), u"Tlf. 910\nFax 911"_s);
    EXPECT_EQ(v.exterior->toolTip(), u"Tlf. 910\nFax 911"_s);

    // Inside the label's left edge and the description's right edge, within the code's height.
    const int alto = v.codigo->height() / 2;
    // The left edge itself is outside and the next pixel inside; on the right, width - 1 is inside
    // and width is outside. The first two points take x from the label but y from the middle of
    // the code, so that only the horizontal bound decides.
    const struct {
        QPoint punto;
        bool dentro;
        const char* donde;
    } casos[] = {
        {v.en(v.etiqueta, {0, 0}) + QPoint(0, v.codigo->mapTo(v.etiqueta->parentWidget(), QPoint(0, alto)).y() - v.etiqueta->y()), false,
         "the label's left edge"},
        {v.en(v.etiqueta, {1, 0}) + QPoint(0, v.codigo->mapTo(v.etiqueta->parentWidget(), QPoint(0, alto)).y() - v.etiqueta->y()), true,
         "one pixel inside"},
        {v.en(v.descripcion, {v.descripcion->width() - 1, alto}), true, "the description's last pixel"},
        {v.en(v.descripcion, {v.descripcion->width(), alto}), false, "past the description"},
        {v.en(v.codigo, {2, 0}), false, "the code's top edge"},
        {v.en(v.otro, v.otro->rect().center()), false, "the row below"},
        {v.en(v.titulo, v.titulo->rect().center()), false, "the caption above"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.donde);
        // Goes back to the code first, so each case starts with the hint on and a point outside
        // must turn it off.
        mueveRaton(v.ventana, *v.codigo);
        mueveRaton(v.ventana, c.punto);
        EXPECT_EQ(pistas->Activa(), c.dentro);
        EXPECT_EQ(PistasPanel::PausaOcultar(), c.dentro ? PistasPanel::PausaLarga : PistasPanel::PausaCorta);
        if (c.dentro) {
            EXPECT_TRUE(QToolTip::isVisible());
        }
    }
}

TEST(PistasPanel, AnAreaWhoseConditionFailsShowsNothingAndTheFirstAreaWins)
{
    Ventana v;
    ASSERT_TRUE(v.visible);
    bool condicion = false;
    // Both areas cover the same place, so only their order and the first one's condition decide
    // which text is shown.
    auto* pistas = new PistasPanel(v.interior, {v.zona([] { return u"primera"_s; }, [&condicion] { return condicion; }),
                                                v.zona([] { return u"segunda"_s; })});
    mueveRaton(v.ventana, *v.descripcion);
    EXPECT_EQ(pistas->Pista(), u"segunda"_s);
    condicion = true;
    // The condition is captured by reference and must be asked again on this move, although the
    // pointer goes to the same control.
    mueveRaton(v.ventana, *v.descripcion);
    EXPECT_EQ(pistas->Pista(), u"primera"_s);
    EXPECT_EQ(QToolTip::text(), u"primera"_s);
}

TEST(PistasPanel, ABranchHintGivesThePhoneAndFaxOnTwoLinesToEveryControlAndAnUnknownBranchNone)
{
    const auto abre = [](dataset::MemTable& t, const QString& campos) {
        t.setFields(dataset::FieldDefParser::parse(campos));
        t.setFetchEnabled(false);
        t.setLogChanges(false);
        t.open();
    };
    dataset::MemTable agencias;
    abre(agencias, u"V_COD t6; V_NOM t60; V_TLF t15; V_FAX t15"_s);
    // One branch has both numbers, one only a fax and one neither, to show that a missing number
    // leaves its line in place with just the caption.
    agencias.insertRows({{{u"V_COD"_s, u"000007"_s}, {u"V_TLF"_s, u"910700700"_s}, {u"V_FAX"_s, u"910700701"_s}},
                         {{u"V_COD"_s, u"000021"_s}, {u"V_FAX"_s, u"910210021"_s}},
                         {{u"V_COD"_s, u"000012"_s}}},
                        false);
    // A branch table without the phone columns still gives the two lines.
    dataset::MemTable sinTelefonos;
    abre(sinTelefonos, u"V_COD t6"_s);
    sinTelefonos.insertRows({{{u"V_COD"_s, u"000007"_s}}}, false);
    // Has the columns but is never opened, so a lookup in it must give an empty hint.
    dataset::MemTable cerrada;
    cerrada.setFields(dataset::FieldDefParser::parse(u"V_COD t6; V_TLF t15; V_FAX t15"_s));

    Ventana v;
    const QList<QWidget*> controles{v.etiqueta, v.codigo, v.descripcion};
    // Saved here and put back at the end, since the pause outlives this test.
    const int pausaPrevia = PistasPanel::PausaOcultar();
    // What decides is finding the branch, not having a number: 000012 gives both captions and the
    // long pause, while 999999 and an empty code give an empty text and the short one.
    const struct {
        const dataset::MemTable* tabla;
        const char* agencia;
        const char* pista;
        int pausa;
    } casos[] = {
        {&agencias, "000007", "Tlf. 910700700\rFax 910700701", PistasPanel::PausaLarga},
        {&agencias, "000021", "Tlf. \rFax 910210021", PistasPanel::PausaLarga},
        {&agencias, "000012", "Tlf. \rFax ", PistasPanel::PausaLarga},
        {&agencias, "999999", "", PistasPanel::PausaCorta},
        {&agencias, "", "", PistasPanel::PausaCorta},
        {&sinTelefonos, "000007", "Tlf. \rFax ", PistasPanel::PausaLarga},
        {&cerrada, "000007", "", PistasPanel::PausaCorta},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.agencia);
        // Sets the opposite of the expected pause, so the check below passes only if the call
        // itself changed it.
        PistasPanel::setPausaOcultar(c.pausa == PistasPanel::PausaLarga ? PistasPanel::PausaCorta : PistasPanel::PausaLarga);
        const QString pista = QString::fromLatin1(c.pista);
        EXPECT_EQ(PistasPanel::PistaAgencia(*c.tabla, QString::fromLatin1(c.agencia), controles), pista);
        EXPECT_EQ(PistasPanel::PausaOcultar(), c.pausa);
        // For a branch not found the expected tooltip is empty, so the text left by the case
        // before must be cleared.
        for (QWidget* w : controles)
            EXPECT_EQ(w->toolTip(), PistasPanel::TextoMostrado(pista));
        EXPECT_TRUE(v.otro->toolTip().isEmpty()) << "only the controls given";
    }
    PistasPanel::setPausaOcultar(pausaPrevia);
}
