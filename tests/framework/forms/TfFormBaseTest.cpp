#include "framework/forms/TfFormBase.h"

#include "SampleForm.h"
#include "base/gorbvisual.h"
#include "data/ManejaTeclado.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/FormImageLists.h"
#include "framework/forms/FormStatusBar.h"
#include "framework/forms/appFicherosLocales.h"
#include "platform/core/IniFile.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/PivotGrid.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/Teclado.h"
#include "platform/core/Cp1252.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QAction>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using TfFormBaseTest = FormsTest;

std::unique_ptr<TfMuestra> makeForm()
{
    return std::unique_ptr<TfMuestra>(TfFormBase::Nuevo<TfMuestra>());
}

void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The control a focused inner part belongs to, by its name.
QString compositeName(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return {};
}

void focus(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w);
}

} // namespace

TEST_F(TfFormBaseTest, TheCreateAndShowStepsApplyTheTagConventions)
{
    auto form = makeForm();
    EXPECT_EQ(form->creates, 1);
    form->Crea();
    EXPECT_EQ(form->creates, 1);
    form->show();
    EXPECT_EQ(form->shows, 1);

    EXPECT_EQ(form->edFecha->tag(), 4);
    EXPECT_FALSE(form->edFecha->timeShown());
    EXPECT_EQ(form->edFechaHora->tag(), 10);
    EXPECT_TRUE(form->edFechaHora->timeShown());
    // The date-time entry is masked with fixed-width hours; a date alone is that day at midnight.
    const core::DateTime nueve = core::DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    form->edFechaHora->setDate(nueve);
    EXPECT_FALSE(form->edFechaHora->lineEdit()->inputMask().isEmpty());
    EXPECT_EQ(form->edFechaHora->lineEdit()->text(), QStringLiteral("17/12/26 09:05:00"));
    for (const auto& [typed, expected] : {std::pair{"18/12/26 10:30:00", QDateTime(QDate(2026, 12, 18), QTime(10, 30))},
                                          std::pair{"18/12/26", QDateTime(QDate(2026, 12, 18), QTime(0, 0))}}) {
        SCOPED_TRACE(typed);
        form->edFechaHora->lineEdit()->selectAll();
        QTest::keyClicks(form->edFechaHora->lineEdit(), QString::fromLatin1(typed).remove(QLatin1Char('/')).remove(QLatin1Char(':')).remove(QLatin1Char(' ')));
        form->edFechaHora->acceptText();
        ASSERT_TRUE(form->edFechaHora->date());
        EXPECT_EQ(form->edFechaHora->date()->toQDateTime(), expected);
    }
    EXPECT_FALSE(form->edFecha->button()->icon().isNull());
    EXPECT_TRUE(form->edHora->wrapping());
    EXPECT_EQ(form->edHora->displayFormat(), QStringLiteral("HH:mm"));

    // Editor tag 2 is real; a plain editor with tag 9 keeps its designed format.
    EXPECT_EQ(form->edReal->displayFormat(), QStringLiteral(",0.00;-,0.00"));
    EXPECT_EQ(form->edFactu->displayFormat(), QStringLiteral("0.0"));
    EXPECT_FALSE(form->edReal->isNullable());

    EXPECT_FALSE(form->bbtnGrabar->icon().isNull());
    EXPECT_TRUE(form->bbtnSalir->icon().isNull());

    EXPECT_FALSE(form->imAyuda->pixmap().isNull());
    EXPECT_EQ(form->imAyuda->size(), QSize(16, 16));
    EXPECT_EQ(form->imAyuda->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(form->imSinAyuda->pixmap().isNull());
    EXPECT_TRUE(form->imPropia->pixmap().isNull());
    EXPECT_EQ(form->imPropia->text(), QStringLiteral("propia"));

    // The last grid in component order ends the show step as the active one.
    EXPECT_EQ(form->RejillaActiva(), form->grdOtra);
    EXPECT_EQ(form->VistaActiva(), form->vistaOtra);
    EXPECT_TRUE(form->vista->options().filterCaseInsensitive);
    EXPECT_EQ(form->vista->contextMenuPolicy(), Qt::CustomContextMenu);

    EXPECT_EQ(form->pgbBase()->objectName(), QStringLiteral("pgbBase"));
    EXPECT_EQ(form->pgbBase()->palette().color(QPalette::Highlight), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(form->sbBase()->height(), 20);
    EXPECT_EQ(form->sbBase()->panelCount(), 4);

    // Column tags: money, percent and integer as the session values give them.
    EXPECT_EQ(form->vista->cellText(1, form->vista->columnByField(QStringLiteral("F_IMPORTE"))),
              widgets::displayText(830.4, widgets::ColumnTag::Moneda));
    EXPECT_TRUE(form->vista->cellText(1, form->vista->columnByField(QStringLiteral("F_IMPORTE"))).endsWith(QStringLiteral(" €")));
    EXPECT_TRUE(form->vista->cellText(0, form->vista->columnByField(QStringLiteral("F_PORC"))).endsWith(QStringLiteral(" %")));
    EXPECT_EQ(form->vista->cellText(2, form->vista->columnByField(QStringLiteral("I_BULTOS"))), QString());

    for (const char* name : {"acIrEnvio", "acIrRecogida", "acIrAlbaran", "acExpExcel", "acAjustarAncAdec",
                             "acAjustarAncAdecPivot", "miGrabaPreferencias", "miEstablecePermisos"})
        EXPECT_TRUE(form->accion(QLatin1String(name))) << name;
    EXPECT_EQ(form->accion(QStringLiteral("acIrEnvio"))->text(), QStringLiteral("Ir a envío"));

    // Designed centred on the screen, with its picture lists by number.
    EXPECT_LE((form->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength(), 4);
    EXPECT_EQ(core::IniFile(form->FicheroDefecto()).readString(QStringLiteral("fMuestra"), QStringLiteral("Left")),
              QString::number(form->x()));
    EXPECT_EQ(imlstBase().size(), 8);
    EXPECT_EQ(imlstComponentes().size(), 25);
    EXPECT_EQ(imlstMenuPopup().size(), 11);
    EXPECT_EQ(imlstAlta().size(), 4);
}

TEST_F(TfFormBaseTest, DateAndTimeEditorsReachedByTabSelectNothing)
{
    auto form = makeForm();
    activate(*form);
    form->edFecha->setDate(core::DateTime(46007.5));
    form->edFechaHora->setDate(core::DateTime(46007.5));
    form->edHora->setValue(core::DateTime(0.5));
    const std::pair<const char*, QLineEdit*> editors[] = {
        {"edFecha", form->edFecha->lineEdit()},
        {"edFechaHora", form->edFechaHora->lineEdit()},
        {"edHora", form->edHora->findChild<QLineEdit*>()},
    };
    for (const auto& [name, line] : editors) {
        SCOPED_TRACE(name);
        ASSERT_NE(line, nullptr);
        form->edNombre->setFocus(Qt::OtherFocusReason);
        line->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(line->text().isEmpty());
        EXPECT_FALSE(line->hasSelectedText());
    }
}

TEST_F(TfFormBaseTest, TheStatusBarShowsTheKeyHelpOfTheFocusedControl)
{
    auto form = makeForm();
    form->resize(756, 535);
    activate(*form);
    FormStatusBar* bar = form->sbBase();

    focus(form->edNombre);
    EXPECT_EQ(form->Teclas(), QStringLiteral("[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"));
    EXPECT_EQ(bar->teclas(), form->Teclas());
    EXPECT_EQ(form->strContenido(), QString());

    // The inner line of a date editor stands for the editor.
    form->edFecha->setDate(core::DateTime(46007));
    focus(form->edFecha->lineEdit());
    EXPECT_EQ(form->Teclas(), QStringLiteral("[F3] Calendario"));
    EXPECT_EQ(form->strContenido(), form->edFecha->lineEdit()->text());
    EXPECT_FALSE(form->strContenido().isEmpty());

    focus(form->bbtnSalir);
    EXPECT_EQ(form->Teclas(), QString());

    // Grid cells take the help of the focused column; the filter row its own text.
    form->vista->setFocusedRow(0);
    form->vista->setFocusedColumn(QStringLiteral("V_NOM_DES"));
    focus(form->vista->site());
    EXPECT_EQ(form->Teclas(), QString());
    QWidget* cellEditor = nullptr;
    form->vista->site()->edit(form->vista->site()->currentIndex());
    cellEditor = QApplication::focusWidget();
    ASSERT_TRUE(cellEditor);
    EXPECT_EQ(form->Teclas(), QStringLiteral("[Intro] Abre el envío"));
    QLineEdit* filter = form->vista->header()->filterEditor(form->vista->columnByField(QStringLiteral("V_NOM_DES")));
    ASSERT_TRUE(filter);
    focus(filter);
    EXPECT_EQ(form->Teclas(), QStringLiteral("Use % como comodín de texto, _ como comodín de carácter. [Intro] para aplicar"));

    // Hints: key help over panel 1, server and database over panel 2, nothing elsewhere.
    focus(form->edNombre);
    form->sbBase()->repaint();
    const int w0 = bar->panelWidth(0);
    const int wt = form->WidthPanelTeclas();
    EXPECT_EQ(wt, bar->panelWidth(1));
    EXPECT_EQ(bar->hintAt(w0 + 5), form->Teclas());
    EXPECT_EQ(bar->hintAt(w0 + wt + 10), QStringLiteral("Servidor: ACTUAL, BD: ACTUAL"));
    EXPECT_FALSE(bar->hintAt(w0 - 5));
    EXPECT_FALSE(bar->hintAt(w0 + wt + 30));
    SesionActiva.BaseDatosActiva = QStringLiteral("HIST2012");
    SesionActiva.ServidorBaseDatos = QStringLiteral("srvhist");
    EXPECT_EQ(bar->hintAt(w0 + wt + 10), QStringLiteral("Servidor: srvhist, BD: HIST2012"));

    // A click on the first panel pops the settings menu up.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->panelRect(FormStatusBar::PanelMenu).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->pumBase()->isVisible(); }, 5000));
    form->pumBase()->close();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->panelRect(FormStatusBar::PanelTeclas).center());
    EXPECT_FALSE(form->pumBase()->isVisible());

    // The main window's seven panels add the multi-branch hint at their end.
    for (int w : {100, 100, 60})
        bar->addPanel(w);
    bar->repaint();
    EXPECT_EQ(bar->hintAt(bar->width() - 5), QStringLiteral("Cambio multidelegación (Ctrl + D)"));

    // An added panel's own painter draws it with its text; a click on an added panel names it,
    // one on a base panel does not.
    QStringList painted;
    bar->setPanelText(5, QStringLiteral("[000001] Agencia"));
    bar->setPanelPainter(5, [&painted](QPainter&, const QRect&, const QString& text) { painted.append(text); });
    bar->repaint();
    EXPECT_EQ(painted, QStringList{QStringLiteral("[000001] Agencia")});
    QList<int> clicked;
    QObject::connect(bar, &FormStatusBar::panelClicked, bar, [&clicked](int panel) { clicked.append(panel); });
    for (int panel : {FormStatusBar::PanelTeclas, 4, 6})
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->panelRect(panel).center());
    EXPECT_EQ(clicked, (QList<int>{4, 6}));
}

TEST_F(TfFormBaseTest, AWindowOfFixedSizeWidensToItsWholeKeyHelp)
{
    auto form = makeForm();
    form->setFixedSize(200, 300);
    activate(*form);
    focus(form->edNombre);
    EXPECT_GE(form->width(), form->sbBase()->widthFor(form->Teclas()));
    EXPECT_EQ(form->sbBase()->width(), form->width());
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "still of fixed size";
    EXPECT_EQ(form->height(), 300);
}

TEST_F(TfFormBaseTest, ProfileRowsGiveTheWindowItsRights)
{
    struct Case {
        const char* name;
        quint8 tipoLogin;
        const char* database;
        const char* right; // none: no row
        bool tienePerfil;
        bool writes;
    } cases[] = {
        {"no row", 0, "ACTUAL", nullptr, false, false},
        {"read and write", 0, "ACTUAL", "LE", true, true},
        {"read only", 0, "ACTUAL", "SL", true, false},
        {"customer read and write", 1, "ACTUAL", "LE", true, true},
        {"historical database", 0, "HIST2012", "LE", false, false},
        {"other login kind", 3, "ACTUAL", "LE", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        perfiles.close();
        perfiles.open();
        addRight(QStringLiteral("acOtraVentana"), QStringLiteral("LE"));
        if (c.right)
            addRight(QStringLiteral("acMuestra"), QString::fromLatin1(c.right));
        SesionActiva.TipoLogin = c.tipoLogin;
        SesionActiva.BaseDatosActiva = QString::fromLatin1(c.database);
        auto form = makeForm();
        form->setNomMenu(QStringLiteral("acMuestra"));
        form->show();
        EXPECT_EQ(form->TienePerfil(), c.tienePerfil);
        EXPECT_EQ(form->bbtnGrabar->isEnabled(), c.writes);
    }
    // Searched exactly: another letter case is no row.
    perfiles.close();
    perfiles.open();
    addRight(QStringLiteral("ACMUESTRA"), QStringLiteral("LE"));
    SesionActiva.TipoLogin = 0;
    SesionActiva.BaseDatosActiva = QStringLiteral("ACTUAL");
    auto form = makeForm();
    form->setNomMenu(QStringLiteral("acMuestra"));
    form->show();
    EXPECT_FALSE(form->TienePerfil());
}

TEST_F(TfFormBaseTest, ThePermissionItemFollowsTheProfilesEntry)
{
    struct Case {
        const char* name;
        quint8 tipoLogin;
        const char* right;
        bool visible;
        bool enabled;
    } cases[] = {
        {"no row", 0, nullptr, true, false}, {"no access", 0, "SA", true, false}, {"read and write", 0, "LE", true, true},
        {"read only", 0, "SL", true, true},  {"not visible", 0, "NV", false, true}, {"customer", 1, "LE", false, true},
        {"department", 2, "LE", false, true},
    };
    SesionActiva.NomMenuPerfiles = QStringLiteral("bbtnPerfilesAge");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        perfiles.close();
        perfiles.open();
        if (c.right)
            addRight(SesionActiva.NomMenuPerfiles, QString::fromLatin1(c.right));
        SesionActiva.TipoLogin = c.tipoLogin;
        auto form = makeForm();
        QAction* item = form->accion(QStringLiteral("miEstablecePermisos"));
        EXPECT_EQ(item->isVisible(), c.visible);
        if (c.visible) {
            EXPECT_EQ(item->isEnabled(), c.enabled);
        }
    }
    // A window that disables the item in its design keeps it so for every user.
    perfiles.close();
    perfiles.open();
    addRight(SesionActiva.NomMenuPerfiles, QStringLiteral("LE"));
    SesionActiva.TipoLogin = 0;
    auto form = std::make_unique<TfMuestra>();
    form->accion(QStringLiteral("miEstablecePermisos"))->setEnabled(false);
    form->Crea();
    EXPECT_FALSE(form->accion(QStringLiteral("miEstablecePermisos"))->isEnabled());
}

TEST_F(TfFormBaseTest, ProfilesAreWrittenInTheLoginsFolderAndReadBackAlike)
{
    auto form = makeForm();
    const QString folder = dir.path() + QStringLiteral("/ini/AGE000123/USUANA/");
    EXPECT_EQ(form->FicheroDefecto(), folder + QStringLiteral("fMuestra.dft"));
    EXPECT_EQ(form->FicheroPreferencias(), folder + QStringLiteral("fMuestra.ini"));
    ASSERT_TRUE(QFileInfo::exists(form->FicheroDefecto()));
    EXPECT_FALSE(QFileInfo::exists(form->FicheroPreferencias()));
    EXPECT_EQ(form->VistasPreferencias(), QList<widgets::GridTableView*>{form->vista});

    form->resize(700, 480);
    form->vista->columnByField(QStringLiteral("V_NOM_DES"))->setWidth(222);
    form->accion(QStringLiteral("miGrabaPreferencias"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(form->FicheroPreferencias()));

    const core::IniFile ini(form->FicheroPreferencias());
    EXPECT_EQ(ini.readString(QStringLiteral("fMuestra"), QStringLiteral("Width")), QStringLiteral("700"));
    EXPECT_EQ(ini.readString(QStringLiteral("fMuestra"), QStringLiteral("WindowState")), QStringLiteral("wsNormal"));
    EXPECT_EQ(ini.readString(QStringLiteral("clbEstados: TcxPropertiesStoreComponent"), QStringLiteral("valores")),
              QStringLiteral("001;"));
    const QString all = ini.sections().join(u'|');
    EXPECT_TRUE(all.contains(QStringLiteral("grdDatosDBTableView1")));
    EXPECT_FALSE(all.contains(QStringLiteral("grdOtra")));
    EXPECT_FALSE(core::IniFile(form->FicheroDefecto()).sections().join(u'|').contains(QStringLiteral("clbEstados")));
    // The store's part first, then the check lists, then the views.
    EXPECT_EQ(ini.sections().first(), QStringLiteral("fMuestra"));
    EXPECT_EQ(ini.sections().at(1), QStringLiteral("clbEstados: TcxPropertiesStoreComponent"));

    // Python's INI reader sees every section and key of both files with the same values.
    for (const QString& file : {form->FicheroPreferencias(), form->FicheroDefecto()}) {
        SCOPED_TRACE(file.toStdString());
        const core::IniFile read(file);
        QJsonObject ours;
        for (const QString& s : read.sections()) {
            QJsonObject keys;
            for (const QString& k : read.keys(s))
                keys.insert(k, read.readString(s, k));
            ours.insert(s, keys);
        }
        const QByteArray python = testsupport::runPython(R"(
import configparser, json, sys
p = configparser.ConfigParser(interpolation=None, strict=True, delimiters=('=',))
p.optionxform = str
with open(sys.argv[1], encoding='cp1252', newline='') as f:
    raw = f.read()
assert '\r\n' in raw and '\n' not in raw.replace('\r\n', '')
p.read_string(raw)
print(json.dumps({s: dict(p[s]) for s in p.sections()}))
)",
                                                         {file});
        EXPECT_EQ(QJsonDocument::fromJson(python).object(), ours);
        EXPECT_GT(ours.size(), 1);
    }

    // Loading gives the saved layout back.
    form->resize(600, 400);
    form->vista->columnByField(QStringLiteral("V_NOM_DES"))->setWidth(90);
    form->accion(QStringLiteral("miCargaPreferencias"))->trigger();
    EXPECT_EQ(form->width(), 700);
    EXPECT_EQ(form->vista->columnByField(QStringLiteral("V_NOM_DES"))->width(), 222);

    // And the designed layout comes back on request.
    form->accion(QStringLiteral("miRestauraDefecto"))->trigger();
    EXPECT_EQ(form->width(), 756);
    EXPECT_NE(form->vista->columnByField(QStringLiteral("V_NOM_DES"))->width(), 222);
}

TEST_F(TfFormBaseTest, LoadingPreferencesFallsBackToTheDesignSilently)
{
    MessageBoxRecorder boxes;
    auto form = makeForm();
    const int designed = form->width();

    form->resize(500, 300);
    form->accion(QStringLiteral("miCargaPreferencias"))->trigger(); // no .ini yet
    EXPECT_EQ(form->width(), designed);

    QFile broken(form->FicheroPreferencias());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[fMuestra]\r\nWidth=ancho\r\n");
    broken.close();
    form->resize(500, 300);
    form->accion(QStringLiteral("miCargaPreferencias"))->trigger();
    EXPECT_EQ(form->width(), designed);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // With automatic loading a new window opens with the user's layout; the designed file is
    // written again first.
    form->resize(640, 420);
    form->accion(QStringLiteral("miGrabaPreferencias"))->trigger();
    QFile::remove(form->FicheroDefecto());
    SesionActiva.CargaPreferenciasAuto = true;
    auto second = makeForm();
    EXPECT_EQ(second->width(), 640);
    EXPECT_TRUE(QFileInfo::exists(second->FicheroDefecto()));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(TfFormBaseTest, CurrencyEditorsClampTheirValuesAndNeverFail)
{
    struct Case {
        const char* name;
        int decimals;
        bool nullable;
        core::Variant input;
        core::Variant expected;
    } cases[] = {
        {"text with decimals", 2, false, QStringLiteral("abc"), 0},
        {"zero", 2, false, 0.0, 0},
        {"huge with decimals", 2, false, 1e20, 999999999999999.0},
        {"very negative with decimals", 2, false, -1e20, -999999999999999.0},
        {"huge integer", 0, false, 3000000000.0, 2147483647.0},
        {"very negative integer", 0, false, -3000000000.0, -2147483648.0},
        {"in range", 2, false, 12.5, 12.5},
        {"typed number", 2, false, QStringLiteral("12,5"), QStringLiteral("12,5")},
        {"nullable empty", 2, true, core::Variant::null(), core::Variant::null()},
        {"nullable empty text", 2, true, QString(), QString()},
        {"not nullable empty", 2, false, core::Variant::null(), 0},
    };
    widgets::CurrencyEdit editor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setDecimals(c.decimals);
        editor.setNullable(c.nullable);
        core::Variant value = c.input;
        bool error = true;
        TfFormBase::ValidaRangoMoneda(editor, value, error);
        EXPECT_EQ(value.toString(), c.expected.toString());
        EXPECT_EQ(value.isNull(), c.expected.isNull());
    }
    // Installed on the form's editors: typing too much leaves the limit; letters are refused while
    // typing.
    auto form = makeForm();
    form->edReal->clear();
    QTest::keyClicks(form->edReal, QStringLiteral("1E20"));
    EXPECT_TRUE(form->edReal->acceptText());
    EXPECT_EQ(form->edReal->value().toDouble(), 999999999999999.0);
    form->edReal->clear();
    QTest::keyClicks(form->edReal, QStringLiteral("no"));
    EXPECT_TRUE(form->edReal->text().isEmpty());

    // The cells of number columns likewise; other columns and empty cells are left alone.
    activate(*form);
    struct Cell {
        const char* field;
        const char* typed;
        core::Variant expected;
    } cells[] = {
        {"F_IMPORTE", "abc", 0.0},
        {"F_IMPORTE", "1E20", 999999999999999.0},
        {"F_IMPORTE", "12,5", 12.5},
        {"F_IMPORTE", "", core::Variant::null()},
        {"I_BULTOS", "3000000000", 2147483647},
        {"V_NOM_DES", "1E20", QStringLiteral("1E20")},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        form->vista->setFocusedRow(0);
        form->vista->setFocusedColumn(QLatin1String(c.field));
        focus(form->vista->site());
        form->vista->site()->edit(form->vista->site()->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->setText(QLatin1String(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(); // the platform commits the editor queued
        const core::Variant stored = form->vista->model()->cellValue(form->vista->site()->currentIndex());
        EXPECT_EQ(stored.isNull(), c.expected.isNull());
        EXPECT_EQ(stored.toString(), c.expected.toString());
    }
}

TEST_F(TfFormBaseTest, GridMenusWorkOnTheActiveView)
{
    auto form = makeForm();
    form->show();
    widgets::GridTableView* view = form->VistaActiva();
    ASSERT_TRUE(view);
    view->setMultiSelect(true);
    form->pumRejillasPopup();
    EXPECT_TRUE(form->accion(QStringLiteral("acSeleccionMultiple"))->isChecked());
    form->accion(QStringLiteral("acSeleccionMultiple"))->trigger();
    EXPECT_FALSE(view->multiSelect());
    form->accion(QStringLiteral("acAutoajustar"))->trigger();
    EXPECT_TRUE(view->columnAutoWidth());
    form->accion(QStringLiteral("acAjustarAncAdec"))->trigger();
    EXPECT_FALSE(view->columnAutoWidth());
    EXPECT_FALSE(form->accion(QStringLiteral("acAutoajustar"))->isChecked());

    // Focus in the other grid makes it the active one.
    activate(*form);
    focus(form->vista->site());
    EXPECT_EQ(form->RejillaActiva(), form->grdDatos);
    EXPECT_EQ(form->VistaActiva(), form->vista);
}

TEST_F(TfFormBaseTest, AMinimisedWindowStaysOnTopAndIsRestoredWhenShown)
{
    auto form = makeForm();
    form->show();
    form->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    form->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowStaysOnTopHint);

    auto other = makeForm();
    other->setWindowState(Qt::WindowMinimized);
    other->show();
    EXPECT_FALSE(other->windowState() & Qt::WindowMinimized);

    // The main window keeps the platform's own behaviour.
    QWidget* previous = mainForm();
    setMainForm(other.get());
    other->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(other->windowFlags() & Qt::WindowStaysOnTopHint);
    setMainForm(previous);
}

TEST_F(TfFormBaseTest, AWindowWidensToItsTitleAtItsFirstShowing)
{
    struct Case {
        const char* title;
        bool frameless;
        bool fixed;
        bool widens;
    };
    const Case cases[] = {
        {"Impresión de etiquetas", false, false, true},
        {"Impresión de etiquetas de Recogidas", false, true, true},
        {"Impresión de etiquetas", true, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<TfFormBase> form(TfFormBase::Nuevo<TfFormBase>());
        form->setWindowTitle(QString::fromUtf8(c.title));
        if (c.frameless)
            form->setWindowFlag(Qt::FramelessWindowHint);
        if (c.fixed)
            form->setFixedSize(200, 150);
        else
            form->resize(200, 150);
        const int antes = form->width();
        const int titulo = AnchoTituloVentana(*form);
        EXPECT_GT(titulo, QFontMetrics(form->font()).horizontalAdvance(form->windowTitle()));
        form->show();
        EXPECT_EQ(form->width(), c.widens ? std::max(antes, titulo) : antes);
        EXPECT_EQ(form->minimumWidth() == form->maximumWidth(), c.fixed);
    }
}

TEST_F(TfFormBaseTest, AGridEmptyAtTheShowingFitsItsColumnsToTheFirstRowsThatCome)
{
    auto form = makeForm();
    while (!form->tbDatos.isEmpty())
        form->tbDatos.deleteRecord();
    activate(*form);
    widgets::GridColumn* nombre = form->vista->columnByField(QStringLiteral("V_NOM_DES"));
    const int vacia = nombre->width();
    const QString largo = QStringLiteral("Transportes Noroeste, S.L.");
    form->tbDatos.append();
    form->tbDatos.setValue(QStringLiteral("V_ALBARAN"), QStringLiteral("0000001003"));
    form->tbDatos.setValue(QStringLiteral("V_NOM_DES"), largo);
    form->tbDatos.post();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nombre->width() > vacia; }, 2000));
    ASSERT_EQ(form->vista->cellText(0, nombre), largo);
    EXPECT_GE(nombre->width(), QFontMetrics(form->vista->site()->font()).horizontalAdvance(largo) + 8);
}

// The picture of a sample window in the documentation is this test's grab, written where
// VELDA_SCREENSHOT_FILE says.
TEST_F(TfFormBaseTest, ASampleWindowDrawsItsStatusBarKeyHelpAndGrid)
{
    auto form = makeForm();
    form->resize(640, 420);
    activate(*form);
    focus(form->edNombre);
    form->edNombre->setText(QStringLiteral("Talleres Ribera"));
    form->vista->applyBestFit();
    form->pgbBase()->setValue(40);
    const QImage image = form->grab().toImage();
    ASSERT_EQ(image.size(), form->size() * image.devicePixelRatio());
    // The status bar's key-help panel is drawn with text (not one flat colour).
    const QRect panel = form->sbBase()->panelRect(FormStatusBar::PanelTeclas).translated(form->sbBase()->pos());
    QSet<QRgb> colours;
    for (int x = panel.left() + 20; x < panel.left() + 200; ++x)
        colours.insert(image.pixel(x, panel.center().y()));
    EXPECT_GT(colours.size(), 2);
    const QString file = qEnvironmentVariable("VELDA_SCREENSHOT_FILE");
    if (!file.isEmpty()) {
        ASSERT_TRUE(image.save(file, "PNG", 9));
    }
}

TEST_F(TfFormBaseTest, TheSpreadsheetExportWritesPlainNumbersAndPutsTheFormatsBack)
{
    auto form = makeForm();
    form->show();
    activate(*form);
    focus(form->vista->site());
    ASSERT_EQ(form->VistaActiva(), form->vista);
    widgets::GridColumn* porc = form->vista->columnByField(QStringLiteral("F_PORC"));
    widgets::GridColumn* importe = form->vista->columnByField(QStringLiteral("F_IMPORTE"));
    bool plainWhileAsked = false;
    bool moneyPlainWhileAsked = true;
    bool asked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        asked = true;
        plainWhileAsked = porc->plainNumbers();
        moneyPlainWhileAsked = importe->plainNumbers();
        dialog->reject();
    });
    answer.start(0);
    form->accion(QStringLiteral("acExpExcel"))->trigger();
    ASSERT_TRUE(asked);
    EXPECT_TRUE(plainWhileAsked);
    EXPECT_FALSE(moneyPlainWhileAsked);
    EXPECT_FALSE(porc->plainNumbers());
}

