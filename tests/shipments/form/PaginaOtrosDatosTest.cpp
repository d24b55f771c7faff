/*
 * Checks the other-data page on local tables, without the form or a server: the tracking address
 * it builds from a template, the command that copies it, and the rules that show, enable or leave
 * its tab. The fixture stores the template before it creates the page and adds a first tab for the
 * page to fall back to. Tests change the shipment row or the shared cancelled and editing flags,
 * then call the page's method that reacts to them.
 */
#include "shipments/form/PaginaOtrosDatos.h"

#include "data/TableOperations.h"
#include "platform/core/DateTime.h"
#include "tests/shipments/ContextoSinHost.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using envios::PaginaOtrosDatos;

namespace {

// The other-data page alone, after a first tab standing for the shipment's own, over local tables:
// the shown shipment and the general variables with the tracking address's template.
struct OtrosDatosSolo : ContextoSinHost {
    OtrosDatosSolo()
    {
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.CodAgencia = u"000001"_s;
        MemTable& variables = dm.consultas.tbConsVarGen;
        DataModules::openLocal(variables);
        variables.setReadOnly(false);
        AnadeSinRegistrar(variables, {u"V_NOM"_s, u"V_VALOR"_s},
                          {u"URLDetSegEnv"_s, u"https://seguimiento.velda.example/det?id={GUID}&f={FECHA}"_s});
        DataModules::openLocal(dm.mantenimientos.tbEnvios);
        paginas.addTab(&envioPropio, u"Envío"_s);
        // The call-back is how the page sends the user away from itself: it makes the first tab
        // current. The page belongs to the tab widget, so the pointer kept here does not own it.
        pagina = new PaginaOtrosDatos(contexto, {[this] { paginas.setCurrentWidget(&envioPropio); }}, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
    }

    // The table is closed and reopened so that the new row is the one shipment in it. The default
    // destination, 000002, differs from the session's 000001, which keeps the tab visible under
    // the destination rule.
    void muestra(const QString& guid, QDate fecha, const QString& destino = u"000002"_s)
    {
        MemTable& envios = dm.mantenimientos.tbEnvios;
        envios.close();
        DataModules::openLocal(envios);
        AnadeSinRegistrar(envios, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_DES"_s, u"U_GUID"_s, u"D_FECHA"_s},
                          {u"000001"_s, destino, guid, core::Variant(core::DateTime::fromDate(fecha))});
    }
    QLineEdit* url() const { return pagina->findChild<QLineEdit*>(QString::fromUtf16(PaginaOtrosDatos::Url)); }
    QWidget* panel() const { return pagina->findChild<QWidget*>(QString::fromUtf16(PaginaOtrosDatos::Panel)); }
    bool habilitada() const { return paginas.isTabEnabled(paginas.indexOf(pagina)); }

    // Being a member of the derived fixture, it is destroyed before the inherited tab widget and
    // detaches itself; otherwise its parent would try to delete it.
    QWidget envioPropio;
    PaginaOtrosDatos* pagina = nullptr;
};

} // namespace

TEST(PaginaOtrosDatos, ShownItFillsTheTrackingAddressFromTheTemplateAndEmptiesItWithoutAShipment)
{
    OtrosDatosSolo p;
    ASSERT_TRUE(p.url() && p.panel());
    EXPECT_FALSE(p.panel()->isEnabled());
    p.muestra(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7});
    p.pagina->Muestra();
    // The braces of the identifier are dropped and the date is written as day, month and two-digit
    // year with its slashes escaped: 7 March 2024 becomes 07%2F03%2F24.
    EXPECT_EQ(p.url()->text(), u"https://seguimiento.velda.example/det?id=1A2B3C4D-0000-4000-8000-00000000ABCD&f=07%2F03%2F24"_s);
    EXPECT_EQ(p.pagina->URLSeguimiento(), p.url()->text());
    EXPECT_TRUE(p.panel()->isEnabled());

