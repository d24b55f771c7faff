/*
 * Drives the return buttons of the shipment form: the return label, the return pickup and the jump
 * to the associated shipment. DevolucionesFixture starts a demo server with two seeded shipments,
 * loads the delivered state codes and opens the form with abre(); a test then presses a button by
 * its name through Comandos(). What came of it is read from the server's call log, the recorded
 * message boxes, the recorded dialogs or the pickup double. The recorded dialogs are static and
 * shared between tests, so the fixture empties them at both ends.
 */
#include "shipments/DevolucionesEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/CargasPestanasEnvio.h"
#include "shipments/TfEnvios.h"
#include "tests/shipments/DialogoRegistrado.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

#include <optional>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Shipment 0000001090 with the recipient's e-mail list and last state, and 0000001091, its
// return (associated to it by V_ASOCIADO_RET).
QString devolucionesSemilla(const QString& emails, const QString& ultimoEstado)
{
    // The two shipments differ only in number and association. The return's V_ASOCIADO_RET joins
    // the key of its source into one string: 000001, 000001 and 0000001090 give
    // 0000010000010000001090.
    QString seed;
    for (const auto& [albaran, asociado] : {std::pair{u"0000001090"_s, QString()}, {u"0000001091"_s, u"0000010000010000001090"_s}})
        seed += u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_COD_AGE_DES=000002\tV_COD_USU_ALTA=DEMO"
                u"\tV_COD_AGE_ALTA=000001\tI_DOC=1\tI_PAQ=0\tI_BUL=1\tD_FECHA=2024-03-05T00:00:00\tB_ANULADO=0\tV_NOM_DES=Ferretería Ruiz"
                u"\tV_ASOCIADO_RET=%2\n"_s.arg(albaran, asociado);
    // Written for an empty list too, so that case has a notices row with a blank list rather than
    // no row.
    seed += u"row\tENV_AVISOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001090\tV_DES_DIR_EMAILS=%1\n"_s.arg(emails);
    // An empty ultimoEstado leaves the shipment without any state row.
    if (!ultimoEstado.isEmpty())
        seed += u"row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001090\tI_ID=1\tV_COD_TIPO_EST=%1"
                u"\tD_FEC_HORA_ALTA=2024-03-06T10:00:00\tV_COD_AGE_ALTA=000001\tB_ULT=1\n"_s.arg(ultimoEstado);
    return seed;
}

// The pickups folder as far as the return pickup goes: what it was opened with.
class RecogidaDevolucionVista : public AbridorRecogidas {
public:
    // The object registers its own address and keeps the handle as a member, so it has to exist
    // before the button is pressed.
    RecogidaDevolucionVista() { registro = core::registerOne<AbridorRecogidas*>(this); }
    void AbreRecogidas(const QString&, int, const QString&, int) override {}
    void RefrescaEstados() override {}
    bool AbreConfLocalRecogidas(const QString&, const QString&) override { return false; }
    void AbreRecogidaDevolucion(const QString& NomMenu, const QString&, const TStructEnvioARec& Envio) override
    {
        nomMenu = NomMenu;
        envio = Envio;
    }
    QString nomMenu;
    // Empty until the return pickup is opened, which lets a test tell a refusal from an opening
    // with blank data.
    std::optional<TStructEnvioARec> envio;
    core::Registration registro;
};

struct DevolucionesFixture {
    explicit DevolucionesFixture(const QString& emails = QString(), const QString& ultimoEstado = u"ENT"_s)
        : s(devolucionesSemilla(emails, ultimoEstado))
    {
        DialogoRegistrado::limpia();
        // The delivered states, read when the form is shown.
        MemTable& v = fcdmConsultas->tbConsVarGen;
        // The table is rebuilt as a local one: it has to be open and writable for the insert, and
        // goes back to read-only afterwards.
        v.close();
        DataModules::openLocal(v);
        v.setReadOnly(false);
        v.insertRows({{{u"V_NOM"_s, u"EstEntregado"_s}, {u"V_VALOR"_s, u"ENT"_s}},
                      {{u"V_NOM"_s, u"EstEntrRep"_s}, {u"V_VALOR"_s, u"ENR"_s}},
                      {{u"V_NOM"_s, u"EstEntrRepPar"_s}, {u"V_VALOR"_s, u"ENP"_s}}},
                     false);
        v.setReadOnly(true);
    }
    ~DevolucionesFixture() { DialogoRegistrado::limpia(); }
    // The form at the shipment, the return buttons shown (the customer logins' own).
    TfEnvios& abre(const QString& albaran = u"0000001090"_s)
    {
        TfEnvios& form = EnviosRegistrados::abre(albaran);
        for (const QString& b : {u"tbtnGenEtiqDev"_s, u"tbtnGenRecogida"_s}) {
            form.Boton(b)->setVisible(true);
            form.Boton(b)->setEnabled(true);
        }
        return form;
    }
    // Details of the calls to one server method, in call order; an empty list means it was not
    // called.
    QStringList notas(const QString& metodo) const
    {
        QStringList n;
        for (const auto& e : s.server->callLog())
            if (e.method == metodo)
                n << e.detail;
        return n;
    }

    testsupport::SesionActivaGuard sesion;
    OnDemoServer s;
    // Built from the client inside s, so it has to be declared after s.
    EnviosRegistrados registrados{s.d->client};
    MessageBoxRecorder boxes{QMessageBox::Ok};
};

} // namespace