TEST_F(TfFormBaseTest, TheDataLayerReachesTheWindowByItsNamedParts)
{
    TfClientDataModule module; // also installs the keyboard handler
    auto form = makeForm();
    activate(*form);

    // The main channel's progress goes to the active window's pgbBase.
    module.canalHTTPProgress(200, 50);
    EXPECT_EQ(form->pgbBase()->value(), 25);
    module.canalHTTPProgress(200, 200);
    EXPECT_EQ(form->pgbBase()->value(), 0);

    // Enter moves on through SeleccionaSiguiente; F4 fits the focused grid's columns.
    focus(form->edNombre);
    QTest::keyClick(form->edNombre, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), form->edNombre);
    EXPECT_EQ(compositeName(QApplication::focusWidget()), QStringLiteral("edFecha"));
    focus(form->vista->site());
    form->vista->setColumnAutoWidth(true);
    form->accion(QStringLiteral("acAutoajustar"))->setChecked(true);
    QTest::keyClick(form->vista->site(), Qt::Key_F4);
    EXPECT_FALSE(form->vista->columnAutoWidth());
    EXPECT_FALSE(form->accion(QStringLiteral("acAutoajustar"))->isChecked());
}

TEST_F(TfFormBaseTest, TabEnterAndTheArrowsPassOverBoxesThatOnlyShowAValue)
{
    // A code, its description, a value of a lookup field, a stored field shown read-only, a
    // read-only plain line and a last edit, in this tab order.
    struct Campos : TfFormBase {
        dataset::MemTable tabla;
        Campos()
        {
            tabla.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6; V_NOTA t20; LV_DES t40 L")));
            tabla.setFetchEnabled(false);
            tabla.setLogChanges(false);
            tabla.open();
            tabla.append();
            auto* cliente = new QWidget(this);
            auto* rejilla = new QVBoxLayout(cliente);
            const auto edit = [&](const char* nombre, const char* campo, bool soloLectura) {
                QLineEdit* e = campo ? new widgets::TextEdit(cliente) : new QLineEdit(cliente);
                e->setObjectName(QLatin1String(nombre));
                if (campo)
                    static_cast<widgets::TextEdit*>(e)->bind(&tabla, QLatin1String(campo));
                if (soloLectura)
                    e->setReadOnly(true);
                e->setFocusPolicy(Qt::StrongFocus);
                rejilla->addWidget(e);
            };
            edit("bebdCod", "V_COD", false);
            edit("edDesCod", nullptr, true);
            edit("edLookup", "LV_DES", false);
            edit("edNota", "V_NOTA", true);
            edit("edLinea", nullptr, true);
            edit("edFin", nullptr, false);
            setContenido(cliente);
        }
    };
    ManejaTeclado teclado;
    auto form = std::unique_ptr<Campos>(TfFormBase::Nuevo<Campos>());
    ASSERT_TRUE(testsupport::activaVentana(*form));
    ASSERT_TRUE(form->findChild<QLineEdit*>(QStringLiteral("edLookup"))->isReadOnly()) << "a lookup field is never written";
    const struct {
        const char* desde;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        const char* hasta;
    } casos[] = {
        {"bebdCod", Qt::Key_Tab, Qt::NoModifier, "edNota"},
        {"bebdCod", Qt::Key_Return, Qt::NoModifier, "edNota"},
        {"bebdCod", Qt::Key_Down, Qt::NoModifier, "edNota"},
        {"edNota", Qt::Key_Tab, Qt::NoModifier, "edFin"},
        {"edNota", Qt::Key_Enter, Qt::KeypadModifier, "edFin"},
        {"edFin", Qt::Key_Backtab, Qt::ShiftModifier, "edNota"},
        {"edFin", Qt::Key_Up, Qt::NoModifier, "edNota"},
        {"edNota", Qt::Key_Up, Qt::NoModifier, "bebdCod"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " key " + std::to_string(int(c.tecla)));
        form->findChild<QWidget*>(QLatin1String(c.desde))->setFocus(Qt::OtherFocusReason);
        testsupport::pulsa(c.tecla, c.modificadores);
        EXPECT_EQ(testsupport::foco(), QLatin1String(c.hasta));
    }
    // A click still puts the caret in a description, to copy from it.
    QLineEdit* descripcion = form->findChild<QLineEdit*>(QStringLiteral("edDesCod"));
    QTest::mouseClick(descripcion, Qt::LeftButton);
    EXPECT_EQ(testsupport::foco(), QStringLiteral("edDesCod"));
}

