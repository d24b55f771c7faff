// The payment letters as a clerk prints them by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused widget.
// "Auxiliares", "Cartas de pago" opens the window modally; "Imprimir" previews the letters of the
// cheques paid out today, of the transfer with "Transferencia", of one cheque found by its number
// and digit, and, for the administrator with "Todas" and only "Anticipo", of the advances alone.
// The bad input that matters: a check digit of 7. Any message box the road does not expect and
// any English text fails it.

#include "distribution/prints/TfImprCartasPago.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoCartas { Talon, Transferencia, Busqueda, DigitoSiete, Anticipos };

struct CasoCartas {
    const char* name;
    PasoCartas paso;
    const char* usuario = "DEMO";
};

const CasoCartas casosCartas[] = {
    {"Talon", PasoCartas::Talon},
    {"Transferencia", PasoCartas::Transferencia},
    {"BusquedaDigitoSeis", PasoCartas::Busqueda},
    {"DigitoSiete", PasoCartas::DigitoSiete},
    {"AdministradorAnticipos", PasoCartas::Anticipos, "ADM01"},
};

void PrintTo(const CasoCartas& caso, std::ostream* os)
{
    *os << caso.name;
}

class CartasPagoRoad : public CaminoSesion<CasoCartas> {
protected:
    static bool tabA(const QString& nombre) { return road::keyUntil(Qt::Key_Tab, nombre, 40); }

    // The cheque's number and digit typed in the search mode.
    static void buscaTalon(const QString& numero, const QString& digito)
    {
        // The arrows choose among a group's radio buttons.
        ASSERT_TRUE(tabA(u"rbtnFiltro"_s));
        road::key(Qt::Key_Right);
        ASSERT_EQ(road::focusedName(), u"rbtnBusqueda"_s);
        ASSERT_TRUE(tabA(u"edNumero"_s));
        road::type(numero);
        ASSERT_TRUE(tabA(u"edControl"_s));
        road::type(digito);
    }

    void enLaVentana(TfImprCartasPago& f, const CasoCartas& caso);
};

void CartasPagoRoad::enLaVentana(TfImprCartasPago& f, const CasoCartas& caso)
{
    // Esc closes the window however the case ended.
    const auto cierra = qScopeGuard([&f] {
        if (road::activate(f))
            road::key(Qt::Key_Escape);
        if (f.isVisible())
            f.reject();
    });
    EXPECT_EQ(f.windowTitle(), u"Impresión de cartas de pago"_s);
    EXPECT_TRUE(AccionPrincipal(u"acImprCartasPago"_s)->isChecked());
    switch (caso.paso) {
    case PasoCartas::Talon: {
        const std::optional<QString> texto = imprimePorTeclado(u"talones.pdf"_s);
        if (texto) {
            ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            testsupport::esperaEnTexto(*texto, {u"Carta de pago por talón"_s, u"1234567-6"_s, u"0000000971"_s, u"0000000972"_s});
            EXPECT_FALSE(texto->contains(u"0000000973"_s)) << "the transfer";
        }
        break;
    }
    case PasoCartas::Transferencia: {
        ASSERT_TRUE(tabA(u"rbTalon"_s));
        road::key(Qt::Key_Right);
        EXPECT_TRUE(f.rbTransferencia->isChecked());
        const std::optional<QString> texto = imprimePorTeclado(u"transferencia.pdf"_s);
        if (texto) {
            ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            EXPECT_TRUE(texto->contains(u"Carta de pago por transferencia"_s));
            EXPECT_TRUE(texto->contains(u"0000000973"_s)) << texto->toStdString();
            EXPECT_FALSE(texto->contains(u"0000000971"_s));
        }
        break;
    }
    case PasoCartas::Busqueda: {
        buscaTalon(u"1234567"_s, u"6"_s);
        const std::optional<QString> texto = imprimePorTeclado(u"busqueda.pdf"_s);
        if (texto) {
            ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            EXPECT_TRUE(texto->contains(u"0000000971"_s)) << texto->toStdString();
            EXPECT_FALSE(texto->contains(u"0000000972"_s)) << "another cheque";
        }
        break;
    }
    case PasoCartas::DigitoSiete: {
        buscaTalon(u"1234567"_s, u"7"_s);
        m_watch.expect(u"El dígito de control del cheque no es válido"_s, QMessageBox::Ok);
        const std::optional<QString> texto = imprimePorTeclado(u"siete.pdf"_s);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the message showed";
        EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
        break;
    }
    case PasoCartas::Anticipos: {
        EXPECT_TRUE(f.AgeCar.todos->isChecked()) << "every branch";
        for (const QString& caja : {u"chbPorteDeb"_s, u"chbReembolso"_s, u"chbCobCliente"_s}) {
            ASSERT_TRUE(tabA(caja));
            road::key(Qt::Key_Space);
        }
        const std::optional<QString> texto = imprimePorTeclado(u"anticipos.pdf"_s);
        if (texto) {
            ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            EXPECT_TRUE(texto->contains(u"0000000972"_s)) << texto->toStdString();
            EXPECT_FALSE(texto->contains(u"0000000971"_s)) << "a cash on delivery";
        }
        break;
    }
    }
}

} // namespace

TEST_P(CartasPagoRoad, AClerkPrintsThePaymentLettersByKeys)
{
    const CasoCartas& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    bool visto = false;
    road::onNextModal([&](QWidget& ventana) {
        auto* f = qobject_cast<TfImprCartasPago*>(&ventana);
        ASSERT_NE(f, nullptr) << ventana.objectName().toStdString();
        visto = true;
        enLaVentana(*f, caso);
    });
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Auxiliares"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Cartas de pago"_s}));
    ASSERT_TRUE(road::waitFor([&] { return visto && !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_FALSE(AccionPrincipal(u"acImprCartasPago"_s)->isChecked()) << "closing unchecks the action";
}

INSTANTIATE_TEST_SUITE_P(Casos, CartasPagoRoad, ::testing::ValuesIn(casosCartas),
                         [](const ::testing::TestParamInfo<CasoCartas>& info) { return std::string(info.param.name); });
