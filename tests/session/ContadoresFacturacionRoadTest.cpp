// The invoicing counters by keyboard alone, on velda-server --demo --demo-lookups: as DEMO, from
// the main window's "Útiles" to "Contadores de facturación", a value typed over the counter
// "FACTURAS" in the grid, and the window opened again shows what the server keeps. Table driven
// over its ways of leaving: F12 stores the value, Esc after typing stores nothing, and over the values
// the grid refuses (letters, a number past 64 bits): F12 shows the message and keeps the window, Esc
// then leaves it and nothing is stored. The branch's read-only clerk CON01, whose profile grants
// neither window, finds neither "Contadores de facturación" nor "Servicios" in its menus. Any
// message box the road does not expect and any English text fails it.

#include "data/TfcdmSincFactu.h"
#include "invoicing/services/TfContadores.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class CierreContadores { F12, Esc };

struct CasoContadores {
    const char* name;
    const char* tecleado;
    CierreContadores cierre;
    // The value stored afterwards; null: the one stored before.
    const char* guardado;
    // The message F12 shows, the window kept open; null: none, F12 closes it.
    const char* mensaje = nullptr;
    const char* usuario = "DEMO";
    // The menus offer the window to the user's profile.
    bool ofrecido = true;
};

const CasoContadores casosContadores[] = {
    {"F12Guarda", "4321", CierreContadores::F12, "4321"},
    {"EscTrasTeclear", "4321", CierreContadores::Esc, nullptr},
    {"Letras", "12a", CierreContadores::F12, nullptr, "No se pudo convertir a valor numérico"},
    {"MasDe64Bits", "9223372036854775808", CierreContadores::F12, nullptr, "No se pudo convertir a valor numérico"},
    {"ConsultaSinDerecho", "", CierreContadores::Esc, nullptr, nullptr, "CON01", false},
};

void PrintTo(const CasoContadores& caso, std::ostream* os)
{
    *os << caso.name;
}

// The counter's value in the invoicing module's table.
QString valorContador(const QString& nombre)
{
    const dataset::MemTable& t = fcdmSincFactu->tbContadores;
    for (int i = 0; t.isActive() && i < t.recordCount(); ++i)
        if (t.valueAt(i, t.fieldIndex(u"V_NOM"_s)).toString() == nombre)
            return t.valueAt(i, t.fieldIndex(u"I_VALOR"_s)).toString();
    return u"<none>"_s;
}