// A button only Tab reaches: Enter and the arrows go from the field before it to the field after
// it, so that the next Enter never presses it; Tab and Shift+Tab stop on it, and Space there
// presses it. A field that names where Enter goes leads Enter and Down there while it can take the
// focus, and Tab on along the Tab order.
TEST_F(TfFormBaseTest, EnterAndTheArrowsPassOverAButtonOnlyTabReaches)
{
    struct Campos : TfFormBase {
        int pulsado = 0;
        Campos()
        {
            auto* cliente = new QWidget(this);
            auto* columna = new QVBoxLayout(cliente);
            for (const char* nombre : {"edAntes", "bSoloTab", "edDespues", "edFin"}) {
                QWidget* w = nullptr;
                if (qstrcmp(nombre, "bSoloTab") == 0) {
                    auto* b = new QPushButton(QStringLiteral("+"), cliente);
                    b->setFocusPolicy(Qt::TabFocus);
                    b->setProperty(TfFormBase::SoloTabuladorProperty, true);
                    connect(b, &QPushButton::clicked, this, [this] { ++pulsado; });
                    w = b;
                } else {
                    w = new QLineEdit(cliente);
                }
                w->setObjectName(QLatin1String(nombre));
                columna->addWidget(w);
            }
            findChild<QWidget*>(QStringLiteral("edDespues"))
                ->setProperty(TfFormBase::SiguienteIntroProperty, QVariant::fromValue<QObject*>(findChild<QWidget*>(QStringLiteral("edAntes"))));
            setContenido(cliente);
        }
    };
    ManejaTeclado teclado;
    auto form = std::unique_ptr<Campos>(TfFormBase::Nuevo<Campos>());
    ASSERT_TRUE(testsupport::activaVentana(*form));
    const struct {
        const char* desde;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        const char* hasta;
    } casos[] = {
        {"edDespues", Qt::Key_Return, Qt::NoModifier, "edAntes"},
        {"edDespues", Qt::Key_Down, Qt::NoModifier, "edAntes"},
        {"edDespues", Qt::Key_Tab, Qt::NoModifier, "edFin"},
        {"edAntes", Qt::Key_Return, Qt::NoModifier, "edDespues"},
        {"edAntes", Qt::Key_Down, Qt::NoModifier, "edDespues"},
        {"edDespues", Qt::Key_Up, Qt::NoModifier, "edAntes"},
        {"edAntes", Qt::Key_Tab, Qt::NoModifier, "bSoloTab"},
        {"edDespues", Qt::Key_Backtab, Qt::ShiftModifier, "bSoloTab"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " key " + std::to_string(int(c.tecla)));
        form->findChild<QWidget*>(QLatin1String(c.desde))->setFocus(Qt::OtherFocusReason);
        testsupport::pulsa(c.tecla, c.modificadores);
        EXPECT_EQ(testsupport::foco(), QLatin1String(c.hasta));
    }
    EXPECT_EQ(form->pulsado, 0);
    testsupport::pulsa(Qt::Key_Space);
    EXPECT_EQ(form->pulsado, 1) << "Space presses the button Tab reached";
    form->findChild<QWidget*>(QStringLiteral("edAntes"))->setEnabled(false);
    form->findChild<QWidget*>(QStringLiteral("edDespues"))->setFocus(Qt::OtherFocusReason);
    testsupport::pulsa(Qt::Key_Return);
    EXPECT_EQ(testsupport::foco(), QStringLiteral("edFin")) << "a disabled field named is passed by";
}

