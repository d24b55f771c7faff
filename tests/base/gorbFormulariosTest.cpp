/*
 * Exercises helpers for forms on real widgets, tables and folders built inside each test. Enabling
 * and disabling is followed through the marks left in the widgets' Tag property, and closing in
 * bulk through pointers that turn null when a window is destroyed. The main form is shared by the
 * whole process, so the test that replaces it must put the old one back.
 */
#include "base/gorbFormularios.h"

#include "base/gorbvisual.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/TempDir.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

// A property that was never set reads as 0, so 0 means that the widget carries no mark.
int tagOf(const QWidget* w)
{
    return w->property("Tag").toInt();
}

// A window that closing in bulk leaves open.
class Notice : public QWidget, public KeptOnBulkClose {
public:
    bool cleared = false;
    void clearAction() override { cleared = true; }
};

} // namespace

TEST(gorbFormularios, HabilitaControlesKeepsDisabledWhatWasDisabled)
{
    QWidget form;
    auto* panel = new QFrame(&form);
    auto* a = new QLineEdit(panel);
    auto* b = new QLineEdit(panel);
    b->setEnabled(false);
    auto* group = new QGroupBox(panel);
    auto* c = new QCheckBox(group);
    auto* help = new QLabel(panel);
    QPixmap icon(16, 16);
    icon.fill(Qt::blue);
    help->setPixmap(icon);
    help->setProperty("Tag", 105);

    HabilitaControles(panel, false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(tagOf(a), -1);
    EXPECT_EQ(tagOf(b), -2);
    EXPECT_EQ(tagOf(group), -1);
    // The mark -1 means switched off by the call and -2 means already off. Qt disables children
    // along with their parent, so the check box must be judged by its own state; otherwise the
    // disabled group would make it look like a -2.
    EXPECT_EQ(tagOf(c), -1);
    EXPECT_TRUE(help->isEnabled());
    EXPECT_EQ(tagOf(help), 105);

    // A second disabling changes nothing.
    HabilitaControles(panel, false);
    EXPECT_EQ(tagOf(b), -2);
    // If the second call marked the widgets afresh, this one would be found disabled and get -2,
    // and the enabling below would leave it off.
    EXPECT_EQ(tagOf(a), -1);

    HabilitaControles(panel, true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(group->isEnabled());
    EXPECT_TRUE(c->isEnabled());
    EXPECT_EQ(tagOf(a), 0);
    EXPECT_EQ(tagOf(b), 0);
    EXPECT_EQ(tagOf(c), 0);
}

TEST(gorbFormularios, CierraFormulariosLeavesTheMainWindowNoticesAndTheKeptOnes)
{
    QWidget* saved = mainForm();
    QWidget main;
    main.show();
    setMainForm(&main);
    QPointer<QWidget> a = new QWidget;
    QPointer<QWidget> b = new QWidget;
    QPointer<QWidget> invisible = new QWidget;
    auto* notice = new Notice;
    a->show();
    b->show();
    notice->show();
    CierraFormularios({b.data()});
    // The pointer is null without any event loop having run, so the window is destroyed within the
    // call, not by a deferred deletion.
    EXPECT_TRUE(a.isNull());
    EXPECT_FALSE(b.isNull());
    EXPECT_FALSE(invisible.isNull());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->cleared);
    EXPECT_TRUE(main.isVisible());
    CierraFormularios({});
    EXPECT_TRUE(b.isNull());
    // The window set above lives on the stack, so the shared pointer must be put back before it
    // goes out of scope.
    setMainForm(saved);
    delete invisible.data();
    delete notice;
}

TEST(gorbFormularios, PositionsInTheWindowAddTheParentsButNotTheWindow)
{
    QWidget form;
    form.move(300, 200);
    auto* panel = new QFrame(&form);
    panel->move(10, 20);
    auto* inner = new QFrame(panel);
    inner->move(5, 7);
    auto* edit = new QLineEdit(inner);
    edit->move(1, 2);
    // The offsets add up as 1 + 5 + 10 = 16, and below as 2 + 7 + 20 = 29; the 300 and 200 of the
    // window stay out.
    EXPECT_EQ(IzquierdaEnFormulario(edit), 16);
    EXPECT_EQ(ArribaEnFormulario(edit), 29);
    EXPECT_EQ(IzquierdaEnFormulario(panel), 10);
}

TEST(gorbFormularios, ClonaTablaMemoriaCopiesTheDefinitionWithoutRows)
{
    dataset::MemTable source;
    source.setLogicalName(QStringLiteral("ENVIOS"));
    source.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6 KR; F_IMPORTE r default \"0\" label \"Importe\"")));
    source.setReadOnly(false);
    source.setLogChanges(false);
    source.setParam(QStringLiteral("AddSQL"), QStringLiteral(" where 1=1"));
    source.open();
    source.append();
    source.setValue(QStringLiteral("V_COD"), QStringLiteral("000001"));
    source.post();
    // The copy has the application as parent and is also held here. Deleting it early is fine,
    // because a QObject leaves its parent's list when destroyed.
    std::unique_ptr<dataset::MemTable> copy(ClonaTablaMemoria(source));
    EXPECT_EQ(copy->parent(), QCoreApplication::instance());
    EXPECT_EQ(copy->logicalName(), QStringLiteral("ENVIOS"));
    EXPECT_FALSE(copy->logChanges());
    EXPECT_EQ(copy->declaredFields(), source.fields());
    EXPECT_EQ(copy->params().size(), 1);
    EXPECT_FALSE(copy->isActive());
    copy->open();
    EXPECT_EQ(copy->recordCount(), 0);
}

TEST(gorbFormularios, ListaIdiomasStartsWithTheDefaultLanguage)
{
    testsupport::TempDir dir;
    EXPECT_EQ(ListaIdiomas(dir.file(QStringLiteral("locale"))), QStringList{QStringLiteral("es_ES_def")});
    dir.write(QStringLiteral("locale/pt_PT/LC_MESSAGES/default.mo"), "x");
    dir.write(QStringLiteral("locale/en_GB/LC_MESSAGES/default.mo"), "x");
    // A language counts through its default.mo, so fr_FR is left out. pt_PT is written before
    // en_GB but listed after it, which shows the sorting behind the default entry.
    dir.write(QStringLiteral("locale/fr_FR/LC_MESSAGES/otro.mo"), "x");
    EXPECT_EQ(ListaIdiomas(dir.file(QStringLiteral("locale"))),
              (QStringList{QStringLiteral("es_ES_def"), QStringLiteral("en_GB"), QStringLiteral("pt_PT")}));
}
