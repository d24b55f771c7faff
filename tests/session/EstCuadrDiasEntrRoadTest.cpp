// The delivery-days pivot by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Estadísticas",
// "Estadística de envíos agrupados por días de entrega" opens it; rows "Clientes age. usuario",
// "Porcentaje" off, the last week's transit typed in, F5 fills the pivot with the user's own
// customers by delivery days, without a share, and Esc closes the window. Table driven over a
// regional centre and an administrator, and F5 twice and Esc halfway. Any message box the road
// does not expect and any English text shown fails it.

#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/PivotField.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"
#include "reports/statistics/deliverydays/TfEstCuadrDiasEntr.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// Camino goes through to the close, F5Dos differs only by a second F5, and EscMitad leaves once
// the rows are chosen, before any F5 is sent.
enum class PasoCuadrDias { Camino, F5Dos, EscMitad };

// name becomes the last part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct CasoCuadrDias {
    const char* name;
    const char* usuario;
    PasoCuadrDias paso;
};

const CasoCuadrDias casosCuadrDias[] = {
    {"CentroRegional", "CR01", PasoCuadrDias::Camino},
    {"Administrador", "ADM01", PasoCuadrDias::Camino},
    {"F5DosVeces", "ADM01", PasoCuadrDias::F5Dos},
    {"EscAMitad", "CR01", PasoCuadrDias::EscMitad},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoCuadrDias; without it a failing case would be printed as raw bytes.
void PrintTo(const CasoCuadrDias& caso, std::ostream* os)
{
    *os << caso.name;
}

// Looked up afresh on each call, and null when no window of this type is registered, so callers
// must test the result before using it.
TfEstCuadrDiasEntr* cuadranteDias()
{
    return qobject_cast<TfEstCuadrDiasEntr*>(RegistroVentanas::global().instancia(u"TfEstCuadrDiasEntr"_s));
}

class EstCuadrDiasEntrRoad : public CaminoSesion<CasoCuadrDias> {
protected:
    // A failed ASSERT returns from the test body with the window still open; this closes it then.
    // After a normal end the lookup may give null, hence the test.
    void antesDeTerminar() override
    {
        if (TfEstCuadrDiasEntr* f = cuadranteDias())
            f->close();
    }
};

} // namespace

TEST_P(EstCuadrDiasEntrRoad, AClerkCountsTheOwnCustomersShipmentsByDeliveryDaysByKeys)
{
    const CasoCuadrDias& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfEstCuadrDiasEntr>(*w, u"Estadísticas"_s, {u"Estadística de envíos agrupados por días de entrega"_s},
                                               u"TfEstCuadrDiasEntr"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acEstCuadrDiasEntr"_s)->isChecked());

    // Rows "Clientes age. usuario", "Porcentaje" off.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgFilas0"_s, 80)) << road::focusedName().toStdString();
    // From button 0 the arrow needs three presses (1, 2, 3), hence the limit of 3. The next check
    // proves that the selection moved along with the focus.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgFilas3"_s, 3)) << road::focusedName().toStdString();
    ASSERT_EQ(f->Datos()->rgFilas->itemIndex(), 3);
    if (caso.paso == PasoCuadrDias::EscMitad) {
        road::key(Qt::Key_Escape);
        // The lambda asks the registry again instead of using f, since closing may hide the window
        // or destroy it; either one counts as closed.
        ASSERT_TRUE(road::waitFor([] { return !cuadranteDias() || !cuadranteDias()->isVisible(); })) << "Esc closes the window";
        EXPECT_FALSE(AccionPrincipal(u"acEstCuadrDiasEntr"_s)->isChecked());
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbPorc"_s, 80)) << road::focusedName().toStdString();
    // Space toggles the box, so the check below holds only if "Porcentaje" starts ticked.
    road::key(Qt::Key_Space);
    ASSERT_FALSE(f->Datos()->chbPorc->isChecked());

    // The last week's transit.
    const QString hoy = f->Fechas()->cdeDesde->lineEdit()->text();
    // Only the length of the text already in the field matters: 8 characters, as in 05/03/24, mean
    // a two-digit year, otherwise four digits are typed. On the 20th, dia(-8) gives the 12th and
    // dia(-1) the 19th, so today is left out.
    const auto dia = [&](int dias) { return QDate::currentDate().addDays(dias).toString(hoy.size() == 8 ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s); };
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
    road::typeOver(dia(-8));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 80)) << road::focusedName().toStdString();
    road::typeOver(dia(-1));
    road::key(Qt::Key_F5);
    // Sent with no wait for the first F5's result; both must end in the same filled pivot that the
    // checks below expect.
    if (caso.paso == PasoCuadrDias::F5Dos)
        road::key(Qt::Key_F5);
    // TablaActual() may still be null here, so the pointer is tested before isActive(). An active
    // table does not yet mean a filled pivot, which is waited for separately below.
    ASSERT_TRUE(road::waitFor([&] { return f->TablaActual() && f->TablaActual()->isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    // The table's name shows that row choice 3, the customers, decided what was fetched.
    EXPECT_EQ(f->TablaActual()->logicalName(), u"EST_CUADR_DIAS_ENTR_CLI"_s);
    widgets::PivotGrid* p = f->pgrdbEstBase();
    ASSERT_TRUE(road::waitFor([&] { return f->PivotConDatos(); })) << "the demo branch's customers of the week";
    EXPECT_FALSE(f->pgrdbEstBaseF_PORC->isVisible());
    QStringList celdas;
    for (int r = 0; r < p->rowCount(); ++r)
        for (int c = 0; c < p->columnCount(); ++c)
            celdas << p->cellText(r, c);
    EXPECT_FALSE(celdas.join(u' ').contains(u'%')) << "no share without \"Porcentaje\"";
    // "1,5" passes and "1.5" fails, but so would "1.234", a dot between thousands. The space used
    // in the join keeps digits of neighbouring cells from forming a match.
    EXPECT_FALSE(celdas.join(u' ').contains(QRegularExpression(u"\\d\\.\\d"_s))) << celdas.join(u' ').toStdString();
    // Only the "Administrador" row meets both conditions, so the picture is written once per run.
    // QByteArray makes the comparison one of text; two plain char pointers would compare
    // addresses.
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.paso == PasoCuadrDias::Camino
                                                                               && QByteArray(caso.usuario) == "ADM01") {
        QTest::qWait(300);
        const QRect r = f->frameGeometry();
        EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/delivery-days-pivot.png"_s));
    }

    cierraVentana(*f, u"TfEstCuadrDiasEntr"_s, u"acEstCuadrDiasEntr"_s);
    // This road announces no message box with expect(), so nothing may be left pending and no
    // problem may have been noted.
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, EstCuadrDiasEntrRoad, ::testing::ValuesIn(casosCuadrDias),
                         [](const ::testing::TestParamInfo<CasoCuadrDias>& info) { return std::string(info.param.name); });