TEST_F(TfFormBaseTest, AProgressBarsPercentageReadsOnTheBarAndBesideIt)
{
    struct ConBarra : TfFormBase {
        QProgressBar* barra = nullptr;
        ConBarra()
        {
            barra = new QProgressBar(this);
            barra->setRange(0, 100);
            barra->setValue(50);
            barra->setGeometry(10, 10, 300, 24);
        }
    };
    auto form = std::unique_ptr<ConBarra>(TfFormBase::Nuevo<ConBarra>());
    form->show();
    ASSERT_TRUE(form->barra->isTextVisible());
    const QImage imagen = form->barra->grab().toImage();
    // The text's pixels are those far from both the bar's navy and the groove's colour: on the
    // filled half they must be light, on the empty half dark.
    const QColor navy = form->barra->palette().color(QPalette::Highlight);
    int claras = 0;
    int oscuras = 0;
    for (int x = 0; x < imagen.width(); ++x) {
        for (int y = 0; y < imagen.height(); ++y) {
            const QColor c = imagen.pixelColor(x, y);
            const bool sobreBarra = x < imagen.width() / 2 - 2;
            const bool fondo = qAbs(c.blue() - navy.blue()) + qAbs(c.red() - navy.red()) + qAbs(c.green() - navy.green()) < 120;
            if (sobreBarra && !fondo && c.lightness() > 180)
                ++claras;
            if (!sobreBarra && c.lightness() < 80)
                ++oscuras;
        }
    }
    EXPECT_GT(claras, 5) << "light text over the navy bar";
    EXPECT_GT(oscuras, 5) << "dark text beside it";
}

