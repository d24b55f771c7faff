/*
 * Drives the search panel from typed text to its outcome: a form opened, a list of results or a
 * message in the label. Two tests run it inside a main window on a seeded server, the third on a
 * bare panel whose search function is replaced by a lambda. Openers stands in for the real forms,
 * so what a search opens is read back from its list. Rows, heights and call counts carry over
 * between the steps of a test, so their order matters.
 */
#include "session/Buscador.h"

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/session/SessionSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace sessiontest;

namespace {

// The shipment and pickup forms' openers, noting what they were asked.
class Openers final : public AbridorEnvios, public AbridorRecogidas {
public:
    Openers()
    {
        // Registered once under each interface's pointer type, so shipment and pickup requests
        // both land in the same opened list, in the order they came.
        registrations += core::registerOne<AbridorEnvios*>(this);
        registrations += core::registerOne<AbridorRecogidas*>(this);
    }
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura, const QString& Pestana) override
    {
        // Four strings for a shipment against three for a pickup, so an entry also tells which
        // opener was called. The opening mode is not noted.
        opened.append(QStringList{AgeCargo, AgeOri, Albaran, Pestana});
    }
    QWidget* FormularioEnvios() const override { return nullptr; }
    void AbreRecogidas(const QString& CodRecogida, int Modo, const QString& Pestana, int) override
    {
        opened.append(QStringList{CodRecogida, QString::number(Modo), Pestana});
    }
    void RefrescaEstados() override {}
    bool AbreConfLocalRecogidas(const QString&, const QString&) override { return false; }
    QList<QStringList> opened;
    core::Registrations registrations;
};

QString buscadorSeed()
{
    // Codes are unique while the telephone and RECREF are shared, so the same data gives one
    // result or several: 0000000001 finds one shipment, 912345678 two, RECREF three pickups.
    return u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000001\tV_REF=REF0001\tV_TLF_DES=912345678\n"
           "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000002\tV_REF=REF0002\tV_TLF_DES=912345678\n"
           "row\tRECOGIDAS\tV_COD_AGE_CARGO=000001\tV_COD=R000000001\tV_REF=RECREF\n"
           "row\tRECOGIDAS\tV_COD_AGE_CARGO=000001\tV_COD=R000000002\tV_REF=RECREF\n"
           "row\tRECOGIDAS\tV_COD_AGE_CARGO=000001\tV_COD=R000000003\tV_REF=RECREF\n"_s;
}

// A logged-in main window on a server holding two shipments and three pickups.
struct OnSearch {
    OnSearch() : s(Session::seeded(buscadorSeed())), w(s.mainWindow()), b(*w.pnBuscador())
    {
        w.show();
        // The wait also ends when the session exits, so passing it does not prove the login
        // worked; the tests therefore assert that exits is empty before they search.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.BuscaConfUsuario() || !s.exits.isEmpty(); }, 30000));
    }
    ~OnSearch()
    {
        // The answer must be queued before close(), which may ask its question before it returns.
        boxes.queue(QMessageBox::Yes);
        w.close();
    }
    void search(const char* modo, const char* tipo, const QString& text)
    {
        // Both combos are set by their item data, not by caption or position; an unknown value
        // gives index -1 and leaves the combo with no selection.
        b.icbModo->setCurrentIndex(b.icbModo->findData(QString::fromLatin1(modo)));
        b.icbTipo->setCurrentIndex(b.icbTipo->findData(QString::fromLatin1(tipo)));
        b.edBuscar->setText(text);
        QTest::keyClick(b.edBuscar, Qt::Key_Return);
    }
    // The count runs over the whole call log, so a test compares it with a value taken before its
    // search.
    int searches() const { return int(s.calls().count(u"ConsultasService.BuscaEnvRec"_s)); }
    bool shown(const char* field) const { return b.grdResultadoMultiTV->columnByField(QString::fromLatin1(field))->isVisible(); }

    // Members are built in this order and destroyed in reverse: the openers are registered before
    // the session creates the window and outlive it, and w and b need s to exist first.
    Openers openers;
    Session s;
    TfMainClient& w;
    Buscador& b;
    MessageBoxRecorder boxes;
};

} // namespace

TEST(Buscador, TextsOfTheWrongLengthAreRefusedWithoutACall)
{
    OnSearch o;
    ASSERT_TRUE(o.s.exits.isEmpty());
    struct Case {
        const char* tipo;
        int length;
        bool searched;
    };
    // Lengths just below and at a limit: type 0 takes 10, 16, 23 or 24 characters but not 9 or 22,
    // type 1 starts at 5 and type 2 at 9.
    const QList<Case> cases = {{"0", 10, true},  {"0", 16, true}, {"0", 23, true}, {"0", 24, true}, {"0", 22, false},
                               {"0", 9, false},  {"1", 4, false}, {"1", 5, true},  {"2", 8, false}, {"2", 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.length));
        const int before = o.searches();
        // The blanks around the text must not count: 10 sevens arrive as 13 characters and are
        // still searched. No seeded row matches sevens, so an accepted text ends in "not found".
        o.search("E", c.tipo, u"  "_s + QString(c.length, u'7') + u" "_s);
        EXPECT_EQ(o.searches(), before + (c.searched ? 1 : 0));
        EXPECT_TRUE(o.b.lbBuscador->isVisible());
        EXPECT_EQ(o.b.lbBuscador->text(), c.searched ? u"Envío no encontrado"_s : u"Longitud del código inválido"_s);
    }
    // Five characters pass the length check for type 1, so this reaches the search and gets the
    // pickup wording of the message.
    o.search("R", "1", u"NADA1"_s);
    EXPECT_EQ(o.b.lbBuscador->text(), u"Recogida no encontrada"_s);

    const int before = o.searches();
    // Blanks alone count as no text: no call, and the label is hidden instead of complaining about
    // the length.
    o.search("E", "0", u"   "_s);
    EXPECT_EQ(o.searches(), before);
    EXPECT_FALSE(o.b.lbBuscador->isVisible());
    EXPECT_TRUE(o.openers.opened.isEmpty());
}