// Every title of the main menu bar and every entry of its menus, walked by F10, Right and Down.
QStringList entradasMenuPrincipal()
{
    QStringList entradas;
    QTest::keyClick(testsupport::destinoTeclas(), Qt::Key_F10);
    const QString primero = testsupport::tituloSeleccionado();
    for (int i = 0; i < 40 && !testsupport::tituloSeleccionado().isEmpty(); ++i) {
        const QString titulo = testsupport::tituloSeleccionado();
        if (i > 0 && titulo == primero)
            break;
        entradas << titulo;
        QTest::keyClick(testsupport::destinoTeclas(), Qt::Key_Down);
        if (QMenu* menu = testsupport::menuAbierto()) {
            for (qsizetype j = 0; j < menu->actions().size(); ++j) {
                QTest::keyClick(menu, Qt::Key_Down);
                if (menu->activeAction() && menu->activeAction()->isEnabled() && !entradas.contains(menu->activeAction()->text()))
                    entradas << menu->activeAction()->text();
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        }
        QTest::keyClick(testsupport::destinoTeclas(), Qt::Key_Right);
    }
    QTest::keyClick(testsupport::destinoTeclas(), Qt::Key_Escape);
    return entradas;
}

class ContadoresFacturacionRoad : public CaminoSesion<CasoContadores> {
protected:
    // The menu opens the dialog; the step runs in it, which then closes (Esc when still shown).
    QString abre(TfMainClient& w, const std::function<void(TfContadores&)>& paso)
    {
        auto hecho = std::make_shared<bool>(false);
        auto valor = std::make_shared<QString>();
        road::onNextModal([=](QWidget& ventana) {
            auto* f = qobject_cast<TfContadores*>(&ventana);
            ASSERT_NE(f, nullptr) << ventana.objectName().toStdString();
            EXPECT_EQ(f->windowTitle(), u"Contadores de facturación"_s);
            *valor = valorContador(u"FACTURAS"_s);
            paso(*f);
            if (f->isVisible())
                road::key(Qt::Key_Escape);
            *hecho = true;
        });
        EXPECT_TRUE(road::activate(w));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Útiles"_s), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu({u"Contadores de facturación"_s}));
        EXPECT_TRUE(road::waitFor([hecho] { return *hecho && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        return *valor;
    }

    // Down the grid to the counter's row, Right to its value, the text typed over it.
    static void teclea(TfContadores& f, const QString& texto)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvContadores"_s, 10)) << road::focusedName().toStdString();
        widgets::GridTableView& rejilla = *f.tvContadores();
        const dataset::MemTable& t = *rejilla.table();
        for (int i = 0; i < 5 && t.value(u"V_NOM"_s).toString() != u"FACTURAS"; ++i)
            road::key(Qt::Key_Down);
        ASSERT_EQ(t.value(u"V_NOM"_s).toString(), u"FACTURAS"_s);
        for (int i = 0; i < 5 && !(rejilla.focusedColumn() && rejilla.focusedColumn()->fieldName() == u"I_VALOR"); ++i)
            road::key(Qt::Key_Right);
        ASSERT_EQ(rejilla.focusedColumn()->fieldName(), u"I_VALOR"_s);
        road::type(texto);
    }
};

} // namespace

TEST_P(ContadoresFacturacionRoad, TheBranchSetsAnInvoicingCounterAndFindsItStored)
{
    const CasoContadores& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    if (!caso.ofrecido) {
        ASSERT_TRUE(road::activate(*w));
        const QStringList entradas = entradasMenuPrincipal();
        EXPECT_TRUE(entradas.contains(u"Útiles"_s)) << entradas.join(u", "_s).toStdString();
        EXPECT_FALSE(entradas.contains(u"Contadores de facturación"_s)) << "the profile grants no counters";
        EXPECT_FALSE(entradas.contains(u"Servicios"_s)) << "no services for staff";
        EXPECT_FALSE(entradas.contains(u"Servicios locales"_s));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Útiles"_s), nullptr);
        EXPECT_FALSE(testsupport::eligeEnMenu({u"Contadores de facturación"_s}));
        QTest::keyClick(testsupport::destinoTeclas(), Qt::Key_Escape);
        QTest::keyClick(testsupport::destinoTeclas(), Qt::Key_Escape);
        EXPECT_FALSE(QApplication::activeModalWidget()) << "nothing opened";
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    const QString antes = abre(*w, [](TfContadores&) {});
    EXPECT_NE(antes, u"<none>"_s) << "the branch's counter is shown";
    abre(*w, [&](TfContadores& f) {
        teclea(f, QString::fromLatin1(caso.tecleado));
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.guardado) {
            QTest::qWait(300);
            const QRect r = f.frameGeometry();
            EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/counters.png"_s));
        }
        if (caso.mensaje)
            m_watch.expect(QString::fromUtf8(caso.mensaje), QMessageBox::Ok);
        road::key(caso.cierre == CierreContadores::F12 ? Qt::Key_F12 : Qt::Key_Escape);
        if (caso.guardado) {
            EXPECT_TRUE(road::waitFor([&f] { return !f.isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
        }
        if (caso.mensaje) {
            EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }))
                << m_watch.problems().join(u'\n').toStdString();
            EXPECT_TRUE(f.isVisible()) << "the refused value keeps the window";
            // Esc leaves: the one on the editor still open and the one on the window.
            for (int i = 0; i < 2 && f.isVisible(); ++i)
                road::key(Qt::Key_Escape);
            EXPECT_FALSE(f.isVisible()) << road::focusedName().toStdString();
        }
    });

    // Opened again: what the server keeps.
    EXPECT_EQ(abre(*w, [](TfContadores&) {}), caso.guardado ? QString::fromLatin1(caso.guardado) : antes);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ContadoresFacturacionRoad, ::testing::ValuesIn(casosContadores),
                         [](const ::testing::TestParamInfo<CasoContadores>& info) { return std::string(info.param.name); });