TEST_F(TfFormBaseTest, RegisteredPropertiesAndPanelsFollowTheProfileAndTheFormColour)
{
    struct Extra : TfMuestra {
        QAction* acVerTodo = nullptr;
        QFrame* pnlBotones = nullptr;
        QFrame* pnlRojo = nullptr;
        Extra()
        {
            acVerTodo = new QAction(QStringLiteral("Ver todo"), this);
            acVerTodo->setObjectName(QStringLiteral("acVerTodo"));
            acVerTodo->setCheckable(true);
            pnlBotones = new QFrame(this);
            pnlBotones->setObjectName(QStringLiteral("pnlBotones"));
            pnlRojo = new QFrame(this);
            pnlRojo->setObjectName(QStringLiteral("pnlRojo"));
            QPalette red = pnlRojo->palette();
            red.setColor(QPalette::Window, Qt::red);
            pnlRojo->setPalette(red);
        }
        void RegistraPreferencias() override
        {
            TfMuestra::RegistraPreferencias();
            RegistraPropiedades(acVerTodo, {QStringLiteral("checked")});
        }
    };
    auto form = std::unique_ptr<Extra>(TfFormBase::Nuevo<Extra>());
    form->show();
    EXPECT_EQ(form->pnlBotones->palette().color(QPalette::Window), form->palette().color(QPalette::Window));
    EXPECT_EQ(form->pnlRojo->palette().color(QPalette::Window), QColor(Qt::red));

    form->acVerTodo->setChecked(true);
    form->miGrabaPreferenciasClick();
    EXPECT_EQ(core::IniFile(form->FicheroPreferencias()).readString(QStringLiteral("acVerTodo"), QStringLiteral("checked")),
              QStringLiteral("True"));
    EXPECT_EQ(core::IniFile(form->FicheroDefecto()).readString(QStringLiteral("acVerTodo"), QStringLiteral("checked")),
              QStringLiteral("False"));
    form->miRestauraDefectoClick();
    EXPECT_FALSE(form->acVerTodo->isChecked());
    form->miCargaPreferenciasClick();
    EXPECT_TRUE(form->acVerTodo->isChecked());
}