TEST(Buscador, OneResultOpensItAndSeveralAreListedInAPanelGrownOnce)
{
    OnSearch o;
    ASSERT_TRUE(o.s.exits.isEmpty());
    const int shrunk = o.b.height();
    EXPECT_EQ(o.b.Encogido(), Buscador::AltoResultados) << "shrunk at creation";

    o.search("E", "0", u"0000000001"_s);
    EXPECT_EQ(o.openers.opened, (QList<QStringList>{{u"000001"_s, u"000002"_s, u"0000000001"_s, u"tsEnvio"_s}}));
    EXPECT_FALSE(o.b.grdResultadoMulti->isVisible());
    EXPECT_TRUE(o.b.lbBuscador->text().isEmpty());

    // A second search type that matches both shipments, so nothing opens and the rows are listed.
    o.search("E", "2", u"912345678"_s);
    EXPECT_TRUE(o.b.grdResultadoMulti->isVisible());
    EXPECT_EQ(o.b.tbResultado.recordCount(), 2);
    EXPECT_TRUE(o.shown("V_ALBARAN"));
    EXPECT_TRUE(o.shown("V_COD_ENVIO"));
    EXPECT_FALSE(o.shown("V_COD_REC"));
    EXPECT_EQ(o.b.height(), shrunk + Buscador::AltoResultados);
    o.search("E", "2", u"912345678"_s);
    EXPECT_EQ(o.b.height(), shrunk + Buscador::AltoResultados) << "grown once";
    // Still the single entry from the first search; neither listing opened a form.
    EXPECT_EQ(o.openers.opened.size(), 1);

    o.search("R", "1", u"RECREF"_s);
    ASSERT_EQ(o.b.tbResultado.recordCount(), 3);
    EXPECT_TRUE(o.shown("V_COD_REC"));
    EXPECT_FALSE(o.shown("V_ALBARAN"));
    EXPECT_FALSE(o.shown("V_COD_ENVIO"));
    // The table keeps its shipment fields when it holds pickups; they are just empty, and their
    // columns hidden.
    EXPECT_TRUE(o.b.tbResultado.value(u"V_ALBARAN"_s).toString().isEmpty());
    // Records count from 1, so 2 is the middle one of the three pickups, which tells the current
    // row from the first or last.
    o.b.tbResultado.setRecNo(2);
    o.b.grdResultadoMultiCellDblClick();
    EXPECT_EQ(o.openers.opened.last(), (QStringList{u"R000000002"_s, u"0"_s, u"tsRecogida"_s}));

    // A lone result after a list hides the grid and must give back exactly the height that was
    // added, or the panel would drift with each search.
    o.search("R", "0", u"R000000003"_s);
    EXPECT_EQ(o.openers.opened.last(), (QStringList{u"R000000003"_s, u"0"_s, u"tsRecogida"_s}));
    EXPECT_FALSE(o.b.grdResultadoMulti->isVisible());
    EXPECT_EQ(o.b.height(), shrunk) << "shrunk again by the same amount";
}

TEST(Buscador, AnAnswerOfAnotherKindOpensNothing)
{
    Openers openers;
    Buscador b;
    b.setBusqueda([](const QString&, const QString&, const QString&) {
        // The inner ENVIO looks like a real result; only the root element differs, and that is
        // enough for it to be taken as no result.
        return u"<OTRO><ENVIO><V_COD_AGE_CARGO>000001</V_COD_AGE_CARGO></ENVIO></OTRO>"_s;
    });
    b.edBuscar->setText(u"0000000001"_s);
    b.bBuscarClick();
    EXPECT_TRUE(openers.opened.isEmpty());
    EXPECT_EQ(b.tbResultado.recordCount(), 0);
    EXPECT_EQ(b.lbBuscador->text(), u"Envío no encontrado"_s);

    // A failing call goes to the application's handler; the label stays hidden.
    b.setBusqueda([](const QString&, const QString&, const QString&) -> QString { throw std::runtime_error("sin servidor"); });
    // Created only now, so the one box counted below belongs to the failing call.
    MessageBoxRecorder boxes;
    b.bBuscar->click();
    EXPECT_FALSE(b.lbBuscador->isVisible());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(u"sin servidor"_s));
    EXPECT_TRUE(openers.opened.isEmpty());
}