TEST(DevolucionesEnvio, TheReturnLabelGoesByEMailOnlyToAWhollyValidListElseToTheLabelWindow)
{
    const core::Registration ventana = DialogoRegistrado::registra(DevolucionesEnvio::VentanaEtiqueta());
    struct Caso {
        const char16_t* emails;
        bool enviado;
    };
    // One address without an at sign, sin-arroba, is enough to turn the whole list down, the valid
    // one before it included.
    for (const Caso& c : {Caso{u"ana@ruiz.es;pedidos@ruiz.es", true}, Caso{u"ana@ruiz.es;sin-arroba", false}, Caso{u"", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.emails).toStdString());
        DevolucionesFixture f(QString::fromUtf16(c.emails));
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abre();
        // Emptied after the form is open, so that the counts below hold just what the button
        // opened.
        DialogoRegistrado::limpia();
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnGenEtiqDev"_s));
        if (c.enviado) {
            // The detail is two branch codes, the number and then the list, whose own semicolon
            // stays as it is.
            EXPECT_EQ(f.notas(u"EnviaEtiquetaDevolucion"_s), QStringList{u"000001;000001;0000001090;ana@ruiz.es;pedidos@ruiz.es"_s});
            EXPECT_EQ(f.boxes.texts(), QStringList{u"La etiqueta se ha enviado al email del destinatario correctamente."_s});
            EXPECT_TRUE(DialogoRegistrado::vistas.isEmpty());
        } else {
            EXPECT_TRUE(f.notas(u"EnviaEtiquetaDevolucion"_s).isEmpty()) << "nothing is sent";
            ASSERT_EQ(DialogoRegistrado::vistas.size(), 1);
            EXPECT_EQ(DialogoRegistrado::vistas[0].clase, u"TfGeneraEtiqDevEnvio"_s);
            EXPECT_EQ(DialogoRegistrado::vistas[0].tabla, &fcdmMantenimientos->tbEnvios);
            EXPECT_EQ(DialogoRegistrado::vistas[0].nomMenu, u"bbtnEnviosAge"_s);
        }
    }
}

TEST(DevolucionesEnvio, AReturnPickupNeedsTheDeliveredLastState)
{
    struct Caso {
        const char16_t* ultimo;
        bool abre;
    };
    // ENT and ENP are among the codes the fixture loads as delivered; TRA is not.
    for (const Caso& c : {Caso{u"ENT", true}, Caso{u"ENP", true}, Caso{u"TRA", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.ultimo).toStdString());
        DevolucionesFixture f(QString(), QString::fromUtf16(c.ultimo));
        ASSERT_TRUE(f.s.loggedIn);
        RecogidaDevolucionVista recogidas;
        TfEnvios& form = f.abre();
        // The pickup looks at the last state in tbEnvEstados, so the states are loaded before the
        // press.
        form.CargasPestanas().CargaEstadosEnvio();
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnGenRecogida"_s));
        if (c.abre) {
            ASSERT_TRUE(recogidas.envio) << f.boxes.texts().join(u'|').toStdString() << " entregados: " << form.EstadosEntregado().join(u',').toStdString();
            EXPECT_EQ(recogidas.nomMenu, u"bbtnEnviosAge"_s);
            EXPECT_EQ(recogidas.envio->V_COD_AGE_CARGO, u"000001"_s);
            EXPECT_EQ(recogidas.envio->V_ALBARAN_DEV, u"0000001090"_s);
            EXPECT_EQ(recogidas.envio->V_NOM_DES, u"Ferretería Ruiz"_s);
            EXPECT_TRUE(f.boxes.boxes().isEmpty()) << f.boxes.texts().join(u'|').toStdString();
        } else {
            EXPECT_FALSE(recogidas.envio);
            EXPECT_EQ(f.boxes.texts(), QStringList{u"Para solicitar la recogida el estado debe ser entregado"_s});
        }
    }
}

TEST(DevolucionesEnvio, AReturnPickupOfAShipmentWhoseStatesAreClosedIsRefused)
{
    DevolucionesFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    RecogidaDevolucionVista recogidas;
    TfEnvios& form = f.abre();
    // The seeded last state is ENT, which would do; the closed table alone causes the refusal.
    fcdmMantenimientos->tbEnvEstados.close();
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnGenRecogida"_s));
    EXPECT_FALSE(recogidas.envio);
    EXPECT_EQ(f.boxes.texts(), QStringList{u"Para solicitar la recogida el estado debe ser entregado"_s});
}

TEST(DevolucionesEnvio, TheAssociatedShipmentIsTheReturnsSourceOrTheSourcesReturn)
{
    DevolucionesFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre(u"0000001091"_s);
    // 0000001091 names its source in V_ASOCIADO_RET. On the way back 0000001090 has that field
    // blank, so its return is found as the row that names it.
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerEnvioAsoc"_s));
    EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), u"0000001090"_s) << "the return shows its source";
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerEnvioAsoc"_s));
    EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), u"0000001091"_s) << "the source finds its return";

    TfEnvios& otro = EnviosRegistrados::abre(u"0000001003"_s);
    // Cleared so that the list below holds just the message of this press.
    f.boxes.clear();
    EXPECT_TRUE(otro.Comandos().pulsa(u"tbtnVerEnvioAsoc"_s));
    EXPECT_EQ(f.boxes.texts(), QStringList{u"No se encuentra ningún envío asociado"_s});
    EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), u"0000001003"_s);
}