TEST_F(TfFormBaseTest, EditButtonsPivotGridsAndTheDatabasePanelFollowTheConventions)
{
    struct Extra : TfMuestra {
        widgets::ButtonEdit* edCodigo = nullptr;
        widgets::PivotGrid* pvtDatos = nullptr;
        widgets::CurrencyEdit* edImporteFactu = nullptr;
        widgets::CurrencyEdit* edRealFactu = nullptr;
        QIcon designed;
        Extra()
        {
            edImporteFactu = new widgets::CurrencyEdit(this);
            edImporteFactu->setObjectName(QStringLiteral("edImporteFactu"));
            edImporteFactu->setTag(9);
            edImporteFactu->bind(&tbDatos, QStringLiteral("F_IMPORTE"));
            edRealFactu = new widgets::CurrencyEdit(this);
            edRealFactu->setObjectName(QStringLiteral("edRealFactu"));
            edRealFactu->setTag(10);
            edRealFactu->bind(&tbDatos, QStringLiteral("F_PORC"));
            designed = QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon);
            edCodigo = new widgets::ButtonEdit(this);
            edCodigo->setObjectName(QStringLiteral("edCodigo"));
            edCodigo->addButton(designed, QStringLiteral("Buscar"), 0);
            edCodigo->addButton(QIcon(), QStringLiteral("Borrar"), 7);
            pvtDatos = new widgets::PivotGrid(this);
            pvtDatos->setObjectName(QStringLiteral("pvtDatos"));
            auto* grdFechas = new widgets::Grid(this);
            grdFechas->setObjectName(QStringLiteral("grdFechas"));
            vistaFechas = new widgets::GridTableView;
            vistaFechas->setObjectName(QStringLiteral("grdFechasDBTableView1"));
            vistaFechas->setTable(&tbDatos);
            fecha = vistaFechas->addColumn(QStringLiteral("grdFechasFecha"), QStringLiteral("D_FECHA"), QStringLiteral("Fecha"), 5);
            hora = vistaFechas->addColumn(QStringLiteral("grdFechasHora"), QStringLiteral("D_FECHA"), QStringLiteral("Hora"), 6);
            fechaHora = vistaFechas->addColumn(QStringLiteral("grdFechasFechaHora"), QStringLiteral("D_FECHA"), QStringLiteral("Momento"), 7);
            grdFechas->addLevel(vistaFechas, QStringLiteral("grdFechasLevel1"));
        }
        widgets::GridTableView* vistaFechas = nullptr;
        widgets::GridColumn* fecha = nullptr;
        widgets::GridColumn* hora = nullptr;
        widgets::GridColumn* fechaHora = nullptr;
    };
    auto form = std::unique_ptr<Extra>(TfFormBase::Nuevo<Extra>());
    form->resize(640, 420);
    form->show();
    EXPECT_EQ(form->edCodigo->buttons()[0].action->icon().cacheKey(), form->designed.cacheKey());
    EXPECT_EQ(form->edCodigo->buttons()[1].action->icon().cacheKey(), imlstComponentes()[7].cacheKey());
    // Data-bound currency editors take the invoicing formats too.
    EXPECT_EQ(form->edImporteFactu->displayFormat(), QStringLiteral(",0.000 €;-,0.000 €"));
    EXPECT_EQ(form->edImporteFactu->decimals(), 3);
    EXPECT_EQ(form->edRealFactu->displayFormat(), QStringLiteral(",0.000;-,0.000"));
    EXPECT_EQ(form->PivotActiva(), form->pvtDatos);
    EXPECT_EQ(form->pvtDatos->contextMenuPolicy(), Qt::CustomContextMenu);
    // Date, time and date-time columns by their tags (the rows hold 16/12/2025 at 12:00).
    EXPECT_EQ(form->vistaFechas->cellText(0, form->fecha), QStringLiteral("16/12/25"));
    EXPECT_EQ(form->vistaFechas->cellText(0, form->hora), QStringLiteral("12:00"));
    EXPECT_TRUE(form->vistaFechas->cellText(0, form->fechaHora).startsWith(QStringLiteral("16/12/25 12:00")));

    // Panel 2 shows the current database, or the historical one.
    const QRect panel = form->sbBase()->panelRect(FormStatusBar::PanelBaseDatos);
    const QImage actual = form->sbBase()->grab(panel).toImage();
    SesionActiva.BaseDatosActiva = QStringLiteral("HIST2012");
    const QImage historical = form->sbBase()->grab(panel).toImage();
    EXPECT_NE(actual, historical);
    SesionActiva.BaseDatosActiva = QStringLiteral("ACTUAL");
    EXPECT_EQ(form->sbBase()->grab(panel).toImage(), actual);
}