    // The template is read once; another shipment's address is built on it again.
    p.dm.consultas.tbConsVarGen.close();
    p.muestra(u"{00000000-0000-4000-8000-000000000001}"_s, {2023, 12, 31});
    p.pagina->TrasMostrarEnvio();
    EXPECT_EQ(p.url()->text(), u"https://seguimiento.velda.example/det?id=00000000-0000-4000-8000-000000000001&f=31%2F12%2F23"_s);

    // With the shipment closed, the old address must be wiped and the panel disabled again, or the
    // previous shipment's address could still be copied.
    p.dm.mantenimientos.tbEnvios.close();
    p.pagina->Muestra();
    EXPECT_TRUE(p.url()->text().isEmpty());
    EXPECT_TRUE(p.pagina->URLSeguimiento().isEmpty());
    EXPECT_FALSE(p.panel()->isEnabled());
}

TEST(PaginaOtrosDatos, ItsCommandsCopyTheAddressAndOnlyANonEmptyOne)
{
    OtrosDatosSolo p;
    QClipboard* portapapeles = QGuiApplication::clipboard();
    // A known text is put on the clipboard first, so that copying nothing can be told from copying
    // an empty string.
    portapapeles->setText(u"anterior"_s);
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PaginaOtrosDatos::CopiarUrl)));
    EXPECT_EQ(portapapeles->text(), u"anterior"_s) << "an empty address copies nothing";
    EXPECT_TRUE(p.comandos.existe(QString::fromUtf16(PaginaOtrosDatos::IrUrl)));
    p.muestra(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7});
    p.pagina->Muestra();
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PaginaOtrosDatos::CopiarUrl)));
    EXPECT_EQ(portapapeles->text(), p.url()->text());
    // The clipboard is shared by the whole process, so the copied address is not left for later
    // tests.
    portapapeles->clear();
}

TEST(PaginaOtrosDatos, TheTabIsThereWhileTheDestinationIsAnotherBranchsAndACancelledShipmentLeavesIt)
{
    // A destination of 000001 is the session's own and hides the tab for branch and customer
    // logins. The same row under another login kind leaves the tab as it was, visible.
    const struct {
        const char* what;
        quint8 login;
        bool envio;
        const char16_t* destino;
        bool visible;
    } casos[] = {
        {"no shipment", LoginKind::Branch, false, u"", true},
        {"another branch's destination", LoginKind::Branch, true, u"000002", true},
        {"the session's destination", LoginKind::Branch, true, u"000001", false},
        {"a customer, the session's destination", LoginKind::Customer, true, u"000001", false},
        {"another login keeps the tab as it was", LoginKind::Other, true, u"000001", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        OtrosDatosSolo p;
        p.paginas.show();
        SesionActiva.TipoLogin = c.login;
        if (c.envio)
            p.muestra(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7}, QString::fromUtf16(c.destino));
        p.pagina->ConfiguraTabOtrosDatos();
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), c.visible);
    }

    OtrosDatosSolo p;
    p.paginas.show();
    p.muestra(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7});
    p.paginas.setCurrentWidget(p.pagina);
    p.envio.setAnulado(true);
    p.pagina->MarcaAnulado(true);
    // Marking the shipment cancelled while the page is current has two effects: the page calls the
    // fixture's call-back to go to the first tab, and its own tab is disabled.
    EXPECT_EQ(p.paginas.currentWidget(), &p.envioPropio);
    EXPECT_FALSE(p.habilitada());
    p.envio.setAnulado(false);
    p.pagina->MarcaAnulado(false);
    EXPECT_TRUE(p.habilitada());
    p.envio.setEditando(true);
    p.pagina->HabilitaPestana();
    EXPECT_FALSE(p.habilitada()) << "while the shipment is edited";
    p.envio.setEditando(false);
    p.pagina->HabilitaPestana();
    EXPECT_TRUE(p.habilitada());
    // Cancelled, the tab is left as soon as it becomes current.
    p.envio.setAnulado(true);
    // Only the flag was set, without MarcaAnulado, so the tab is still enabled and can become
    // current. The page must notice the change of tab itself and go back.
    p.paginas.setCurrentWidget(p.pagina);
    EXPECT_EQ(p.paginas.currentWidget(), &p.envioPropio);
}
