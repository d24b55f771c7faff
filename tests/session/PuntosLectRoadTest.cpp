// The reading points' sheet as a clerk prints it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused widget.
// "Trazabilidad", "Impresión de puntos de lectura" lists the branch's tracking points; the group
// "MUE" typed narrows them and "Imprimir" previews the docks' sheet; the administrator prints every
// point. The bad input that matters: no point ticked. Any message box the road does not expect
// and any English text fails it.

#include "distribution/prints/TfImprPuntosLect.h"
#include "base/FicherosLocales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/widgets/CheckList.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// What the clerk does before printing: narrow by group, leave the ticks as the window opens with
// them, or clear them.
enum class PasoPuntos { Grupo, Todos, Ninguno };

struct CasoPuntos {
    const char* name;
    PasoPuntos paso;
    const char* usuario = "DEMO";
};

// The names end up in the names of the tests, so they must be unique and hold only letters, digits
// or underscores.
const CasoPuntos casosPuntos[] = {
    {"GrupoMuelles", PasoPuntos::Grupo},
    {"AdministradorTodos", PasoPuntos::Todos, "ADM01"},
    {"NingunPunto", PasoPuntos::Ninguno},
};

// GoogleTest finds this through the namespace of CasoPuntos, so it has to stay beside the type;
// without it a failure would show the bytes of the struct.
void PrintTo(const CasoPuntos& caso, std::ostream* os)
{
    *os << caso.name;
}

class PuntosLectRoad : public CaminoSesion<CasoPuntos> {
protected:
    // A failed ASSERT leaves the test before its Escape, so the window can still be open here. The
    // registry is asked again because there may be no instance left.
    void antesDeTerminar() override
    {
        if (QWidget* f = RegistroVentanas::global().instancia(u"TfImprPuntosLect"_s))
            f->close();
    }
};

} // namespace

// The steps up to the open window are common to the cases, as are the closing ones; only the
// switch differs. The menu action is checked while the window is open and unchecked once it has
// closed.
TEST_P(PuntosLectRoad, AClerkPrintsTheReadingPointsByKeys)
{
    const CasoPuntos& caso = GetParam();
    // The workstation's label printer is set, as the sheet asks for one.
    setDirectorioAplicacion(m_dir.path());
    QFile ini(FicheroConfiguracionLocal());
    // QFile creates no missing folders, so the path is made before the file is opened.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Impresion]\r\nImpresora=PDF\r\n");
    // Closing flushes the text to disk before the program starts.
    ini.close();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Trazabilidad"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Impresión de puntos de lectura"_s}));
    ASSERT_TRUE(road::waitFor([] {
        QWidget* f = RegistroVentanas::global().instancia(u"TfImprPuntosLect"_s);
        return f && f->isVisible();
    })) << m_watch.problems().join(u'\n').toStdString();
    auto* f = qobject_cast<TfImprPuntosLect*>(RegistroVentanas::global().instancia(u"TfImprPuntosLect"_s));
    ASSERT_TRUE(road::activate(*f));
    EXPECT_TRUE(AccionPrincipal(u"acImprPuntoLect"_s)->isChecked());

    // The keys sit in an inner lambda because ASSERT_TRUE can only return from a void function,
    // while the outer one has to give back the printed text. A failure inside ends the inner
    // lambda and is still recorded.
    const auto imprime = [this](const QString& pdf) {
        return testsupport::textoImpreso(m_dir.file(pdf), [] {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s, 20)) << road::focusedName().toStdString();
            road::key(Qt::Key_Space);
        });
    };
    switch (caso.paso) {
    case PasoPuntos::Grupo: {
        EXPECT_EQ(f->PunLect.lista->codes(), (QStringList{u"PL0001"_s, u"PL0003"_s, u"PL0008"_s}));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodGrupo"_s, 20));
        road::type(u"MUE"_s);
        // Leaving the field applies the group. The list is compared straight away, without a wait,
        // so the narrowing has to be complete when the key returns: PL0003 drops out of the three.
        road::key(Qt::Key_Tab);
        EXPECT_EQ(f->PunLect.lista->codes(), (QStringList{u"PL0001"_s, u"PL0008"_s}));
        const std::optional<QString> texto = imprime(u"muelles.pdf"_s);
        // No value and an empty text are kept apart: the first skips the checks of the text, the
        // second fails the test.
        if (texto) {
            ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            EXPECT_TRUE(texto->contains(u"Muelle de llegada"_s)) << texto->toStdString();
            EXPECT_TRUE(texto->contains(u"Almacén de reparto"_s));
            // Shows that the group narrows the printed sheet as well as the list on screen.
            EXPECT_FALSE(texto->contains(u"Cinta de clasificación"_s)) << "another group";
        }
        break;
    }
    case PasoPuntos::Todos: {
        // No tick is touched first, so the sheet comes from the points as ticked when the window
        // opens.
        const std::optional<QString> texto = imprime(u"todos.pdf"_s);
        if (texto) {
            ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            testsupport::esperaEnTexto(*texto, {u"Muelle de llegada"_s, u"Muelle norte"_s, u"Control de supervisor"_s});
        }
        break;
    }
    case PasoPuntos::Ninguno: {
        // One Space is enough because the points start ticked.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodos"_s, 20));
        road::key(Qt::Key_Space);
        // Announced before printing, since the box comes up while the keys of imprime are still
        // being handled.
        m_watch.expect(u"Seleccione al menos un punto de lectura"_s, QMessageBox::Ok);
        const std::optional<QString> texto = imprime(u"ninguno.pdf"_s);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the message showed";
        EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
        break;
    }
    }
    // The preview or the message box may have taken the activation, and Escape goes to the focused
    // widget.
    ASSERT_TRUE(road::activate(*f));
    road::key(Qt::Key_Escape);
    // Looked up afresh on each try, as closing may destroy the window; gone and hidden both count
    // as closed.
    EXPECT_TRUE(road::waitFor([] {
        QWidget* v = RegistroVentanas::global().instancia(u"TfImprPuntosLect"_s);
        return !v || !v->isVisible();
    }));
    EXPECT_FALSE(AccionPrincipal(u"acImprPuntoLect"_s)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Casos, PuntosLectRoad, ::testing::ValuesIn(casosPuntos),
                         [](const ::testing::TestParamInfo<CasoPuntos>& info) { return std::string(info.param.name); });