TEST_F(TfFormBaseTest, TheGridMenusExportsWriteAllRowsOrOnlyTheSelectedOnes)
{
    testsupport::RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
    testsupport::ScopedEnv path("PATH", xdgOpen.folder());
    auto form = makeForm();
    activate(*form);
    focus(form->vista->site());
    ASSERT_EQ(form->VistaActiva(), form->vista);
    auto names = [this](const QString& file) {
        const QString text = core::Cp1252::decode(dir.read(file));
        QStringList found;
        for (const char* name : {"Talleres Ribera", "Farmacia Luz", "Librería Sol", "Bodegas Arán"})
            if (text.contains(QString::fromUtf8(name)))
                found.append(QString::fromUtf8(name));
        return found;
    };

    DialogAnswerer answer;
    answer.queueFile(dir.file(QStringLiteral("todas.txt")));
    form->accion(QStringLiteral("acExpTexto"))->trigger();
    EXPECT_EQ(names(QStringLiteral("todas.txt")).size(), 4);

    form->accion(QStringLiteral("acSeleccionMultiple"))->trigger();
    ASSERT_TRUE(form->vista->multiSelect());
    form->vista->selectRows({1, 3});
    answer.queueFile(dir.file(QStringLiteral("seleccion.txt")));
    form->accion(QStringLiteral("acExpTexto"))->trigger();
    EXPECT_EQ(names(QStringLiteral("seleccion.txt")), (QStringList{QStringLiteral("Farmacia Luz"), QString::fromUtf8("Bodegas Arán")}));

    // Without an active view nothing is asked.
    auto bare = std::make_unique<TfFormBase>();
    bare->Crea();
    answer.queueFile(dir.file(QStringLiteral("nada.txt")));
    bare->accion(QStringLiteral("acExpTexto"))->trigger();
    bare->accion(QStringLiteral("acAjustarAncAdec"))->trigger();
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("nada.txt"))));
    EXPECT_EQ(answer.fileFilters().size(), 2);
}

TEST_F(TfFormBaseTest, WithoutALayoutOfTheUsersTheColumnsFitCaptionAndContentWhenFirstShown)
{
    auto form = makeForm();
    const widgets::GridTableView& vista = *form->vista;
    for (widgets::GridColumn* c : vista.columns())
        c->setWidth(40);
    form->show();
    const QFontMetrics captions(vista.header()->font());
    const QFontMetrics cells(vista.site()->font());
    for (const widgets::GridColumn* c : vista.columns()) {
        SCOPED_TRACE(c->caption().toStdString());
        EXPECT_GE(c->width(), captions.horizontalAdvance(c->caption()));
        for (int r = 0; r < vista.rowCount(); ++r)
            EXPECT_GE(c->width(), cells.horizontalAdvance(vista.cellText(r, c)));
    }
    // A second showing keeps what the user made of them.
    form->vista->columnByField(QStringLiteral("V_NOM_DES"))->setWidth(333);
    form->hide();
    form->show();
    EXPECT_EQ(form->vista->columnByField(QStringLiteral("V_NOM_DES"))->width(), 333);

    // The user's own layout is kept from the first showing on.
    form->accion(QStringLiteral("miGrabaPreferencias"))->trigger();
    SesionActiva.CargaPreferenciasAuto = true;
    auto second = makeForm();
    second->show();
    EXPECT_EQ(second->vista->columnByField(QStringLiteral("V_NOM_DES"))->width(), 333);
}
